#!/bin/sh
# menu-tool on the roads where a careless or unlucky user used to lose a base: links in the data
# folder, damaged copy sources, a password whose key is gone, an old general base beside a day.
# Usage: guard_test.sh MENU_TOOL DEMO_FOLDER
set -u
tool=$1
demo=$2
. "$(dirname "$0")/tool_test_lib.sh"

# A fresh data folder holding the demo base as its general base.
fresh() {
    data=$work/$1
    mkdir -p "$data/base"
    cp "$demo/base/data.mnx" "$data/base/data.mnx"
}

# copy-day onto a day folder that is a link: the link goes, the folder it pointed to stays whole.
fresh links
run 0 new-day 01.09.2026
mkdir -p "$work/unrelated" && echo keep >"$work/unrelated/letter.txt"
ln -s "$work/unrelated" "$data/base/02.09.2026"
run 0 copy-day 01.09.2026 02.09.2026
[ "$(cat "$work/unrelated/letter.txt" 2>/dev/null)" = keep ] || fail "copy-day emptied the folder a link pointed to"
[ "$(ls -A "$work/unrelated")" = "letter.txt" ] || fail "copy-day wrote into the linked folder: $(ls -A "$work/unrelated")"
[ -d "$data/base/02.09.2026" ] && [ ! -L "$data/base/02.09.2026" ] || fail "the day folder is still a link"
cmp -s "$data/base/01.09.2026/data.mnx" "$data/base/02.09.2026/data.mnx" || fail "copy-day made no copy"
# copy-day from a day folder that is a link: the menu outside is no day of this canteen's.
mkdir -p "$work/outside"
cp "$data/base/01.09.2026/data.mnx" "$work/outside/data.mnx"
ln -s "$work/outside" "$data/base/05.09.2026"
run 1 copy-day 05.09.2026 06.09.2026
grep -q "день вне папки данных, меню на 05.09.2026 не скопировано" "$work/err" || fail "copy-day from a linked day did not say why: $(cat "$work/err")"
[ ! -e "$data/base/06.09.2026" ] || fail "copy-day copied a day read through a link"
rm "$data/base/05.09.2026"
# new-day as well.
ln -s "$work/unrelated" "$data/base/03.09.2026"
run 0 new-day 03.09.2026
[ "$(ls -A "$work/unrelated")" = "letter.txt" ] || fail "new-day wrote into the linked folder"

# A link in place of menu, base or a day's folder leads out of the data folder: nothing is
# written through it, and what reads the days names the day read through a link, never counts it.
fresh outside_menu
run 0 new-day 01.09.2026
mkdir -p "$work/elsewhere_menu"
rm -rf "$data/menu"
ln -s "$work/elsewhere_menu" "$data/menu"
run 1 print 01.09.2026 Обед
grep -q "«$data/menu» — ссылка на «$work/elsewhere_menu»" "$work/err" || fail "print did not name the menu link: $(cat "$work/err")"
run 1 cards 01.09.2026 Обед Первое --all
[ -z "$(ls -A "$work/elsewhere_menu")" ] || fail "documents went through the menu link: $(find "$work/elsewhere_menu")"
run 1 statement 01.09.2026 01.09.2026 --kind Обед --out "$data/menu/Ведомость.xlsx"
[ -z "$(ls -A "$work/elsewhere_menu")" ] || fail "the statement went through the menu link: $(find "$work/elsewhere_menu")"

fresh outside_day
run 0 new-day 01.09.2026
run 0 new-day 03.09.2026
mkdir -p "$work/elsewhere_day"
cp "$data/base/01.09.2026/data.mnx" "$work/elsewhere_day/data.mnx"
cp "$work/elsewhere_day/data.mnx" "$work/elsewhere_day.mnx"
ln -s "$work/elsewhere_day" "$data/base/02.09.2026"
run 1 recalc 02.09.2026 Обед
grep -q "«$data/base/02.09.2026» — ссылка на «$work/elsewhere_day»" "$work/err" || fail "recalc did not name the day link: $(cat "$work/err")"
cmp -s "$work/elsewhere_day/data.mnx" "$work/elsewhere_day.mnx" || fail "recalc rewrote the base outside"
[ "$(ls -A "$work/elsewhere_day")" = "data.mnx" ] || fail "recalc left files outside: $(ls -A "$work/elsewhere_day")"
run 1 resave 02.09.2026
cmp -s "$work/elsewhere_day/data.mnx" "$work/elsewhere_day.mnx" || fail "resave rewrote the base outside"
run 1 statement 01.09.2026 03.09.2026 --kind Обед --out "$work/statement.xlsx"
grep -q "02.09.2026.*ссылка.*день вне папки данных, не учтён" "$work/err" || fail "the statement did not name the linked day: $(cat "$work/err")"
/usr/bin/python3 -c "
import openpyxl, sys
sheet = openpyxl.load_workbook(sys.argv[1]).active
days = [[str(c.value) for c in row] for row in sheet.iter_rows() if any(str(c.value).startswith('01.09.2026') for c in row)]
sys.exit(0 if days and all('03.09.2026' in row and '02.09.2026' not in row for row in days[:1]) else 1)" "$work/statement.xlsx" ||
    fail "the statement counted the linked day as the canteen's"
