#!/bin/sh
# menu-tool publish and withdraw against a scripted server of the test's own on the loopback
# interface; the lines the server receives are compared byte for byte.
# Usage: publication_test.sh MENU_TOOL DEMO_FOLDER SERVER_SCRIPT
set -u
tool=$1
demo=$2
server=$3
work=$(mktemp -d)
data=$work/data
mkdir -p "$data/base" "$work/home"
export HOME="$work/home"
unset XDG_DATA_HOME MENU_EDITOR_HOME
server_pid=
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# start_server SCRIPT: a server in the background; its port in $port.
start_server() {
    rm -f "$work/port" "$work/received"
    python3 "$server" serve "$1" "$work/port" "$work/received" &
    server_pid=$!
    i=0
    while [ ! -f "$work/port" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
    port=$(cat "$work/port")
}
# finish_server: waits until the server has written what it received.
finish_server() {
    wait "$server_pid"
    server_pid=
}
# day_with_port PORT: the day 01.09.2026 made from the general base with the server at PORT.
day_with_port() {
    rm -rf "$data/base"
    mkdir -p "$data/base"
    cp "$demo/base/data.mnx" "$data/base/data.mnx"
    cp "$demo/organisation.txt" "$data/organisation.txt"
    python3 "$server" patch "$data/base/data.mnx" "$1" "stol5"
    "$tool" --root "$data" new-day 01.09.2026 >/dev/null 2>&1 || fail "new-day failed"
}
run() {
    expected=$1
    shift
    "$tool" --root "$data" "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq "$expected" ] ||
        fail "menu-tool $* exited $status, expected $expected; out: $(cat "$work/out"); err: $(cat "$work/err")"
}

organisation=$(cat "$demo/organisation.txt")

# A withdrawal answered by the server's message.
start_server soobs
day_with_port "$port"
cp "$data/base/01.09.2026/data.mnx" "$work/day-before"
run 0 withdraw 01.09.2026 Обед
finish_server
printf 'pubdeStol%s;2;01.09.2026\r\n' "$organisation" >"$work/expected"
cmp -s "$work/received" "$work/expected" || fail "withdraw sent $(od -c "$work/received" | head -5)"
grep -q "^Меню принят$" "$work/out" || fail "the server's message was not printed: $(cat "$work/out")"
cmp -s "$data/base/01.09.2026/data.mnx" "$work/day-before" || fail "withdraw changed the day's base"

# A refusal.
start_server error
day_with_port "$port"
run 1 publish 01.09.2026 Обед
finish_server
printf 'conecStolstol5;\r\n' >"$work/expected"
cmp -s "$work/received" "$work/expected" || fail "publish sent $(od -c "$work/received" | head -5)"
grep -q "У вас нет прав доступа к серверу" "$work/out" || fail "the refusal was not printed"

# Silence: the exchange gives up after a few seconds, as in the window.
start_server silent
day_with_port "$port"
run 1 withdraw 01.09.2026 Обед
finish_server
grep -q "Сервер не закончил обмен за 5 секунд" "$work/out" || fail "silence was not told: $(cat "$work/out")"

# A server that asks for the menu again and again gets it once.
start_server conec
day_with_port "$port"
run 1 publish 01.09.2026 Обед
finish_server
grep -q "Сервер снова запросил меню" "$work/out" || fail "a repeated request was not told: $(cat "$work/out")"
[ "$(grep -c "publlStol" "$work/received")" -eq 1 ] || fail "the menu was not sent exactly once"

# Nobody listening.
start_server silent
kill "$server_pid" 2>/dev/null
wait "$server_pid" 2>/dev/null
server_pid=
day_with_port "$port"
run 1 publish 01.09.2026 Обед
grep -q "Сервер временно недоступен" "$work/out" || fail "an unreachable server was not told"

# A kind or a day that does not exist.
run 1 publish 01.09.2026 Ужин
grep -q "В базе нет вида меню Ужин" "$work/err" || fail "a missing kind was not named"
run 1 withdraw 02.09.2026 Обед
grep -q "Меню на 02.09.2026 не существует" "$work/err" || fail "a missing day was not named"

[ "$failures" -eq 0 ] || exit 1
echo "publication: all checks passed"
