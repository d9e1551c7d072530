#!/bin/sh
# menu-tool plan on a throw-away copy of the small base: a cycle of five days made and varied, a
# period with a weekend and a holiday filled from its second day, each day made holding its cycle
# day's choices and portions; a second run keeps every day; refusals exit 2 and make nothing.
# Usage: plan_test.sh MENU_TOOL SMALL_BASE_FOLDER FOOD_CHECK_PY
set -u
tool=$1
small=$2
check=$3
python=/usr/bin/python3
. "$(dirname "$0")/tool_test_lib.sh"
data=$work/data
mkdir -p "$data"
cp -r "$small/base" "$small/organisation.txt" "$data/"

snapshot() {
    (cd "$data" && find . -type f ! -name .menu-editor.lock | LC_ALL=C sort | xargs -d '\n' sha256sum)
}

# The cycle: Monday 07.09.2026 to Friday 11.09.2026, each day's choices of «Завтрак» varied.
cycle="07.09.2026 08.09.2026 09.09.2026 10.09.2026 11.09.2026"
for day in $cycle; do
    "$tool" --root "$data" new-day "$day" >/dev/null || fail "new-day $day failed"
done
$python "$check" vary "$data" Завтрак $cycle || fail "the cycle days could not be varied"
snapshot >"$work/before"

run 0 plan 05.10.2026 11.10.2026 --cycle 07.09.2026 11.09.2026 --start 2 --skip 07.10.2026
cat >"$work/expected" <<'LINES'
05.10.2026 ← день цикла 2 (08.09.2026)
06.10.2026 ← день цикла 3 (09.09.2026)
07.10.2026: пропущен, праздничный день
08.10.2026 ← день цикла 4 (10.09.2026)
09.10.2026 ← день цикла 5 (11.09.2026)
10.10.2026: пропущен, выходной
11.10.2026: пропущен, выходной
LINES
cmp -s "$work/expected" "$work/out" || fail "the days are not listed as expected: $(cat "$work/out")"

# Every chosen mark and portion of a made day is its cycle day's; the general base and the cycle
# days are as they were.
$python - "$check" "$data" <<'PY' || fail "a made day does not hold its cycle day's choices"
import importlib.util, sys
module = importlib.util.spec_from_file_location("food_check", sys.argv[1])
check = importlib.util.module_from_spec(module)
module.loader.exec_module(check)
data = sys.argv[2]

def choices(day):
    tables = check.read_tables(check.day_base(data, day))
    return {title: {(col, row): text for (col, row), text in cells.items() if row in (check.CHOSEN, 4) and text}
            for title, (_, _, cells) in tables.items() if title.startswith("(")}

for made, cycle_day in [("05.10.2026", "08.09.2026"), ("06.10.2026", "09.09.2026"), ("09.10.2026", "11.09.2026")]:
    chosen = {t: {c: v for c, v in cells.items() if c[1] == check.CHOSEN and v == "1"} for t, cells in choices(made).items()}
    expected = {t: {c: v for c, v in cells.items() if c[1] == check.CHOSEN and v == "1"} for t, cells in choices(cycle_day).items()}
    if chosen != expected:
        sys.exit(f"{made}: chosen {chosen} rather than {expected}")
    for title, marks in chosen.items():
        for (col, _) in marks:
            if choices(made)[title].get((col, 4)) != choices(cycle_day)[title].get((col, 4)):
                sys.exit(f"{made}: the portions of {title} slot {col} differ from {cycle_day}")
PY
snapshot | grep -v "/0[5-9].10.2026/" >"$work/after"
cmp -s "$work/before" "$work/after" || fail "plan changed the general base or a cycle day: $(diff "$work/before" "$work/after")"
[ ! -e "$data/base/07.10.2026" ] && [ ! -e "$data/base/10.10.2026" ] || fail "a holiday or a weekend got a menu"

# Run again: every school day is kept.
snapshot >"$work/before"
run 0 plan 05.10.2026 09.10.2026 --cycle 07.09.2026 11.09.2026 --skip 07.10.2026
grep -qx "05.10.2026: пропущен, меню уже есть (день цикла 1 (07.09.2026) не перенесён)" "$work/out" ||
    fail "an existing day is not reported: $(cat "$work/out")"
snapshot >"$work/after"
cmp -s "$work/before" "$work/after" || fail "a kept day was written"

# The window holds the folder: refused with 2.
touch "$data/.menu-editor.lock"
flock "$data/.menu-editor.lock" "$tool" --root "$data" plan 12.10.2026 12.10.2026 --cycle 07.09.2026 11.09.2026 \
    >/dev/null 2>&1
[ $? -eq 2 ] || fail "plan was not refused with 2 while the folder was held"
[ ! -e "$data/base/12.10.2026" ] || fail "plan made a day while the folder was held"

# Refusals: each says why, exits 2 and makes nothing.
run 2 plan 12.10.2026 16.10.2026 --cycle 14.09.2026 18.09.2026
grep -q "нет ни одного дня с меню" "$work/err" || fail "an empty cycle is not explained: $(cat "$work/err")"
run 2 plan 12.10.2026 16.10.2026 --cycle 07.09.2026 11.09.2026 --start 6
grep -q "Начальный день цикла 6 вне цикла: в нём дни с 1 по 5" "$work/err" || fail "a start outside the cycle: $(cat "$work/err")"
run 2 plan 12.10.2026 16.10.2026 --cycle 07.09.2026 31.09.2026
grep -q "Неверная дата: 31.09.2026" "$work/err" || fail "a bad date is not named: $(cat "$work/err")"
run 2 plan 12.10.2026 16.10.2026 --cycle 07.09.2026 11.09.2026 --skip 13.10.2026,дождь
grep -q "Неверная дата: дождь" "$work/err" || fail "a bad holiday is not named: $(cat "$work/err")"
run 2 plan 12.10.2026 16.10.2026 --start 2
grep -q "Нужно: menu-tool plan" "$work/err" || fail "a missing cycle is not explained: $(cat "$work/err")"
run 2 plan 12.10.2026 16.10.2026 --cycle 07.09.2026
run 2 plan 16.10.2026 12.10.2026 --cycle 07.09.2026 11.09.2026
grep -q "Первый день периода 16.10.2026 позже последнего 12.10.2026" "$work/err" || fail "FROM after TO: $(cat "$work/err")"
[ -z "$(ls -d "$data"/base/1[2-6].10.2026 2>/dev/null)" ] || fail "a refused plan made a day"

finish "menu-tool plan"