run 2 norms 01.09.2026 03.09.2026 --kind Обед
grep -q "02.09.2026.*ссылка.*не проверен" "$work/err" || fail "norms did not name the linked day: $(cat "$work/err")"
mkdir -p "$work/site"
run 1 food 01.09.2026 03.09.2026 --kind Обед --out "$work/site"
grep -q "02.09.2026.*ссылка" "$work/err" || fail "food did not name the linked day: $(cat "$work/err")"
[ ! -e "$work/site/2026-09-02-sm.xlsx" ] || fail "food wrote the linked day's file"

fresh outside_base
mkdir -p "$work/elsewhere_base"
mv "$data/base/data.mnx" "$work/elsewhere_base/data.mnx"
rmdir "$data/base"
ln -s "$work/elsewhere_base" "$data/base"
cp "$work/elsewhere_base/data.mnx" "$work/elsewhere_base.mnx"
run 1 new-day 01.09.2026
run 1 recalc Обед
grep -q "«$data/base» — ссылка на «$work/elsewhere_base»" "$work/err" || fail "recalc did not name the base link: $(cat "$work/err")"
[ "$(ls -A "$work/elsewhere_base")" = "data.mnx" ] || fail "a day was made through the base link: $(ls -A "$work/elsewhere_base")"
cmp -s "$work/elsewhere_base/data.mnx" "$work/elsewhere_base.mnx" || fail "the general base outside was rewritten"

# A damaged source is refused with its message, the target untouched.
fresh damaged
run 0 new-day 01.09.2026
run 0 new-day 02.09.2026
cp "$data/base/02.09.2026/data.mnx" "$work/good.mnx"
printf 'PK\003\004 oops' >"$data/base/01.09.2026/data.mnx"
run 1 copy-day 01.09.2026 02.09.2026
cmp -s "$work/good.mnx" "$data/base/02.09.2026/data.mnx" || fail "copy-day copied a damaged day over a good one"
grep -q "не скопирован" "$work/err" || fail "copy-day did not say why: $(cat "$work/err")"
grep -q "^Скопировано$" "$work/out" && fail "copy-day reported a refused copy as done"
printf 'PK\003\004 oops' >"$data/base/data.mnx"
run 1 new-day 02.09.2026
cmp -s "$work/good.mnx" "$data/base/02.09.2026/data.mnx" || fail "new-day copied a damaged base over a good day"
[ "$(head -c 4 "$data/base/data.mnx")" = "$(printf 'PK\003\004')" ] || fail "the damaged general base was replaced"

# A dangling data.mnx (a share not mounted) is an error, never a first run.
fresh dangling
rm "$data/base/data.mnx"
ln -s "$work/share/data.mnx" "$data/base/data.mnx"
run 1 check
grep -q "ссылка" "$work/err" || fail "check did not name the dangling link: $(cat "$work/err")"
run 1 new-day 01.09.2026
[ -L "$data/base/data.mnx" ] || fail "the dangling link was replaced"
[ ! -e "$work/share" ] || fail "something was written where the link points"
grep -q "первый запуск" "$work/out" && fail "a dangling link was taken for a first run"

# A data.mnx that is a link is saved where it points, and stays a link.
fresh linked
mkdir -p "$work/share2" && mv "$data/base/data.mnx" "$work/share2/data.mnx"
ln -s "$work/share2/data.mnx" "$data/base/data.mnx"
run 0 recalc Завтрак
[ -L "$data/base/data.mnx" ] || fail "a save replaced the linked data.mnx by a file"
cmp -s "$work/share2/data.mnx" "$demo/base/data.mnx" && fail "the save did not reach the link's target"
[ "$(ls -A "$work/share2")" = "data.mnx" ] || fail "the save left files beside the target: $(ls -A "$work/share2")"

# A password whose key is gone survives a resave unchanged.
# The container is written by hand: its stored password line is sealed with a key this machine never had.
data=$work/password
mkdir -p "$data/base"
python3 - "$data/base/data.mnx" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("Настройки.ini", "42\r\n21\r\n0,0=1\r\n1,0=1\r\n7,1=enc1:c2VhbGVkLWVsc2V3aGVyZS1ieS1hbm90aGVyLWtleS0xMjM0NTY3ODkwMTI\r\n".encode("cp1251"))
    z.writestr("Требование-накладная.ini", "1002\r\n4\r\n".encode("cp1251"))
EOF
run 0 resave
grep -q "Пароль сервера из базы не удалось расшифровать" "$work/err" || fail "resave did not tell about the password"
unzip -p "$data/base/data.mnx" "Настройки.ini" | grep -q "^7,1=enc1:c2VhbGVkLWVsc2V3aGVyZS1ieS1hbm90aGVyLWtleS0xMjM0NTY3ODkwMTI" ||
    fail "resave dropped the stored password"

# convert DAY converts that day only: an old general base beside it is left as it is.
data=$work/convert
mkdir -p "$data/base/03.09.2026"
printf 'School\r\n\r\nObed;Pervoe;\r\n~end~\r\n~end~\r\n' >"$data/setting.ini"
printf '101$Moloko$l$\r\n' >"$data/base/nakladnaya.ini"
printf '101$Moloko$l$\r\n' >"$data/base/03.09.2026/nakladnaya.ini"
run 0 convert "$data/base/03.09.2026" --delete-old
[ -f "$data/base/03.09.2026/data.mnx" ] || fail "convert did not convert the day"
[ -f "$data/base/nakladnaya.ini" ] || fail "convert of a day deleted the general base's old files"
[ ! -e "$data/base/data.mnx" ] || fail "convert of a day converted the general base too"

finish "menu-tool guards"
