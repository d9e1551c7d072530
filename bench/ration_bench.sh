#!/usr/bin/env bash
# Builds and runs the ration benchmark: the ration statement of a month of the largest base (a
# base a day, every dish chosen) beside loading those bases one after another. Arguments: the
# number of days (31 at most) and a folder to keep the bases and the two files in.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MENU_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_BENCH=ON -DMENU_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target ration_bench
exec "$build/bench/ration_bench" "$@"
