"""Reads the hostile texts of the spreadsheet tests back with LibreOffice, the reader schools
open the daily-menu file with: every text must show as typed, except a CR, which LibreOffice
keeps as a line break (LF); every sheet name must be taken as written; nothing after a hostile
text may be lost. On demand, not in CI (LibreOffice is large).

usage: texts_in_libreoffice.py XLSX_TEXTS_SAMPLE WORK_FOLDER
"""
import csv
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "spreadsheet"))
import xlsx_texts_openpyxl_check as texts  # noqa: E402

import openpyxl  # noqa: E402


def libreoffice(work, source, target_filter, out_folder):
    profile = "file://" + os.path.join(work, "profile")
    subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to", target_filter,
                    "--outdir", out_folder, source], check=True, timeout=300,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main() -> int:
    sample, work = sys.argv[1], os.path.abspath(sys.argv[2])
    os.makedirs(work, exist_ok=True)
    listing = os.path.join(work, "texts.txt")
    source = os.path.join(work, "texts.xlsx")
    with open(listing, "w") as out:
        for written, _ in texts.CELLS:
            out.write(f"cell {written.hex()}\n")
        for title, _ in texts.SHEETS:
            out.write(f"sheet {title.encode().hex()}\n")
    subprocess.run([sample, listing, source], check=True)

    # The first sheet as LibreOffice holds it: UTF-8, comma-separated, every text quoted.
    libreoffice(work, source, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true", os.path.join(work, "csv"))
    with open(os.path.join(work, "csv", "texts.csv"), newline="", encoding="utf-8") as table:
        rows = list(csv.reader(table))
    # The sheet names as LibreOffice took them: its own copy of the file, read by openpyxl.
    libreoffice(work, source, "xlsx:Calc MS Excel 2007 XML", os.path.join(work, "xlsx"))
    names = openpyxl.load_workbook(os.path.join(work, "xlsx", "texts.xlsx")).sheetnames

    failures = []
    for row, (_, expected) in enumerate(texts.CELLS, start=1):
        shown = rows[row][0] if row < len(rows) else None
        expected = expected.replace("\r", "\n")
        if shown != expected:
            failures.append(f"A{row + 1} shows {shown[:80]!r}, expected {expected[:80]!r}")
        if row >= len(rows) or rows[row][1] != "после":
            failures.append(f"B{row + 1} lost after a hostile text")
    if len(rows) != len(texts.CELLS) + 2 or rows[-1][1] != "конец":
        failures.append("the last row was lost")
    expected_names = ["Тексты"] + [name for _, name in texts.SHEETS]
    if names != expected_names:
        failures.append(f"sheet names {names}, expected {expected_names}")

    for message in failures:
        print("FAILED:", message)
    print(f"{len(texts.CELLS)} texts and {len(texts.SHEETS)} sheet names: {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
