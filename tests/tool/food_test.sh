#!/bin/sh
# menu-tool food on a throw-away copy of the small base: a week of days with one day missing,
# the files named as the monitoring services expect, each read back with openpyxl and checked
# against its day's base; the bases left as they were; clear refusals for what cannot be done.
# Usage: food_test.sh MENU_TOOL SMALL_BASE_FOLDER FOOD_CHECK_PY
set -u
tool=$1
small=$2
check=$3
python=/usr/bin/python3
. "$(dirname "$0")/tool_test_lib.sh"
data=$work/data
site=$work/site/food
mkdir -p "$data"
cp -r "$small/base" "$small/organisation.txt" "$data/"

# Every file of the data folder with its checksum: what food must leave as it was.
snapshot() {
    (cd "$data" && find . -type f ! -name .menu-editor.lock | LC_ALL=C sort | xargs -d '\n' sha256sum)
}

# Monday 07.09.2026 to Sunday 13.09.2026, without Thursday.
days="07.09.2026 08.09.2026 09.09.2026 11.09.2026 12.09.2026 13.09.2026"
for day in $days; do
    "$tool" --root "$data" new-day "$day" >/dev/null || fail "new-day $day failed"
done
$python "$check" vary "$data" Завтрак $days || fail "the days could not be varied"
snapshot >"$work/before"

run 0 food 07.09.2026 13.09.2026 --kind Завтрак --out "$site"
[ "$(ls -A "$site" | tr '\n' ' ')" = "2026-09-07-sm.xlsx 2026-09-08-sm.xlsx 2026-09-09-sm.xlsx 2026-09-11-sm.xlsx 2026-09-12-sm.xlsx 2026-09-13-sm.xlsx " ] ||
    fail "the site folder holds: $(ls -A "$site")"
grep -qx "10.09.2026: пропущен, меню на этот день нет" "$work/out" || fail "the missing day is not listed: $(cat "$work/out")"
grep -qx "07.09.2026: $site/2026-09-07-sm.xlsx" "$work/out" || fail "a written file is not listed: $(cat "$work/out")"
[ "$(wc -l <"$work/out")" -eq 7 ] || fail "not one line per day: $(cat "$work/out")"
snapshot >"$work/after"
cmp -s "$work/before" "$work/after" || fail "food changed the data folder: $(diff "$work/before" "$work/after")"

# The figures are those the printed forms hold: the recomputed ones, stored now by recalc.
for day in $days; do
    "$tool" --root "$data" recalc "$day" Завтрак >/dev/null || fail "recalc $day failed"
done
$python "$check" check "$data" "$site" Завтрак $days || fail "the site's files do not hold the days' menus"
# The same workbook as the day's own daily-menu file.
for day in 07.09.2026 09.09.2026; do
    "$tool" --root "$data" print "$day" Завтрак >/dev/null || fail "print $day failed"
    ymd=$(echo "$day" | awk -F. '{print $3 "-" $2 "-" $1}')
    $python "$check" same "$data/menu/$day/Завтрак/${day}_Завтрак.xlsx" "$site/$ymd-sm.xlsx" ||
        fail "the site's file of $day is not the day's daily-menu file"
done

# One day alone; the file is replaced in place and nothing is left beside it.
run 0 food 08.09.2026 --kind Обед --out "$site"
[ "$(ls -A "$site" | wc -l)" -eq 6 ] || fail "a run left something beside the files: $(ls -A "$site")"
$python "$check" check "$data" "$site" Обед 08.09.2026 >/dev/null 2>&1 && fail "08.09.2026 was not rewritten for Обед"
"$tool" --root "$data" recalc 08.09.2026 Обед >/dev/null
$python "$check" check "$data" "$site" Обед 08.09.2026 || fail "08.09.2026 of Обед is not what its base holds"

# A nightly run works while the editor has the data folder open; other commands still wait.
touch "$data/.menu-editor.lock"
flock "$data/.menu-editor.lock" "$tool" --root "$data" food 07.09.2026 --kind Завтрак --out "$site" >/dev/null 2>&1 ||
    fail "food refused while the editor is open"
flock "$data/.menu-editor.lock" "$tool" --root "$data" print 07.09.2026 Завтрак >/dev/null 2>&1 &&
    fail "the lock was not held, so the run above proves nothing"

# Refusals: each says why and writes nothing.
rm -rf "$work/site"
run 1 food 07.09.2026 13.09.2026 --kind Ужин --out "$site"
grep -q "07.09.2026: файл не записан: в базе дня нет вида меню Ужин" "$work/err" || fail "an unknown kind is not named: $(cat "$work/err")"
[ -z "$(ls -A "$site")" ] || fail "an unknown kind wrote: $(ls -A "$site")"
run 1 food 13.09.2026 07.09.2026 --kind Завтрак --out "$site"
grep -q "Первый день 13.09.2026 позже последнего 07.09.2026" "$work/err" || fail "FROM after TO is not explained: $(cat "$work/err")"
run 1 food 01.09.2026 02.09.2027 --kind Завтрак --out "$site"
grep -q "за один раз не больше 366" "$work/err" || fail "a range of 367 days is not refused: $(cat "$work/err")"
run 0 food 01.09.2026 01.09.2027 --kind Завтрак --out "$work/year"
run 1 food 31.09.2026 --kind Завтрак --out "$site"
grep -q "Неверная дата: 31.09.2026" "$work/err" || fail "a bad date is not named: $(cat "$work/err")"
run 1 food 07.09.2026 --kind Завтрак --out "$data/organisation.txt"
grep -q "не папка" "$work/err" || fail "a file given as the folder is not refused: $(cat "$work/err")"
run 1 food 07.09.2026 --kind Завтрак --out "$data/organisation.txt/food"
grep -q "Не удалось создать папку" "$work/err" || fail "a folder that cannot be made is not refused: $(cat "$work/err")"
run 1 food 07.09.2026 --out "$site"
grep -q "Нужно: menu-tool food" "$work/err" || fail "a missing kind is not explained: $(cat "$work/err")"
run 1 food 07.09.2026 --kind Завтрак --out "$site" --kind Обед
run 1 food --kind Завтрак --out "$site"
snapshot >"$work/after"
cmp -s "$work/before" "$work/after" && fail "recalc should have changed the bases (the checks above rely on it)"

finish "menu-tool food"
