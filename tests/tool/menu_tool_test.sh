#!/bin/sh
# menu-tool on a throw-away data folder: new-day, copy-day, convert and recalc, as a batch user
# runs them.
# Usage: menu_tool_test.sh MENU_TOOL DEMO_FOLDER
set -u
tool=$1
demo=$2
. "$(dirname "$0")/tool_test_lib.sh"
data=$work/data
mkdir -p "$data"

run 0 new-day 01.09.2026
[ -f "$data/base/01.09.2026/data.mnx" ] || fail "new-day made no day"
cmp -s "$data/base/data.mnx" "$data/base/01.09.2026/data.mnx" || fail "the day is not a copy of the general base"
grep -q "Создать новое меню на 01.09.2026?" "$work/out" || fail "new-day did not print its question"

mkdir -p "$data/base/02.09.2026/old" && echo x >"$data/base/02.09.2026/nakladnaya.ini"
run 0 copy-day 01.09.2026 02.09.2026
cmp -s "$data/base/01.09.2026/data.mnx" "$data/base/02.09.2026/data.mnx" || fail "copy-day made no byte copy"
[ "$(ls -A "$data/base/02.09.2026")" = "data.mnx" ] || fail "copy-day left other files: $(ls -A "$data/base/02.09.2026")"
grep -q "^Скопировано$" "$work/out" || fail "copy-day did not print Скопировано"

run 1 copy-day 05.09.2026 06.09.2026
grep -q "Меню на 05.09.2026 не существует" "$work/err" || fail "a missing source day is not named on stderr"
[ ! -e "$data/base/06.09.2026" ] || fail "a refused copy made the target day"

run 1 copy-day 01.09.2026 01.09.2026
grep -q "Нельзя копировать день сам в себя" "$work/err" || fail "a copy onto itself is not refused"

run 1 new-day 31.02.2026
run 2 no-such-command

# An old day: converted, its old files kept without --delete-old, deleted with it.
printf 'School\r\n\r\nObed;Pervoe;\r\n~end~\r\n~end~\r\n' >"$data/setting.ini"
mkdir -p "$data/base/03.09.2026"
printf '101$Moloko$l$\r\n' >"$data/base/03.09.2026/nakladnaya.ini"
run 0 convert "$data/base/03.09.2026"
[ -f "$data/base/03.09.2026/data.mnx" ] || fail "convert wrote no data.mnx"
[ -f "$data/base/03.09.2026/nakladnaya.ini" ] || fail "convert without --delete-old deleted the old files"
grep -q "^> Нет$" "$work/out" || fail "convert without --delete-old did not answer No"
run 1 convert "$data/base/03.09.2026"  # converted already

mkdir -p "$data/base/04.09.2026"
printf '101$Moloko$l$\r\n' >"$data/base/04.09.2026/nakladnaya.ini"
run 0 convert --delete-old "$data/base/04.09.2026/"
[ "$(ls -A "$data/base/04.09.2026")" = "data.mnx" ] || fail "convert --delete-old kept: $(ls -A "$data/base/04.09.2026")"

# An old general base is converted by the start itself.
data=$work/data2
mkdir -p "$data/base/05.09.2026"
printf 'School\r\n\r\nObed;Pervoe;\r\n~end~\r\n~end~\r\n' >"$data/setting.ini"
printf '101$Moloko$l$\r\n' >"$data/base/nakladnaya.ini"
printf '50\r\n' >"$data/base/1cena.ini"
printf 'x' >"$data/base/05.09.2026/keep"
run 0 convert "$data/base" --delete-old
[ "$(ls -A "$data/base" | tr '\n' ' ')" = "05.09.2026 data.mnx " ] || fail "the general base kept: $(ls -A "$data/base")"
[ -f "$data/base/05.09.2026/keep" ] || fail "convert deleted inside a day folder"
grep -q "^Файлы старой бызы данных успешно удалены$" "$work/out" || fail "convert did not report the deletion"
"$tool" --root "$data" check | grep -q "^(Obed)Pervoe " || fail "the converted base has no menu sheet"

# Only base folders: the deletion must never reach any other folder.
mkdir -p "$work/elsewhere" && printf '101$Moloko$l$\r\n' >"$work/elsewhere/nakladnaya.ini"
run 1 convert --delete-old "$work/elsewhere"
[ -f "$work/elsewhere/nakladnaya.ini" ] || fail "convert touched a folder outside the base"
[ ! -e "$work/elsewhere/data.mnx" ] || fail "convert wrote outside the base"

# A second copy on the same data folder is refused while the first holds it.
if command -v flock >/dev/null 2>&1; then
    flock "$data/.menu-editor.lock" "$tool" --root "$data" check >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] && grep -q "^Программа уже запущена$" "$work/err" ||
        fail "a second copy was not refused (status $status): $(cat "$work/err")"
fi

# recalc on the demo base: the figures of the requisition page, saved only without --dry-run.
data=$work/demo
mkdir -p "$data" && cp -r "$demo/base" "$data/"
cp "$data/base/data.mnx" "$work/before.mnx"
run 0 recalc Завтрак --dry-run
printf '%s\n' "Итого: 1574,52" \
    "Горячее: Стоимость одного дня: 901,80 руб.; Погрешность: 0 руб." \
    "Напитки: Стоимость одного дня: 812,89 руб.; Погрешность: -0,19 руб. (0,023%)" >"$work/expected"
cmp -s "$work/out" "$work/expected" || fail "recalc printed: $(cat "$work/out")"
cmp -s "$data/base/data.mnx" "$work/before.mnx" || fail "recalc --dry-run changed the base"
run 1 recalc Ужин
grep -q "Ужин" "$work/err" || fail "an unknown kind is not named on stderr"
run 0 recalc Завтрак
cmp -s "$data/base/data.mnx" "$work/before.mnx" && fail "recalc did not save the base"
"$tool" --root "$data" check | grep -q "^(Завтрак)Горячее 1013x405 " || fail "the recomputed base does not load"

# print: the documents of a day and kind, as «Создать печатную форму» makes them; the base stays.
run 0 new-day 01.09.2026
cp "$data/base/01.09.2026/data.mnx" "$work/day.mnx"
run 0 print 01.09.2026 Завтрак
folder="$data/menu/01.09.2026/Завтрак"
[ "$(cat "$work/out" | tail -n 1)" = "$folder" ] || fail "print did not print the kind folder: $(cat "$work/out")"
for f in "Требование-накладная.html" "Горячее.html" "Напитки.html" "Меню.html" "01.09.2026_Завтрак.xlsx"; do
    [ -s "$folder/$f" ] || fail "print did not write $f: $(ls "$folder")"
done
iconv -f WINDOWS-1251 -t UTF-8 "$folder/Требование-накладная.html" | grep -q "<td>1574,52</td>" ||
    fail "the requisition does not show the total of the kind"
cmp -s "$data/base/01.09.2026/data.mnx" "$work/day.mnx" || fail "print changed the day's base"
run 1 print 02.09.2026 Завтрак
grep -q "^Меню на 02.09.2026 не существует$" "$work/err" || fail "a missing day is not told: $(cat "$work/err")"
run 1 print 01.09.2026 Ужин
grep -q "Ужин" "$work/err" || fail "an unknown kind is not named: $(cat "$work/err")"

finish "menu-tool"
