#!/usr/bin/env bash
# Builds and runs the base-file benchmark: load against unzip -p, save against zip -6, peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_BENCH=ON -DMENU_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target base_bench
./build-bench/bench/base_bench "$@"
