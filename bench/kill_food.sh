#!/usr/bin/env bash
# Stops `menu-tool food` ROUNDS times (default 100) while it writes a month of daily menus into a
# school site's folder: SIGKILL, SIGTERM, SIGINT and SIGHUP in turn, each at a random moment of
# the run. After every stop it counts what the run left in the folder: part folders
# (.xlsx-parts-*) and temporary files (.<day file>.tmp-*). At the end one run goes through, and
# the count is taken again: the folder must hold the day files and nothing else.
# MENU_TOOL=path/to/menu-tool uses that build instead of building one in build-bench.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-100}
if [[ -z ${MENU_TOOL:-} ]]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_TESTS=OFF >/dev/null
    cmake --build build-bench --target menu-tool >/dev/null
    tool=$PWD/build-bench/src/tool/menu-tool
else
    tool=$MENU_TOOL
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME MENU_EDITOR_HOME
data=$work/data
site=$work/site/food
mkdir -p "$HOME" "$data" "$site"

"$tool" --root "$data" demo >/dev/null
kind="Льготное 7-11 лет"
for day in $(seq -w 1 30); do "$tool" --root "$data" new-day "$day.09.2026" >/dev/null; done
food=("$tool" --root "$data" food 01.09.2026 30.09.2026 --kind "$kind" --out "$site")

part_folders() { find "$site" -mindepth 1 -maxdepth 1 -type d -name '.xlsx-parts-*' | wc -l; }
temporaries() { find "$site" -mindepth 1 -maxdepth 1 -name '.*.tmp-*' | wc -l; }

# One whole run, to spread the stops over its length.
start=$(date +%s%N)
"${food[@]}" >/dev/null
run_ms=$((($(date +%s%N) - start) / 1000000))
rm -f "$site"/*
echo "a whole run writes 30 day files in ${run_ms} ms; each stop falls at a random moment of it"

signals=(KILL TERM INT HUP)
declare -A stopped=() left_by=() parts_by=()
for s in "${signals[@]}"; do stopped[$s]=0; left_by[$s]=0; parts_by[$s]=0; done
for ((round = 0; round < rounds; round++)); do
    signal=${signals[round % 4]}
    before=$(temporaries)
    "${food[@]}" >/dev/null 2>&1 &
    pid=$!
    delay=$((RANDOM % (run_ms + 1)))
    sleep "$(printf '0.%03d' "$delay")"
    kill -s "$signal" "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    stopped[$signal]=$((stopped[$signal] + 1))
    after=$(temporaries)
    [[ $after -gt $before ]] && left_by[$signal]=$((left_by[$signal] + after - before))
    parts_by[$signal]=$((parts_by[$signal] + $(part_folders)))
done
parts_after_kills=$(part_folders)
temporaries_after_kills=$(temporaries)
"${food[@]}" >/dev/null
files=$(find "$site" -mindepth 1 -maxdepth 1 -name '????-??-??-sm.xlsx' | wc -l)
others=$(find "$site" -mindepth 1 -maxdepth 1 ! -name '????-??-??-sm.xlsx' | wc -l)

for s in "${signals[@]}"; do
    echo "SIG$s: ${stopped[$s]} runs stopped, temporary files they left: ${left_by[$s]}, part folders seen after them: ${parts_by[$s]}"
done
echo "after $rounds stopped runs: $parts_after_kills part folders, $temporaries_after_kills temporary files in the site's folder"
echo "after one more run: $files day files, $others other entries"
[[ $parts_after_kills -eq 0 && $others -eq 0 && $files -eq 30 ]]
for s in TERM INT HUP; do [[ ${left_by[$s]} -eq 0 ]]; done
