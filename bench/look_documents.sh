#!/bin/sh
# Prints the documents of a demo day to PDF with headless chromium and turns every page of each
# into a PNG, to look at them as a canteen prints them: tables ruled, nothing cut at the edge of
# an A4 page, the header of a long table on every page, the signatures with the rows above them,
# Cyrillic right. The documents are printed with the print style of the program's document view
# (src/ui/print_style.js), applied to a copy; the documents themselves stay as they are. On demand,
# not in CI.
#
# Usage: bench/look_documents.sh [BUILD_DIR] [OUT_DIR]
# Needs chromium and pdftoppm (poppler-utils). The PNG files land in OUT_DIR (default
# build/look_documents), one per page: NAME-1.png, NAME-2.png, …; docs/ keeps a copy of two first
# pages for the README.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/look_documents}
tool=$build/src/tool/menu-tool
style=src/ui/print_style.js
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
tables=$("$tool" --root "$data" check 01.09.2026)
kind=$(printf '%s\n' "$tables" | sed -n 's/^(\([^)]*\)).*/\1/p' | head -n 1)
section=$(printf '%s\n' "$tables" | sed -n "s/^($kind)\([^ ]*\).*/\1/p" | head -n 1)
folder=$("$tool" --root "$data" print 01.09.2026 "$kind" | tail -n 1)
# One calculation card: the first chosen dish of the kind's first section.
cards=$("$tool" --root "$data" cards 01.09.2026 "$kind" "$section" --chosen | tail -n 1)

# What a page of A4 leaves a document inside margins of 10 mm, in CSS pixels (96 to the inch):
# 190 mm across and 277 mm down on a portrait page.
portrait=718
portrait_height=1047
landscape=1047
landscape_height=718

# width DOCUMENT: the width the document takes when laid out on a portrait page, in CSS pixels.
width() {
    probe=$(dirname "$1")/.probe.html
    { cat "$1"; printf '<script>document.body.setAttribute("data-width", document.documentElement.scrollWidth);</script>'; } >"$probe"
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=$portrait,1000 \
        --dump-dom "file://$probe" 2>/dev/null | sed -n 's/.*data-width="\([0-9]*\)".*/\1/p'
    rm -f "$probe"
}

# Chromium finds the code page of the documents by itself (they carry no charset, as they always
# did). A copy beside each document, so that the logo is found, gets the print style and is
# removed again. The documents keep their widths (the forms are what other programs expect), so
# one wider than a portrait page is printed landscape, and scaled down when even that is too
# narrow, as the window's print preview does.
look() {
    document=$1
    name=$(basename "$document" .html)
    copy=$(dirname "$document")/.look-$name.html
    wide=$(width "$document")
    page="A4"
    across=$portrait
    down=$portrait_height
    zoom=1
    if [ "$wide" -gt "$portrait" ]; then
        page="A4 landscape"
        across=$landscape
        down=$landscape_height
        if [ "$wide" -gt "$landscape" ]; then
            zoom=$(awk "BEGIN {printf \"%.2f\", $landscape / $wide}")
        fi
    fi
    { cat "$document"; printf '<script>\n'; cat "$style"
      printf 'document.body.setAttribute("data-zoom", menuPrintStyle.apply("%s", %s, %s, %s));\n</script>' \
          "$page" "$across" "$down" "$zoom"; } >"$copy"
    chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer \
        --print-to-pdf="$work/$name.pdf" "file://$copy" >/dev/null 2>&1
    printed=$(chromium --headless --no-sandbox --disable-gpu --dump-dom "file://$copy" 2>/dev/null |
              sed -n 's/.*data-zoom="\([0-9.]*\)".*/\1/p')
    rm -f "$copy" "$out/$name"-*.png
    pdftoppm -png -r 100 "$work/$name.pdf" "$out/$name"
    echo "$out/$name-*.png: $(pdfinfo "$work/$name.pdf" | sed -n 's/^Pages: *//p') page(s); ${wide} px wide," \
        "A4 portrait holds $portrait px: printed $page at ${printed:-1}"
}

for document in "$folder"/*.html; do look "$document"; done
for document in "$cards"/*.html; do look "$document"; break; done
