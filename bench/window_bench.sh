#!/usr/bin/env bash
# Builds the window benchmark in its own build folder and runs it offscreen: switching the kind,
# the dish page and ticking a dish on the largest base, through the window beside the editor run
# headless. Pass the number of runs per figure (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MENU_BENCH_BUILD:-build-window-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_BENCH=ON -DMENU_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target window_bench
QT_QPA_PLATFORM=offscreen exec "$build/bench/window_bench" "$@"
