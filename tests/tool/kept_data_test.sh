#!/bin/sh
# menu-tool on the roads where a canteen's data used to be lost or falsified without a word: a
# shared base opened twice, two dishes named alike, a dish named at length, a password kept in
# clear, a job stopped half way, a document whose place is taken, a price of 1e308, a file of a
# newer version inside the base.
# Usage: kept_data_test.sh MENU_TOOL SMALL_BASE_FOLDER
set -u
tool=$1
small=$2
. "$(dirname "$0")/tool_test_lib.sh"

# A fresh data folder holding the small base as its general base.
fresh() {
    data=$work/$1
    rm -rf "$data"
    mkdir -p "$data"
    cp -r "$small/base" "$small/organisation.txt" "$data/"
}

# edit BASE ENTRY PYTHON: rewrites one entry of a base, its text in `text` (Windows-1251 read as
# UTF-8); the Python lines change it.
edit() {
    python3 - "$1" "$2" "$3" <<'EOF'
import sys, zipfile
path, name, change = sys.argv[1:4]
with zipfile.ZipFile(path) as z:
    entries = [(i.filename, z.read(i.filename)) for i in z.infolist()]
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    for entry, data in entries:
        if entry == name:
            text = data.decode("cp1251")
            scope = {"text": text}
            exec(change, scope)
            data = scope["text"].encode("cp1251")
        z.writestr(entry, data)
EOF
}

# entry BASE NAME: the bytes of an entry of a base on stdout.
entry() {
    python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))' "$1" "$2"
}

