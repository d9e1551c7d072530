#!/bin/sh
# menu-tool demo as a newcomer and as a canteen with a base of its own would run it.
tool=$1
demo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

data=$work/new/data
"$tool" --root "$data" demo >"$work/out" 2>"$work/err" || fail "demo on an empty folder: $(cat "$work/err")"
cmp -s "$data/base/data.mnx" "$demo/base/data.mnx" || fail "the installed base is not the demo base"
cmp -s "$data/organisation.txt" "$demo/organisation.txt" || fail "the organisation was not written"
"$tool" --root "$data" check | grep -q "^(Льготное 7-11 лет)Обед 1013x405 " || fail "the demo base does not load"

# A canteen's own base is never replaced without --force.
own=$work/own
mkdir -p "$own/base"
printf 'not a demo' >"$own/base/data.mnx"
printf 'Школа № 7\n' >"$own/organisation.txt"
"$tool" --root "$own" demo >"$work/out" 2>"$work/err" && fail "an existing base was replaced without --force"
grep -q -- "--force" "$work/err" || fail "the refusal does not say how to replace: $(cat "$work/err")"
[ "$(cat "$own/base/data.mnx")" = "not a demo" ] || fail "the refused demo changed the base"
[ -e "$own/base/data.mnx.bak" ] && fail "a refused demo left a backup"

"$tool" --root "$own" demo --force >"$work/out" 2>"$work/err" || fail "demo --force: $(cat "$work/err")"
[ "$(cat "$own/base/data.mnx.bak")" = "not a demo" ] || fail "the old base was not kept as data.mnx.bak"
cmp -s "$own/base/data.mnx" "$demo/base/data.mnx" || fail "--force did not install the demo base"
[ "$(cat "$own/organisation.txt")" = "Школа № 7" ] || fail "the canteen's organisation name was replaced"

"$tool" --root "$own" demo --wrong >/dev/null 2>&1 && fail "an unknown option was accepted"

[ "$failures" -eq 0 ] || exit 1
echo "menu-tool demo: all checks passed"
