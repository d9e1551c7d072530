#!/bin/sh
# menu-tool cards on a throw-away copy of the small base: the calculation cards of a section as
# the dish page writes them, and a clear refusal for a day, kind, section or dish that is not there.
# Usage: cards_test.sh MENU_TOOL SMALL_BASE_FOLDER
set -u
tool=$1
small=$2
. "$(dirname "$0")/tool_test_lib.sh"
data=$work/data
mkdir -p "$data"
cp -r "$small/base" "$small/organisation.txt" "$data/"

"$tool" --root "$data" new-day 10.09.2026 >/dev/null || fail "new-day failed"
cp "$data/base/10.09.2026/data.mnx" "$work/day.mnx"
folder=$data/menu/10.09.2026/Завтрак/Горячее

run 0 cards 10.09.2026 Завтрак Горячее --all
[ "$(tail -n 1 "$work/out")" = "$folder" ] || fail "cards did not print the folder: $(tail -n 1 "$work/out")"
[ "$(ls "$folder" | wc -l)" -eq 2 ] || fail "cards --all wrote: $(ls "$folder")"
for card in "$folder"/*.html; do
    [ "$(head -c 15 "$card")" = "<!DOCTYPE html>" ] || fail "$card does not start with the card head"
    iconv -f WINDOWS-1251 -t UTF-8 "$card" | grep -q "КАЛЬКУЛЯЦИОННАЯ КАРТОЧКА" || fail "$card is not a Windows-1251 card"
done
cmp -s "$data/base/10.09.2026/data.mnx" "$work/day.mnx" || fail "cards changed the day's base"

rm -rf "$data/menu"
run 0 cards 10.09.2026 Завтрак Горячее --dish "Омлет натуральный"
[ "$(ls "$folder")" = "Омлет натуральный.html" ] || fail "cards --dish wrote: $(ls "$folder")"
grep -q "^Калькуляционная карточка сфорирована$" "$work/out" || fail "cards --dish did not print its message"
run 0 cards 10.09.2026 Завтрак Горячее --chosen

run 1 cards 11.09.2026 Завтрак Горячее --all
grep -q "Меню на 11.09.2026 не существует" "$work/err" || fail "a missing day is not named: $(cat "$work/err")"
run 1 cards 10.09.2026 Ужин Горячее --all
grep -q "В базе нет вида меню Ужин" "$work/err" || fail "an unknown kind is not named: $(cat "$work/err")"
run 1 cards 10.09.2026 Завтрак Десерт --all
grep -q "нет раздела Десерт" "$work/err" || fail "an unknown section is not named: $(cat "$work/err")"
run 1 cards 10.09.2026 Завтрак Горячее --dish "Пицца"
grep -q "нет блюда Пицца" "$work/err" || fail "an unknown dish is not named: $(cat "$work/err")"
run 1 cards 10.09.2026 Завтрак Горячее
grep -q "Нужно: menu-tool cards" "$work/err" || fail "a missing choice is not explained: $(cat "$work/err")"
run 1 cards 10.09.2026 Завтрак Горячее --all --chosen

finish "menu-tool cards"
