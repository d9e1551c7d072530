#!/usr/bin/env bash
# `menu-tool plan` of a month (22 school days of October 2026, a cycle of the ten school days from
# 01.09 to 14.09) on the largest base the tables allow, against 22 separate `menu-tool new-day`
# commands, in one run, RUNS times each (default 1); and `menu-tool recalc` of a kind against
# `menu-tool check` of the same base.
# Usage: bench/plan_largest.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_BENCH=ON -DMENU_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target menu-tool base_bench >/dev/null
tool=$PWD/build-bench/src/tool/menu-tool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME MENU_EDITOR_HOME
mkdir -p "$HOME" "$work/template/base"
./build-bench/bench/base_bench --generate "$work/template/base/data.mnx" >/dev/null
for day in 01 02 03 04 07 08 09 10 11 14; do "$tool" --root "$work/template" new-day "$day.09.2026" >/dev/null; done
school_days=()
for day in 01 02 05 06 07 08 09 12 13 14 15 16 19 20 21 22 23 26 27 28 29 30; do school_days+=("$day.10.2026"); done

elapsed_ms() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
plan_total=0
by_hand_total=0
for run in $(seq 1 "$runs"); do
    rm -rf "$work/data"; cp -r "$work/template" "$work/data"
    start=$(date +%s%N)
    for day in "${school_days[@]}"; do "$tool" --root "$work/data" new-day "$day" >/dev/null; done
    by_hand=$(elapsed_ms "$start")
    rm -rf "$work/data"; cp -r "$work/template" "$work/data"
    start=$(date +%s%N)
    "$tool" --root "$work/data" plan 01.10.2026 31.10.2026 --cycle 01.09.2026 14.09.2026 >/dev/null
    plan=$(elapsed_ms "$start")
    echo "run $run: ${#school_days[@]} new-day commands ${by_hand} ms; plan of the month ${plan} ms"
    plan_total=$((plan_total + plan))
    by_hand_total=$((by_hand_total + by_hand))
done
awk -v p="$plan_total" -v h="$by_hand_total" 'BEGIN { printf "plan ratio %.2f (plan / separate new-day commands)\n", p / h }'

kind="Вид меню 1"
start=$(date +%s%N); "$tool" --root "$work/template" check >/dev/null; check=$(elapsed_ms "$start")
start=$(date +%s%N); "$tool" --root "$work/template" recalc "$kind" --dry-run >/dev/null; recalc=$(elapsed_ms "$start")
echo "check ${check} ms; recalc of «$kind» ${recalc} ms"