# --- two data folders on one shared base: the second copy is refused, naming the base ---------
fresh shared_a
fresh shared_b
mkdir -p "$work/share"
mv "$work/shared_a/base/data.mnx" "$work/share/data.mnx"
rm "$work/shared_b/base/data.mnx"
ln -s "$work/share/data.mnx" "$work/shared_a/base/data.mnx"
ln -s "$work/share/data.mnx" "$work/shared_b/base/data.mnx"
# The window of the first folder holds its locks while it runs; here a helper holds them.
python3 - "$work/share" "$work/held" <<'EOF' &
import fcntl, os, sys, time
lock = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)
fcntl.flock(lock, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(300)
EOF
holder=$!
tries=0
until [ -e "$work/held" ] || [ $tries -ge 1200 ]; do sleep 0.05; tries=$((tries + 1)); done
data=$work/shared_b
run 1 resave
grep -qF "$work/share/data.mnx" "$work/err" || fail "the refusal does not name the shared base: $(cat "$work/err")"
grep -q "уже открыта" "$work/err" || fail "the refusal does not say why: $(cat "$work/err")"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
run 0 resave
[ -L "$work/shared_b/base/data.mnx" ] || fail "the link was replaced"
[ "$(ls -A "$work/share")" = "data.mnx" ] || fail "something was left beside the shared base: $(ls -A "$work/share")"

# --- two dishes whose names differ in characters a file name drops; a dish named at length ----
fresh cards
long=$(python3 -c 'print("Ж" * 128)')
edit "$data/base/data.mnx" "(Завтрак)Горячее.ini" "text = text.replace('Каша манная молочная', 'Каша «Геркулес» молочная').replace('Омлет натуральный', 'Каша \"Геркулес» молочная')"
edit "$data/base/data.mnx" "(Завтрак)Напитки.ini" "
import re
first = re.search(r'^5,2=(.*)$', text, re.M).group(1)
text = text.replace(first, '$long')"
run 0 new-day 10.09.2026
run 0 cards 10.09.2026 Завтрак Горячее --all
folder=$data/menu/10.09.2026/Завтрак/Горячее
[ "$(ls "$folder" | wc -l)" -eq 2 ] || fail "two dishes, cards: $(ls "$folder")"
[ -e "$folder/Каша Геркулес» молочная (2).html" ] || fail "the second dish has no card of its own: $(ls "$folder")"
run 0 cards 10.09.2026 Завтрак Напитки --all
folder=$data/menu/10.09.2026/Завтрак/Напитки
ls "$folder" | grep -q "^ЖЖЖ" || fail "the dish with a long name has no card: $(ls "$folder")"
for card in "$folder"/*; do
    [ "$(basename "$card" | wc -c)" -le 242 ] || fail "a card name does not leave room for its temporary name: $card"
done

# --- a password kept in clear: the password, told once, sealed at the next save --------------
fresh clear
edit "$data/base/data.mnx" "Настройки.ini" "text = text.replace('3,1=0', '3,1=1\r\n7,1=секрет')"
run 0 check
grep -q "открытым текстом" "$work/err" || fail "check did not tell about the clear password: $(cat "$work/err")"
grep -q "повреждён" "$work/err" && fail "a clear password was called damaged: $(cat "$work/err")"
run 0 new-day 01.09.2026
entry "$data/base/01.09.2026/data.mnx" "Настройки.ini" | grep -aq "^7,1=enc1:" || fail "new-day copied the password in clear"
run 0 resave
entry "$data/base/data.mnx" "Настройки.ini" | grep -aq "^7,1=enc1:" || fail "resave kept the password in clear"
run 0 check
grep -q "открытым текстом" "$work/err" && fail "a sealed password is told about again"

# --- a file of a newer version inside the base: kept byte for byte, otherwise ignored ---------
fresh newer
python3 - "$data/base/data.mnx" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "a", zipfile.ZIP_DEFLATED) as z:
    z.writestr("version.txt", b"2.0\r\n\xff\x00")
EOF
entry "$data/base/data.mnx" version.txt >"$work/version.before"
run 0 check
run 0 resave
run 0 recalc Завтрак
run 0 new-day 01.09.2026
for base in "$data/base/data.mnx" "$data/base/01.09.2026/data.mnx"; do
    entry "$base" version.txt >"$work/version.after"
    cmp -s "$work/version.before" "$work/version.after" || fail "version.txt changed in $base"
done

# --- a price of 1e308: named at once, counted as 0, never printed -----------------------------
fresh huge
edit "$data/base/data.mnx" "Требование-накладная.ini" "text = text.replace('6,1=78,50', '6,1=1.7976931348623157e308')"
run 0 new-day 01.09.2026
run 0 recalc 01.09.2026 Завтрак --dry-run
grep -q "Цена продукта «Молоко 3,2%» (вид меню «Завтрак»)" "$work/err" || fail "the price is not named: $(cat "$work/err")"
grep -qi "inf\|nan" "$work/out" && fail "a figure is no number: $(cat "$work/out")"
run 1 print 01.09.2026 Завтрак
grep -q "Цена товара «Молоко 3,2%» не напечатана" "$work/err" || fail "print did not name the price: $(cat "$work/err")"
[ -e "$data/menu/01.09.2026/Завтрак/Требование-накладная.html" ] && fail "a requisition was printed"

# --- a document whose place is a folder: no document of the day is replaced -------------------
fresh forms
run 0 new-day 01.09.2026
run 0 print 01.09.2026 Завтрак
folder=$data/menu/01.09.2026/Завтрак
for f in "$folder"/*; do printf 'previous' >"$f"; done
rm "$folder/Меню.html"
mkdir "$folder/Меню.html"
run 1 print 01.09.2026 Завтрак
grep -q "Ни один документ не заменён" "$work/err" || fail "the message does not say nothing was replaced: $(cat "$work/err")"
for f in "$folder"/*.html "$folder"/*.xlsx; do
    [ -d "$f" ] || [ "$(cat "$f")" = previous ] || fail "$f was replaced"
done
[ -z "$(ls -A "$folder" | grep '^\.')" ] || fail "something was left beside the documents: $(ls -A "$folder")"

# --- food stopped half way by cron, Ctrl+C or a closed terminal leaves nothing behind ---------
fresh food
site=$work/site/food
mkdir -p "$site"
for day in 01 02 03 04 05 06 07 08; do run 0 new-day "$day.09.2026"; done
for signal in TERM INT HUP; do
    rm -f "$site"/*-sm.xlsx
    "$tool" --root "$data" food 01.09.2026 08.09.2026 --kind Завтрак --out "$site" >/dev/null 2>&1 &
    pid=$!
    # Stopped once it has begun writing: whatever it was doing then, nothing may be left.
    tries=0
    until ls "$site" | grep -q -- '-sm.xlsx' || [ $tries -ge 400 ]; do sleep 0.01; tries=$((tries + 1)); done
    kill -s "$signal" $pid 2>/dev/null
    { wait $pid; } 2>/dev/null
    leftovers=$(ls -A "$site" | grep -c '\.tmp-\|^\.xlsx-parts-......$')
    [ "$leftovers" -eq 0 ] || fail "SIG$signal left: $(ls -A "$site")"
done
# What killed runs of earlier versions left goes with the next run; the school's own folder stays.
mkdir -p "$site/.xlsx-parts-Ab12Cd/xl" "$site/.xlsx-parts-own-folder"
printf '<x/>' >"$site/.xlsx-parts-Ab12Cd/xl/workbook.xml"
printf 'half' >"$site/.2026-09-05-sm.xlsx.tmp-0badf00d"
run 0 food 01.09.2026 08.09.2026 --kind Завтрак --out "$site"
[ "$(ls -A "$site" | tr '\n' ' ')" = ".xlsx-parts-own-folder 2026-09-01-sm.xlsx 2026-09-02-sm.xlsx 2026-09-03-sm.xlsx 2026-09-04-sm.xlsx 2026-09-05-sm.xlsx 2026-09-06-sm.xlsx 2026-09-07-sm.xlsx 2026-09-08-sm.xlsx " ] ||
    fail "the site's folder holds: $(ls -A "$site")"

# --- a saved base opens in every reader, each table byte for byte what it was -----------------
fresh readers
cp "$data/base/data.mnx" "$work/before.mnx"
run 0 resave
unzip -tq "$data/base/data.mnx" >/dev/null || fail "unzip -t refuses the saved base"
python3 - "$work/before.mnx" "$data/base/data.mnx" <<'EOF' || fail "the saved base differs for Python's zipfile"
import sys, zipfile
before, after = (zipfile.ZipFile(path) for path in sys.argv[1:3])
assert after.testzip() is None, "a damaged entry"
assert before.namelist() == after.namelist(), (before.namelist(), after.namelist())
for name in before.namelist():
    assert before.read(name) == after.read(name), name
EOF

finish "kept data"
