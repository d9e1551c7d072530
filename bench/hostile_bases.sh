#!/usr/bin/env bash
# Small files that once took gigabytes: each is given to menu-tool as the general base, and the
# time and peak memory of the refusal are printed beside the size of the file.
#   bench/hostile_bases.sh [MENU_TOOL]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-}
if [[ -z $tool ]]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_BENCH=ON -DMENU_BUILD_TESTS=OFF >/dev/null
    cmake --build build-bench --target menu-tool >/dev/null
    tool=./build-bench/src/tool/menu-tool
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
unset XDG_CONFIG_HOME MENU_EDITOR_HOME

# make_case CASE FILE: writes the container of one case.
make_case() {
    python3 - "$1" "$2" <<'EOF'
import sys, zipfile
case, path = sys.argv[1], sys.argv[2]
cp = lambda text: text.encode("cp1251")
settings = "42\r\n21\r\n0,0=1\r\n0,2=Обед\r\n1,2=Первое\r\n"
requisition = "1002\r\n104\r\n"
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    if case in ("products-5000000", "products-2000000000"):
        z.writestr("Настройки.ini", cp(settings.replace("0,0=1", "0,0=" + case.split("-")[1])))
        z.writestr("Требование-накладная.ini", cp(requisition))
    elif case in ("400-largest-sheets", "1500-entries"):
        z.writestr("Настройки.ini", cp(settings))
        z.writestr("Требование-накладная.ini", cp(requisition))
        count = 400 if case == "400-largest-sheets" else 1500
        for i in range(count):
            z.writestr("(Вид%d)Раздел.ini" % i, cp("65536\r\n16384\r\n"))
    elif case == "1GiB-of-text":
        z.writestr("Настройки.ini", cp(settings))
        z.writestr("Требование-накладная.ini", cp(requisition))
        line = cp("404,1012=" + "щи" * 40 + "\r\n")
        with z.open("(Обед)Первое.ini", "w", force_zip64=True) as entry:
            entry.write(cp("1013\r\n405\r\n"))
            chunk = line * (1 << 20 // len(line) + 1)
            written = 0
            while written < (1 << 30):
                entry.write(chunk)
                written += len(chunk)
EOF
}

printf '%-22s %10s %9s %10s  %s\n' case "file, B" "time, s" "peak, MB" "exit: message"
for case in products-5000000 products-2000000000 400-largest-sheets 1500-entries 1GiB-of-text; do
    data=$work/$case
    mkdir -p "$data/base"
    make_case "$case" "$data/base/data.mnx"
    for command in check "new-day 01.09.2026"; do
        status=0
        /usr/bin/time -f '%e %M' -o "$work/time" "$tool" --root "$data" $command >"$work/out" 2>"$work/err" || status=$?
        read -r seconds kbytes < <(tail -n 1 "$work/time")
        message=$(cat "$work/err" "$work/out" | sed -n 1p)
        printf '%-22s %10s %9s %10s  %s: %s\n' "$case" "$(stat -c %s "$data/base/data.mnx")" "$seconds" \
            "$((kbytes / 1024))" "$status ${command%% *}" "$message"
    done
done
