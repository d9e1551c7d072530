#!/bin/sh
# menu-tool on inputs a canteen should never meet but sometimes does: a folder or a FIFO where the
# base should be, damaged and encrypted containers, wrong dates, an empty folder argument, an old
# base whose names cannot be file names. Every refusal must come at once, in Russian, and leave
# nothing behind; every message the tool prints is checked for a library's English text.
# Usage: hostile_test.sh MENU_TOOL DEMO_FOLDER
set -u
tool=$1
demo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
export HOME="$work/home"
unset XDG_DATA_HOME MENU_EDITOR_HOME

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# run DATA EXPECTED_STATUS ARGS...: runs the tool on the data folder DATA (never longer than 20 s),
# keeping its output in out and err and every message in messages.
run() {
    data=$1
    expected=$2
    shift 2
    timeout 20 "$tool" --root "$data" "$@" >"$work/out" 2>"$work/err"
    status=$?
    cat "$work/out" "$work/err" >>"$work/messages"
    [ -z "${SHOW_MESSAGES:-}" ] || cat "$work/err"
    [ "$status" -ne 124 ] || fail "menu-tool $* hung"
    [ "$status" -eq "$expected" ] || fail "menu-tool $* exited $status, expected $expected; stderr: $(cat "$work/err")"
}
said() {
    grep -qF "$1" "$work/err" || fail "expected «$1» in: $(cat "$work/err")"
}
fresh() {
    rm -rf "$work/data"
    mkdir -p "$work/data/base"
    echo "$work/data"
}

# A folder named data.mnx: refused at once, not read as a file of a huge size.
data=$(fresh)
mkdir "$data/base/data.mnx"
run "$data" 1 check
said "находится не файл, а папка"

# A FIFO named data.mnx: refused at once instead of waiting for a writer for ever.
data=$(fresh)
mkfifo "$data/base/data.mnx"
run "$data" 1 check
said "находится не файл, а именованный канал (FIFO)"
run "$data" 1 resave
[ -p "$data/base/data.mnx" ] || fail "a failed resave replaced the FIFO"

# A FIFO or a folder in a day's place: new-day and copy-day refuse at once instead of asking,
# replacing the FIFO or failing after the writing.
data=$(fresh)
cp "$demo/base/data.mnx" "$data/base/data.mnx"
mkdir -p "$data/base/01.09.2026" "$data/base/02.09.2026/data.mnx"
mkfifo "$data/base/01.09.2026/data.mnx"
run "$data" 1 new-day 01.09.2026
said "находится не файл, а именованный канал (FIFO). Меню на 01.09.2026 нельзя создать"
[ -p "$data/base/01.09.2026/data.mnx" ] || fail "new-day replaced the FIFO"
run "$data" 1 new-day 02.09.2026
said "находится не файл, а папка. Меню на 02.09.2026 нельзя создать"
grep -qF "уже существует" "$work/out" && fail "new-day asked before refusing: $(cat "$work/out")"
run "$data" 0 new-day 03.09.2026
run "$data" 1 copy-day 03.09.2026 01.09.2026
said "Меню нельзя скопировать на 01.09.2026"
[ -p "$data/base/01.09.2026/data.mnx" ] || fail "copy-day replaced the FIFO"

# A container whose data does not match its checksum, and one whose entries are encrypted.
data=$(fresh)
python3 - "$data/base/data.mnx" <<'EOF'
import sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as z:
    z.writestr("Настройки.ini", "1\r\n1\r\nhello world\r\n")
raw = bytearray(open(path, "rb").read())
at = raw.find(b"hello")
raw[at] ^= 0x20
open(path, "wb").write(bytes(raw))
EOF
run "$data" 1 check
said "контрольная сумма не сходится"
data=$(fresh)
printf 'x\r\n' >"$work/x.ini"
(cd "$work" && zip -q -P secret "$data/base/data.mnx" x.ini)
run "$data" 1 check
said "зашифрован"

# Dates: only real calendar dates from 2000 to 2099, and no folder for the others.
data=$(fresh)
cp "$demo/base/data.mnx" "$data/base/data.mnx"
for day in 01.09.-026 01.09.0000 29.02.2025 31.12.2100 01.13.2026; do
    run "$data" 1 new-day "$day"
    said "Неверная дата: $day"
done
[ "$(ls -A "$data/base")" = "data.mnx" ] || fail "a wrong date made a folder: $(ls -A "$data/base")"

# An empty folder argument.
run "$data" 1 convert ''
said "Не указана папка базы"

# An old base whose kind or section name cannot be a table's file name: stopped before anything
# is written, with the line of setting.ini to fix.
long=$(python3 -c 'print("К" * 200)')
for kinds in 'Обед/Ужин;Первое;' "Обед;Первое;Второе?;" "$long;Первое;"; do
    data=$(fresh)
    printf 'School\r\n\r\nЗавтрак;Каша;\r\n%s\r\n~end~\r\n~end~\r\n' "$kinds" | iconv -f UTF-8 -t CP1251 >"$data/setting.ini"
    printf '1$Хлеб$кг$\r\n' | iconv -f UTF-8 -t CP1251 >"$data/base/nakladnaya.ini"
    run "$data" 1 convert "$data/base"
    said "строка 4"
    said "setting.ini"
    said "Переименуйте его там"
    [ ! -e "$data/base/data.mnx" ] || fail "a refused conversion wrote data.mnx"
    [ ! -e "$data/organisation.txt" ] || fail "a refused conversion wrote organisation.txt"
    [ ! -e "$data/menu" ] || fail "a refused conversion made the menu folder"
done

# Called without a command, or with one it does not know: how to call it, in Russian.
for args in "" "no-such-command"; do
    # shellcheck disable=SC2086
    timeout 20 "$tool" $args >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 2 ] || fail "menu-tool $args exited $status, expected 2"
    grep -q "^Как вызывать: menu-tool \[--root ПАПКА\] КОМАНДА \[ПАРАМЕТРЫ\]$" "$work/err" ||
        fail "menu-tool $args did not say how to call it: $(head -3 "$work/err")"
    if grep -nwE 'usage|commands|the|and|of|load|write|folder|with|when' "$work/err"; then
        fail "menu-tool $args speaks English"
    fi
    cat "$work/err" >>"$work/messages"
done

# Whatever was printed above is Russian: no library's own words.
if grep -nE 'std::|filesystem error|basic_string|bad_alloc|No such|No space|denied|provided|already exists|CRC error|Invalid|Not a zip|cannot|failed' "$work/messages"; then
    fail "a message carries a library's English text"
fi

[ "$failures" -eq 0 ] || exit 1
echo "hostile inputs: all refused in Russian"
