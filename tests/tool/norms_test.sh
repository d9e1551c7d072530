#!/bin/sh
# menu-tool norms on the hand-worked nutrition days: the figures of the tab-separated lines, the
# readable table, the exit status of a day outside and of a kind without an age group, the
# refusals; the bases are only read.
# Usage: norms_test.sh MENU_TOOL NUTRITION_SAMPLE
set -u
tool=$1
sample=$2
. "$(dirname "$0")/tool_test_lib.sh"
data=$work/data
"$sample" "$data" || { echo "FAIL: the sample days could not be written"; exit 1; }
kind="Льготное 7-11 лет"
tab=$(printf '\t')
before=$(cd "$data" && find . -type f | LC_ALL=C sort | xargs -d '\n' sha256sum)

run 1 norms 01.09.2026 03.09.2026 --kind "$kind" --tsv
for line in \
    "01.09.2026${tab}${kind}${tab}Завтрак${tab}Завтрак${tab}ккал${tab}530,00${tab}470,00${tab}587,50${tab}норма" \
    "01.09.2026${tab}${kind}${tab}Завтрак${tab}Завтрак${tab}выход: Бутерброд${tab}50,00${tab}60,00${tab}100,00${tab}мало" \
    "01.09.2026${tab}${kind}${tab}Обед${tab}Обед${tab}белки${tab}28,50${tab}23,10${tab}26,95${tab}много" \
    "01.09.2026${tab}${kind}${tab}За день${tab}${tab}ккал${tab}1485,00${tab}1175,00${tab}1410,00${tab}много" \
    "02.09.2026${tab}${kind}${tab}Завтрак${tab}Завтрак${tab}ккал${tab}320,00${tab}470,00${tab}587,50${tab}мало"; do
    grep -qxF "$line" "$work/out" || fail "missing line: $line; got: $(cat "$work/out")"
done
# A day: each meal's 4 sums and its dishes' yields, then the day's 4 totals; 01.09 has 3 + 4
# yields, 02.09 has 1 + 4.
[ "$(wc -l <"$work/out")" -eq $(((4 + 3) + (4 + 4) + 4 + (4 + 1) + (4 + 4) + 4)) ] || fail "not one line per figure: $(cat "$work/out")"
grep -q "01.09.2026 Обед: «Салат» — калорийность «н/д» не число, не учтено" "$work/err" ||
    fail "the dish not counted is not named: $(cat "$work/err")"

run 1 norms 01.09.2026 --kind "$kind"
grep -q "^01.09.2026 «$kind», 7–11 лет: есть отклонения" "$work/out" || fail "no readable heading: $(cat "$work/out")"
grep -q "не учтено: «Салат»" "$work/out" || fail "the table does not name the dish not counted: $(cat "$work/out")"

run 2 norms 01.09.2026 03.09.2026 --kind Платное
grep -q "не проверено, у вида меню не указан возраст" "$work/out" || fail "a kind without an age: $(cat "$work/out")"
grep -q "^03.09.2026: меню на этот день нет" "$work/out" || fail "a day without a menu: $(cat "$work/out")"

# Nothing checked is no pass: exit 2 and say why. A day checked and one not: that day counts.
while IFS='|' read -r from to kinds reason; do
    run 2 norms "$from" "$to" --kind "$kinds"
    grep -qxF "$reason" "$work/err" || fail "norms $from $to --kind $kinds: no reason «$reason»: $(cat "$work/err")"
    [ -s "$work/out" ] || fail "norms $from $to --kind $kinds names no day"
