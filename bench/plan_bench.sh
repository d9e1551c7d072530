#!/usr/bin/env bash
# A month filled from the cyclic menu of the demo canteen beside the same month made by hand:
# `menu-tool plan` over October 2026 (22 school days, a cycle of the ten school days from 01.09 to
# 14.09) against 22 separate `menu-tool new-day` commands, RUNS times each (default 3), on fresh
# copies of the data folder; then ROUNDS plans (default 20) killed at a random moment, each
# followed by a check that every day the plan left loads whole.
# Usage: bench/plan_bench.sh [RUNS] [ROUNDS]. MENU_TOOL=path/to/menu-tool uses that build instead
# of building one in build-bench.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
rounds=${2:-20}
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
mkdir -p "$HOME"

# The demo canteen with its cycle: the school days from 01.09.2026 to 14.09.2026.
template=$work/template
"$tool" --root "$template" demo >/dev/null
for day in 01 02 03 04 07 08 09 10 11 14; do "$tool" --root "$template" new-day "$day.09.2026" >/dev/null; done
school_days=()
for day in $(seq -w 1 31); do
    [[ $(date -d "2026-10-$day" +%u) -le 5 ]] && school_days+=("$day.10.2026")
done

ms_now() { date +%s%N; }
elapsed_ms() { echo $((($(ms_now) - $1) / 1000000)); }

plan_total=0
by_hand_total=0
for ((run = 1; run <= runs; run++)); do
    rm -rf "$work/data" && cp -r "$template" "$work/data"
    start=$(ms_now)
    for day in "${school_days[@]}"; do "$tool" --root "$work/data" new-day "$day" >/dev/null; done
    by_hand=$(elapsed_ms "$start")

    rm -rf "$work/data" && cp -r "$template" "$work/data"
    start=$(ms_now)
    "$tool" --root "$work/data" plan 01.10.2026 31.10.2026 --cycle 01.09.2026 14.09.2026 >/dev/null
    plan=$(elapsed_ms "$start")
    made=$(ls -d "$work"/data/base/??.10.2026 | wc -l)
    echo "run $run: ${#school_days[@]} new-day commands ${by_hand} ms; plan of the month ${plan} ms ($made days)"
    plan_total=$((plan_total + plan))
    by_hand_total=$((by_hand_total + by_hand))
done
awk -v p="$plan_total" -v h="$by_hand_total" 'BEGIN { printf "plan ratio %.2f (plan / separate new-day commands)\n", p / h }'

# Killed at a random moment of a run: only whole days are left.
run_ms=$((plan_total / runs))
broken=0
for ((round = 0; round < rounds; round++)); do
    rm -rf "$work/data" && cp -r "$template" "$work/data"
    "$tool" --root "$work/data" plan 01.10.2026 31.10.2026 --cycle 01.09.2026 14.09.2026 >/dev/null 2>&1 &
    pid=$!
    delay=$(((RANDOM * 32768 + RANDOM) % (run_ms + 1)))
    sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    for folder in "$work"/data/base/??.10.2026; do
        [[ -e $folder ]] || continue
        day=$(basename "$folder")
        if [[ -e $folder/data.mnx ]] && ! "$tool" --root "$work/data" check "$day" >/dev/null 2>&1; then
            echo "round $round: $day does not load"
            broken=$((broken + 1))
        fi
    done
done
echo "killed plans: $rounds, days that do not load: $broken"
[[ $broken -eq 0 ]]
