#!/bin/sh
# Prints the documents of a demo day to PDF with headless chromium and turns the first page of
# each into a PNG, to look at them as a canteen prints them: tables ruled, nothing cut at the
# edge of an A4 page, Cyrillic right. On demand, not in CI.
#
# Usage: bench/look_documents.sh [BUILD_DIR] [OUT_DIR]
# Needs chromium and pdftoppm (poppler-utils). The PNG files land in OUT_DIR (default
# build/look_documents); docs/ keeps a copy of two of them for the README.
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
kind=$("$tool" --root "$data" check 01.09.2026 | sed -n 's/^(\([^)]*\)).*/\1/p' | head -n 1)
folder=$("$tool" --root "$data" print 01.09.2026 "$kind" | tail -n 1)

# The width a page of A4 leaves a document at chromium's default margins (0.4 in each side), in
# CSS pixels: 8.27 in and 11.69 in less 0.8 in, at 96 px to the inch.
portrait=717
landscape=1045

# width DOCUMENT: the width the document takes when laid out on a portrait page, in CSS pixels.
width() {
    probe=$folder/.probe.html
    { cat "$1"; printf '<script>document.body.setAttribute("data-width", document.documentElement.scrollWidth);</script>'; } >"$probe"
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=$portrait,1000 \
        --dump-dom "file://$probe" 2>/dev/null | sed -n 's/.*data-width="\([0-9]*\)".*/\1/p'
    rm -f "$probe"
}

# Chromium finds the code page of the documents by itself (they carry no charset, as they always
# did) but prints on Letter paper unless told; a copy beside each document, so that the logo is
# found, asks for A4 in its style sheet and is removed again. The documents keep their widths (the
# forms are what other programs expect), so one wider than a portrait page is printed landscape,
# and scaled down when even that is too narrow, as the window's print preview does, so the
# picture shows the whole page.
for document in "$folder"/*.html; do
    name=$(basename "$document" .html)
    copy=$folder/.look-$name.html
    wide=$(width "$document")
    page="A4"
    fit="portrait"
    if [ "$wide" -gt "$portrait" ]; then
        page="A4 landscape"
        fit="landscape"
        if [ "$wide" -gt "$landscape" ]; then
            zoom=$(awk "BEGIN {printf \"%.2f\", $landscape / $wide}")
            page="A4 landscape;} html {zoom: $zoom;"
            fit="landscape at $zoom"
        fi
    fi
    sed "s/^<style>\r\$/<style>\r\n@page {size: $page}\r/" "$document" >"$copy"
    chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer \
        --print-to-pdf="$work/$name.pdf" "file://$copy" >/dev/null 2>&1
    rm -f "$copy"
    pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$work/$name.pdf" "$out/$name"
    echo "$out/$name.png: $(pdfinfo "$work/$name.pdf" | sed -n 's/^Pages: *//p') page(s); ${wide} px wide," \
        "A4 portrait holds $portrait px: printed $fit"
done
