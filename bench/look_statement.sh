#!/bin/sh
# Prints the period statement of the three hand-worked test days (tests/documents/statement_days.h),
# and any other statement pages named, to PDF with headless chromium and turns their first and last
# pages into PNG, to look at them as the accountant prints them: ruled, readable, nothing cut at
# the edge of an A4 sheet across. On demand, not in CI. A month of the largest base:
# bench/statement_bench.sh 30 DIR keeps its page in DIR/out.
#
# Usage: bench/look_statement.sh [BUILD_DIR] [OUT_DIR] [PAGE.html...]
# Needs chromium and pdftoppm (poppler-utils); BUILD_DIR must hold menu-tool and statement_sample
# (cmake --build BUILD_DIR --target menu-tool statement_sample). The PNG files land in OUT_DIR
# (default BUILD_DIR/look_statement).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/look_statement}
[ $# -gt 2 ] && shift 2 || set --
tool=$build/src/tool/menu-tool
sample=$build/tests/documents/statement_sample
for program in "$tool" "$sample"; do
    [ -x "$program" ] || { echo "build it first: $program" >&2; exit 2; }
done
command -v chromium >/dev/null || { echo "chromium is missing" >&2; exit 2; }
command -v pdftoppm >/dev/null || { echo "pdftoppm (poppler-utils) is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$out"
export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME MENU_EDITOR_HOME

"$sample" "$work/data"
"$tool" --root "$work/data" statement 01.09.2026 04.09.2026 --kind Обед --out "$work/hand.xlsx" >/dev/null

# look NAME: the page of $work/NAME.html on A4 as its style sheet asks, first and last page as PNG.
look() {
    chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer \
        --print-to-pdf="$work/$1.pdf" "file://$work/$1.html" >/dev/null 2>&1
    pages=$(pdfinfo "$work/$1.pdf" | sed -n 's/^Pages: *//p')
    pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$work/$1.pdf" "$out/$1-first"
    pdftoppm -png -r 100 -f "$pages" -l "$pages" -singlefile "$work/$1.pdf" "$out/$1-last"
    echo "$out/$1-first.png, $1-last.png: $pages page(s), $(pdfinfo "$work/$1.pdf" | sed -n 's/^Page size: *//p')"
}
look hand
n=0
for page in "$@"; do
    n=$((n + 1))
    cp "$page" "$work/page$n.html"
    look "page$n"
done
