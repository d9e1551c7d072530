#!/bin/sh
# menu-tool eaters, budget and cost on a throw-away copy of the small base: the eaters kept in the
# day's folder and carried by copy-day and plan (not by new-day), the portions that follow them,
# the cost per child of a day worked by hand, the exit codes; bad input changes nothing.
# Usage: eaters_test.sh MENU_TOOL SMALL_BASE_FOLDER
set -u
tool=$1
small=$2
. "$(dirname "$0")/tool_test_lib.sh"
data=$work/data
mkdir -p "$data"
cp -r "$small/base" "$small/organisation.txt" "$data/"
tab=$(printf '\t')

snapshot() {
    (cd "$data" && find . -type f ! -name .menu-editor.lock | LC_ALL=C sort | xargs -d '\n' sha256sum)
}

"$tool" --root "$data" new-day 01.09.2026 >/dev/null || fail "new-day 01.09.2026 failed"
run 0 eaters 01.09.2026 --kind Завтрак 13
printf '# Редактор меню: питающиеся дня по видам меню\nЗавтрак\t13\n' >"$work/expected"
cmp -s "$work/expected" "$data/base/01.09.2026/eaters.txt" || fail "eaters.txt: $(cat "$data/base/01.09.2026/eaters.txt")"
run 0 eaters 01.09.2026 --kind Обед 25

# Refused, in words, with nothing changed.
snapshot >"$work/before"
while IFS='|' read -r args message; do
    # shellcheck disable=SC2086
    run 1 $args
    grep -qF "$message" "$work/err" || fail "menu-tool $args: no «$message»: $(cat "$work/err")"
done <<'CASES'
eaters 01.09.2026 --kind Завтрак 1,5|Число питающихся «1,5» должно быть целым числом от 0 до 10 000
eaters 01.09.2026 --kind Завтрак 10001|Число питающихся «10001» должно быть целым числом от 0 до 10 000
eaters 01.09.2026 --kind Завтрак сто --portions|Число питающихся «сто» должно быть целым числом от 0 до 10 000
eaters 01.09.2026 --kind Полдник 5 --portions|В меню на 01.09.2026 нет вида меню «Полдник»
eaters 02.09.2026 --kind Завтрак 5|Меню на 02.09.2026 не существует
eaters 01.09.2026 Завтрак 5|Нужно: menu-tool eaters ДД.ММ.ГГГГ --kind ВИД ЧИСЛО [--portions]
budget --kind Завтрак 0|Норма «0» должна быть положительной суммой
budget --kind Завтрак 1,005|Норма «1,005» должна быть положительной суммой
budget --kind Завтрак дорого|Норма «дорого» должна быть положительной суммой
budget --kind Полдник 100|В общей базе нет вида меню «Полдник»
budget --kind Завтрак 100 --clear|Нужно: menu-tool budget --kind ВИД (СУММА | --clear)
CASES
snapshot >"$work/after"
cmp -s "$work/before" "$work/after" || fail "a refusal changed a file: $(diff "$work/before" "$work/after")"

# A day worked by hand: Завтрак costs 1574,52 for 13, 121,12 each (121,1169…) against 120,00;
# Обед 3438,43 for 25, 137,54 each (137,5372), with no budget.
run 0 budget --kind Завтрак 120
printf '# Редактор меню: стоимость дня одного ребёнка по видам меню, руб.\nЗавтрак\t120,00\n' >"$work/expected"
cmp -s "$work/expected" "$data/budget.txt" || fail "budget.txt: $(cat "$data/budget.txt")"
run 1 cost 01.09.2026 01.09.2026 --kind Завтрак --tsv
[ "$(cat "$work/out")" = "01.09.2026${tab}13${tab}1574,52${tab}121,12${tab}120,00${tab}превышение" ] ||
    fail "cost of Завтрак: $(cat "$work/out")"
run 0 cost 01.09.2026 01.09.2026 --kind Обед --tsv
[ "$(cat "$work/out")" = "01.09.2026${tab}25${tab}3438,43${tab}137,54${tab}${tab}нет данных" ] ||
    fail "cost of Обед without a budget: $(cat "$work/out")"
run 0 cost 01.09.2026 01.09.2026 --kind Обед
grep -qxF "01.09.2026: питающихся 25, стоимость дня 3438,43 руб., на одного 137,54 руб., норма не указана: нет данных" \
    "$work/out" || fail "the readable line: $(cat "$work/out")"
run 0 budget --kind Завтрак 121,12
run 0 cost 01.09.2026 01.09.2026 --kind Завтрак
grep -q ": норма$" "$work/out" || fail "a cost equal to the budget is over it: $(cat "$work/out")"

# The portions follow the eaters: 20 portions of each chosen dish make 699,78, 34,99 each.
run 0 eaters 01.09.2026 --kind Завтрак 20 --portions
run 0 cost 01.09.2026 01.09.2026 --kind Завтрак --tsv
[ "$(cat "$work/out")" = "01.09.2026${tab}20${tab}699,78${tab}34,99${tab}121,12${tab}норма" ] ||
    fail "the portions did not follow the eaters: $(cat "$work/out")"
"$tool" --root "$data" recalc 01.09.2026 Обед --dry-run | grep -qx "Итого: 3438,43" || fail "another kind's portions changed"

# copy-day and the plan carry the eaters of the day they come from; new-day starts without any.
run 0 copy-day 01.09.2026 03.09.2026
cmp -s "$data/base/01.09.2026/eaters.txt" "$data/base/03.09.2026/eaters.txt" || fail "copy-day did not carry the eaters"
run 0 new-day 03.09.2026
[ ! -e "$data/base/03.09.2026/eaters.txt" ] || fail "a new day kept the eaters of the menu it replaced"
run 0 plan 07.09.2026 07.09.2026 --cycle 01.09.2026 01.09.2026
cmp -s "$data/base/01.09.2026/eaters.txt" "$data/base/07.09.2026/eaters.txt" || fail "the plan did not carry the eaters"
# Zero eaters: no cost per child, no verdict.
run 0 eaters 03.09.2026 --kind Завтрак 0
run 0 cost 03.09.2026 03.09.2026 --kind Завтрак
grep -q "на одного нет питающихся, .*: нет данных$" "$work/out" || fail "zero eaters: $(cat "$work/out")"

# A file in Windows-1251, as an old editor writes it, is read.
printf '\316\341\345\344\t40\r\n' >"$data/base/03.09.2026/eaters.txt"
run 0 cost 03.09.2026 03.09.2026 --kind Обед --tsv
[ "$(cut -f2 "$work/out")" = "40" ] || fail "the Windows-1251 file: $(cat "$work/out")"

# A budget cleared; the errors of cost are a 2.
run 0 budget --kind Завтрак --clear
grep -q "Завтрак" "$data/budget.txt" && fail "the budget was not cleared"
run 2 cost 10.09.2026 30.09.2026 --kind Завтрак
grep -qxF "С 10.09.2026 по 30.09.2026 нет ни одного дня с меню" "$work/err" || fail "no day: $(cat "$work/err")"
run 2 cost 01.09.2026 30.09.2026 --kind Полдник
run 2 cost 30.09.2026 01.09.2026 --kind Завтрак
run 2 cost 01.09.2026 --kind Завтрак

finish eaters_test.sh
