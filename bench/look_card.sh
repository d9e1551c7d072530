#!/bin/sh
# Prints a calculation card of a demo day to PDF with headless chromium and turns its page into a
# PNG, to look at it as a canteen prints it: table ruled, nothing cut at the edge of an A4 page,
# Cyrillic right. On demand, not in CI.
#
# Usage: bench/look_card.sh [BUILD_DIR] [OUT_DIR]   (needs chromium and pdftoppm)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/look_documents}
tool=$build/src/tool/menu-tool
[ -x "$tool" ] || { echo "build menu-tool first: cmake --build $build --target menu-tool" >&2; exit 2; }
command -v chromium >/dev/null || { echo "chromium is missing" >&2; exit 2; }
command -v pdftoppm >/dev/null || { echo "pdftoppm (poppler-utils) is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data" "$work/home" "$out"
export HOME="$work/home"
unset XDG_DATA_HOME MENU_EDITOR_HOME
cp -r examples/demo/base examples/demo/organisation.txt "$data/"

"$tool" --root "$data" new-day 01.09.2026 >/dev/null
table=$("$tool" --root "$data" check 01.09.2026 | sed -n 's/^\(([^)]*)[^ ]*\) .*/\1/p' | head -n 1)
kind=$(printf '%s' "$table" | sed 's/^(\([^)]*\)).*/\1/')
section=$(printf '%s' "$table" | sed 's/^([^)]*)//')
folder=$("$tool" --root "$data" cards 01.09.2026 "$kind" "$section" --all | tail -n 1)
card=$(ls "$folder"/*.html | head -n 1)

# Chromium prints on Letter paper unless the style sheet asks for A4.
sed 's/^<style>\r$/<style>\r\n@page {size: A4;}\r/' "$card" >"$work/card.html"
chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer \
    --print-to-pdf="$work/card.pdf" "file://$work/card.html" >/dev/null 2>&1
pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$work/card.pdf" "$out/calculation-card"
echo "$out/calculation-card.png ($(basename "$card")): $(pdfinfo "$work/card.pdf" | sed -n 's/^Pages: *//p') page(s)"
