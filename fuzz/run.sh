#!/usr/bin/env bash
# Builds one libFuzzer target in build-fuzz/ and runs it for the given number of seconds.
#   fuzz/run.sh TARGET SECONDS
# The corpus grows in build-fuzz/corpus/TARGET (started from fuzz/seeds/TARGET when there is one);
# an input that fails is written to build-fuzz/artifacts/TARGET/ and the script exits non-zero.
set -euo pipefail

usage="usage: fuzz/run.sh TARGET SECONDS"
[[ $# -eq 2 ]] || { echo "$usage" >&2; exit 2; }
target=$1
seconds=$2
[[ $target =~ ^[a-z0-9_]+$ ]] || { echo "not a target name: $target" >&2; exit 2; }
[[ $seconds =~ ^[0-9]+$ ]] || { echo "not a number of seconds: $seconds" >&2; exit 2; }

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMENU_BUILD_FUZZ=ON -DMENU_BUILD_TESTS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" --target "$target"

corpus="$build/corpus/$target"
artifacts="$build/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
inputs=("$corpus")
[[ -d "$root/fuzz/seeds/$target" ]] && inputs+=("$root/fuzz/seeds/$target")

"$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "${inputs[@]}"
