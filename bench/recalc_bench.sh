#!/usr/bin/env bash
# Builds the calculation benchmark in its own build folder and runs it. It prints, for the largest
# base, the time of recomputing a whole kind, a ticked dish and a typed price beside the
# cell-by-cell loops, then the worst cases of the fitting search beside the search one norm after
# another (about a minute). The line "kind ratio <cell by cell / ours>" follows the calculation.
# Pass --quick to leave out the fitting.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MENU_BENCH_BUILD:-build-calc-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_BENCH=ON -DMENU_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target recalc_bench
exec "$build/bench/recalc_bench" "$@"
