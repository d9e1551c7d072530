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
# new-day as well.
ln -s "$work/unrelated" "$data/base/03.09.2026"
run 0 new-day 03.09.2026
[ "$(ls -A "$work/unrelated")" = "letter.txt" ] || fail "new-day wrote into the linked folder"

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
