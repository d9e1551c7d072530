#!/usr/bin/env bash
# Builds and runs the print benchmark: «Создать печатную форму» of one kind of the largest base,
# every dish chosen, beside the load of the same base. Pass a folder to keep the documents.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MENU_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_BENCH=ON -DMENU_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target print_bench
exec "$build/bench/print_bench" "$@"
