#!/usr/bin/env bash
# Kills a process that saves a large base at random moments, ROUNDS times (default 200), and
# checks after every kill that the container on disk is complete and loads, holding either the
# content before the interrupted save or the one it was writing.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-200}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMENU_BUILD_BENCH=ON -DMENU_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target kill_save >/dev/null
tool=./build-bench/bench/kill_save
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/data.mnx
log=$work/log

# The first container, its size for the completeness check, and how long one save takes here:
# the kills fall anywhere within two saves, so some land in the first save and some after it.
$tool loop "$file" 0 > "$log" & pid=$!
until grep -q '^ready$' "$log"; do sleep 0.01; done
start=$(date +%s.%N)
until grep -q '^saved 0$' "$log"; do sleep 0.01; done
window=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.3f", 2 * (e - s) }')
kill -9 $pid; wait $pid 2>/dev/null || true
read -r _ sheets cells < <($tool verify "$file")
echo "base: $sheets tables, $cells cells; kills within ${window} s of the start of saving"

mark=1
new_content=0
for ((round = 1; round <= rounds; round++)); do
    before=$($tool verify "$file" | cut -d' ' -f1)
    $tool loop "$file" "$mark" > "$log" & pid=$!
    until grep -q '^ready$' "$log"; do sleep 0.01; done
    sleep "$(awk -v r=$RANDOM -v w="$window" 'BEGIN { printf "%.3f", r / 32767 * w }')"
    kill -9 $pid; wait $pid 2>/dev/null || true
    last=$({ grep '^saved ' "$log" || true; } | tail -n 1 | cut -d' ' -f2)
    if ! result=$($tool verify "$file"); then
        echo "round $round: the container does not load" >&2; exit 1
    fi
    read -r got got_sheets got_cells <<< "$result"
    # Old content: the mark before this run, or the last one it reported; new: the one it was writing.
    if [[ $got_sheets != "$sheets" || $got_cells != "$cells" ]]; then
        echo "round $round: incomplete container ($got_sheets tables, $got_cells cells)" >&2; exit 1
    fi
    newest=${last:-$((mark - 1))}
    if [[ $got != "$before" && $got != "$newest" && $got != "$((newest + 1))" ]]; then
        echo "round $round: mark $got, expected $before, $newest or $((newest + 1))" >&2; exit 1
    fi
    [[ -n $last ]] && new_content=$((new_content + 1))
    [[ -n $last ]] && mark=$((last + 2)) || mark=$((mark + 1))
    leftovers=$(find "$work" -name '.data.mnx*' | wc -l)
    printf 'round %d: mark %s (saves completed in this run: %s), temporary files left: %s\n' \
        "$round" "$got" "${last:-none}" "$leftovers"
done
echo "kill test: $rounds kills, the container loaded complete after every one;" \
     "$new_content of them after a save had completed in the killed run"
