#!/usr/bin/env bash
# Builds the XLSX benchmark in its own build folder and runs it. The last line of the output
# reads "xlsx ratio <ours/libxlsxwriter>". Extra arguments go to the benchmark
# (for example --benchmark_filter=xlsx_ours).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MENU_BENCH_BUILD:-build-xlsx-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_BENCH=ON -DMENU_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target xlsx_bench
exec "$build/bench/xlsx_bench" "$@"