done <<EOF2
01.09.2026|03.09.2026|Льготное 7-11|Ничего не проверено. С 01.09.2026 по 03.09.2026 ни в одной базе дня нет вида меню «Льготное 7-11»: проверьте, как он назван в «Настройках»
01.09.2026|02.09.2026|Платное|Ничего не проверено. У вида меню «Платное» не указан возраст: укажите его в «Настройках»
03.09.2026|30.09.2026|$kind|Ничего не проверено. С 03.09.2026 по 30.09.2026 нет ни одного дня с меню
03.09.2026|03.09.2026|$kind|Ничего не проверено. На 03.09.2026 нет ни одного дня с меню
EOF2
run 1 norms 02.09.2026 03.09.2026 --kind "$kind"
[ -s "$work/err" ] && fail "a period with one day checked says more: $(cat "$work/err")"
# Sections that are no meal leave nothing to check.
printf 'приём\t%s\tЗавтрак\tнет\nприём\t%s\tОбед\tнет\nприём\t%s\tБуфет\tнет\n' "$kind" "$kind" "$kind" >"$data/nutrition.txt"
run 2 norms 01.09.2026 --kind "$kind"
grep -qxF "Ничего не проверено. Ни у одного раздела вида меню «$kind» не указан приём пищи: укажите его в «Настройках»" "$work/err" ||
    fail "sections without a meal: $(cat "$work/err")"
rm "$data/nutrition.txt"

# A hand-edited line not taken is named once on the error stream, whatever the days.
printf 'доля\tобед\t30\t1e300\n' >"$data/nutrition.txt"
run 1 norms 01.09.2026 02.09.2026 --kind "$kind" --tsv
[ "$(grep -c "nutrition.txt, строка 1 «доля | обед | 30 | 1e300»: «1e300» больше 100 — не принята" "$work/err")" -eq 1 ] ||
    fail "the line not taken is not named once: $(cat "$work/err")"
grep -q "inf" "$work/out" && fail "a figure printed as inf: $(cat "$work/out")"
rm "$data/nutrition.txt"

# Refusals exit 2.
run 2 norms 03.09.2026 01.09.2026 --kind "$kind"
grep -q "Первый день 03.09.2026 позже последнего 01.09.2026" "$work/err" || fail "FROM after TO: $(cat "$work/err")"
run 2 norms 01.09.2026
grep -q "Нужно: menu-tool norms" "$work/err" || fail "a missing kind: $(cat "$work/err")"
run 2 norms 31.02.2026 --kind "$kind"

# It only reads, so it runs while the editor holds the folder.
touch "$data/.menu-editor.lock"
flock "$data/.menu-editor.lock" "$tool" --root "$data" norms 01.09.2026 --kind "$kind" >/dev/null 2>&1
[ $? -eq 1 ] || fail "norms did not check while the editor is open"
after=$(cd "$data" && find . -type f ! -name .menu-editor.lock | LC_ALL=C sort | xargs -d '\n' sha256sum)
[ "$before" = "$after" ] || fail "norms changed the data folder"

# A day made by new-day from the demo and never recalculated: norms and food read its figures by
# the one calculation, so every figure norms finds outside is the warning food gives, and no other.
data=$work/demo
run 0 demo
run 0 new-day 05.01.2027
run 1 norms 05.01.2027 --kind "$kind" --tsv
grep -qxF "05.01.2027${tab}${kind}${tab}Завтрак${tab}Завтрак${tab}жиры${tab}20,30${tab}15,80${tab}19,75${tab}много" "$work/out" ||
    fail "norms does not see the breakfast of the new day: $(cat "$work/out")"
outside=$(grep -cv "${tab}норма\$" "$work/out")
mkdir -p "$work/site"
run 0 food 05.01.2027 --kind "$kind" --out "$work/site"
grep -qxF "05.01.2027: предупреждение, вне норм питания: Завтрак: жиры 20,3 г при норме 15,8–19,75" "$work/out" ||
    fail "food does not warn of the breakfast norms found: $(cat "$work/out")"
[ "$(grep -c "вне норм питания" "$work/out")" -eq "$outside" ] ||
    fail "norms found $outside figures outside, food warned of others: $(cat "$work/out")"
# Warnings are no errors: cron, which mails the error stream, has nothing to mail.
[ -s "$work/err" ] && fail "food wrote its warnings to the error stream: $(cat "$work/err")"

finish "menu-tool norms"
