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

# A second --force finds the demo it installed: no backup of it, the canteen's backup untouched.
"$tool" --root "$own" demo --force >"$work/out" 2>"$work/err" || fail "second demo --force: $(cat "$work/err")"
[ "$(cat "$own/base/data.mnx.bak")" = "not a demo" ] || fail "the second --force replaced the canteen's backup"
[ -e "$own/base/data.mnx.bak.1" ] && fail "the demo itself was kept as a backup"
grep -q "уже совпадает с демонстрационной" "$work/out" || fail "the second --force did not say why: $(cat "$work/out")"

# Another base of the canteen later: kept beside the first backup, never over it, and said so.
printf 'second base' >"$own/base/data.mnx"
"$tool" --root "$own" demo >"$work/out" 2>"$work/err" && fail "an existing base was replaced without --force"
grep -q "как data.mnx.bak.1" "$work/err" || fail "the refusal names the wrong backup: $(cat "$work/err")"
"$tool" --root "$own" demo --force >"$work/out" 2>"$work/err" || fail "third demo --force: $(cat "$work/err")"
[ "$(cat "$own/base/data.mnx.bak")" = "not a demo" ] || fail "the first backup was replaced"
[ "$(cat "$own/base/data.mnx.bak.1")" = "second base" ] || fail "the second base was not kept as data.mnx.bak.1"
grep -q "Прежняя база сохранена: .*data.mnx.bak.1$" "$work/out" || fail "the new backup is not named: $(cat "$work/out")"
grep -q "Более ранние копии не тронуты: data.mnx.bak " "$work/out" || fail "the earlier backup is not named: $(cat "$work/out")"
cmp -s "$own/base/data.mnx" "$demo/base/data.mnx" || fail "the third --force did not install the demo base"

"$tool" --root "$own" demo --wrong >/dev/null 2>&1 && fail "an unknown option was accepted"

# A day made from the demo, never recomputed: the norms check the figures of its stored choices, so
# they agree with the daily file's warnings.
"$tool" --root "$own" new-day 07.09.2026 >/dev/null 2>&1 || fail "new-day on the demo failed"
"$tool" --root "$own" norms 07.09.2026 --kind "Льготное 7-11 лет" --tsv >"$work/out" 2>"$work/err"
tab=$(printf '\t')
# The demo's one deliberate deviation, the fats of its breakfast; everything else within the norms.
grep -qxF "07.09.2026${tab}Льготное 7-11 лет${tab}Завтрак${tab}Завтрак${tab}жиры${tab}20,30${tab}15,80${tab}19,75${tab}много" "$work/out" ||
    fail "norms of a new day do not check its breakfast: $(cat "$work/out")"
[ "$(grep -cv "${tab}норма\$" "$work/out")" -eq 1 ] || fail "the demo is outside its norms more than once: $(cat "$work/out")"
mkdir -p "$work/site"
"$tool" --root "$own" food 07.09.2026 --kind "Льготное 7-11 лет" --out "$work/site" >"$work/out" 2>"$work/err"
grep -q "Завтрак: жиры 20,3 г при норме 15,8–19,75" "$work/out" "$work/err" || fail "food warns of other figures: $(cat "$work/out" "$work/err")"

[ "$failures" -eq 0 ] || exit 1
echo "menu-tool demo: all checks passed"
