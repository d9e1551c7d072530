#!/usr/bin/env bash
# Builds the dish base page benchmark in its own build folder and runs it on the offscreen
# platform: ticking a dish on the largest base through the page beside the same command headless.
# Pass the number of runs (default 11).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MENU_BENCH_BUILD:-build-ui-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_BENCH=ON -DMENU_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target dish_page_bench
QT_QPA_PLATFORM=offscreen exec "$build/bench/dish_page_bench" "$@"
