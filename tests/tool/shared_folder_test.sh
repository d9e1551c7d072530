#!/bin/sh
# One data folder shared by two accounts of one group, set up as the README says (a common group
# and chmod -R g+rwX,g+s), each account with umask 022: what one makes the other may recalc,
# save, print, copy onto and plan; a folder the other cannot write is refused with its owner and
# what to ask. Two accounts are needed, so the test runs as root (setpriv makes them); otherwise
# it is skipped, and says why.
# Usage: shared_folder_test.sh MENU_TOOL DEMO_FOLDER
set -u
tool=$1
demo=$2
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null 2>&1; then
    echo "SKIP: two accounts are made with setpriv, which needs root; run the tests as root to try the shared folder"
    exit 77
fi
. "$(dirname "$0")/tool_test_lib.sh"
group=43210
chmod 755 "$work"
data=$work/shared
mkdir -p "$data/base"
cp "$demo/base/data.mnx" "$data/base/data.mnx"
chgrp -R "$group" "$data"
chmod -R g+rwX,g+s "$data"
for user in 43211 43212; do
    mkdir -p "$work/home-$user"
    chown "$user:$group" "$work/home-$user"
done

# as USER EXPECTED_STATUS ARGS...: menu-tool as that account, with umask 022.
as() {
    user=$1
    expected=$2
    shift 2
    HOME=$work/home-$user setpriv --reuid="$user" --regid="$group" --clear-groups \
        sh -c 'umask 022; exec "$@"' sh "$tool" --root "$data" "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq "$expected" ] ||
        fail "menu-tool $* as $user exited $status, expected $expected; stderr: $(cat "$work/err")"
}

as 43211 0 new-day 01.09.2026
as 43211 0 new-day 02.09.2026
as 43211 0 print 01.09.2026 Обед
mode=$(stat -c %A "$data/base/01.09.2026")
[ "$mode" = "drwxrwsr-x" ] || fail "a day made in the shared folder is $mode"
mode=$(stat -c %A "$data/base/01.09.2026/data.mnx")
[ "$mode" = "-rw-rw-r--" ] || fail "a base made in the shared folder is $mode"
mode=$(stat -c %A "$data/menu/01.09.2026/Обед")
[ "$mode" = "drwxrwsr-x" ] || fail "a documents' folder made in the shared folder is $mode"

# The other account changes all of it.
as 43212 0 recalc 01.09.2026 Обед
as 43212 0 print 01.09.2026 Обед
as 43212 0 cards 01.09.2026 Обед Первое --all
as 43212 0 copy-day 01.09.2026 02.09.2026
as 43212 0 plan 07.09.2026 08.09.2026 --cycle 01.09.2026 02.09.2026
as 43212 0 statement 01.09.2026 02.09.2026 --kind Обед --out "$data/menu/Ведомость.xlsx"
as 43211 0 recalc 07.09.2026 Обед
as 43211 0 statement 01.09.2026 02.09.2026 --kind Обед --out "$data/menu/Ведомость.xlsx"
bad=$(find "$data" ! -perm -g+w -printf '%p %M\n')
[ -z "$bad" ] || fail "made without the group's write: $bad"

# A day folder the group may not write: refused with its owner and what to ask.
chmod 2755 "$data/base/02.09.2026"
as 43212 1 recalc 02.09.2026 Обед
grep -q "может писать её владелец, пользователь «с номером 43211»" "$work/err" || fail "no owner named: $(cat "$work/err")"
grep -q "chmod -R g+rwX,g+s" "$work/err" || fail "no remedy named: $(cat "$work/err")"

finish "shared data folder"
