#!/usr/bin/env bash
# Builds and runs the calculation-card benchmark: the cards of one section beside the load of the
# same largest base.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_BENCH=ON -DMENU_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target cards_bench
./build-bench/bench/cards_bench "$@"
