#!/bin/sh
# Reads the hostile texts of the spreadsheet tests back with LibreOffice (headless): the texts
# that need the format's escape must show as typed there too. On demand, not in CI.
#
# Usage: bench/texts_in_libreoffice.sh [BUILD_DIR]
# Needs soffice (libreoffice-calc-nogui) and python3-openpyxl.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
sample=$build/tests/spreadsheet/xlsx_texts_sample
[ -x "$sample" ] || { echo "build it first: cmake --build $build --target xlsx_texts_sample" >&2; exit 2; }
command -v soffice >/dev/null || { echo "soffice (libreoffice-calc-nogui) is missing" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 bench/texts_in_libreoffice.py "$sample" "$work"
