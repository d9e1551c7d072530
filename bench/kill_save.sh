#!/usr/bin/env bash
# Kills a process that saves a large base while it writes the temporary file, ROUNDS times
# (default 200), and checks after every kill that the container on disk is complete and loads,
# holding either the content before the interrupted save or the one it was writing.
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

# The first container and its size, for the completeness check.
$tool loop "$file" 0 > "$log" & pid=$!
until grep -q '^saved 0$' "$log"; do sleep 0.01; done
kill -9 $pid; { wait $pid; } 2>/dev/null || true
read -r _ sheets cells < <($tool verify "$file")

# How long the temporary file lives: from its creation to the rename over the base. The kills
# fall at a random moment of up to the median of these, counted from the creation, so most land
# while the temporary file exists and some, in a save quicker than the median, just after the
# rename.
$tool window "$file" 5 > "$work/windows" & watcher=$!
$tool loop "$file" 0 > "$log" & pid=$!
wait $watcher
kill -9 $pid; { wait $pid; } 2>/dev/null || true
max_delay=$(sort -n "$work/windows" | sed -n 3p)
echo "base: $sheets tables, $cells cells; the temporary file lives $(sort -n "$work/windows" | tr '\n' ' ')µs;" \
     "kills up to ${max_delay} µs after it appears"

mark=1
new_content=0
in_window=0
for ((round = 1; round <= rounds; round++)); do
    before=$($tool verify "$file" | cut -d' ' -f1)
    $tool loop "$file" "$mark" > "$log" & pid=$!
    $tool kill "$file" $pid $max_delay > "$work/delay"
    { wait $pid; } 2>/dev/null || true
    last=$({ grep '^saved ' "$log" || true; } | tail -n 1 | cut -d' ' -f2)
    # A temporary file left behind: the kill came before the rename.
    leftovers=$(find "$work" -name '.data.mnx.tmp-*' | wc -l)
    [[ $leftovers -gt 0 ]] && in_window=$((in_window + 1))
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
    printf 'round %d: killed %s µs after the temporary file appeared; mark %s (saves completed: %s), temporary files left: %s\n' \
        "$round" "$(cat "$work/delay")" "$got" "${last:-none}" "$leftovers"
    # The next save clears a leftover; here it goes now, so every round starts clean.
    find "$work" -name '.data.mnx.tmp-*' -delete
done
echo "kill test: $rounds kills, the container loaded complete after every one;" \
     "$in_window of them while the temporary file existed (before the rename)," \
     "$new_content after a save had completed in the killed run"
