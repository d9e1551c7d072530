"""Opens a daily-menu .xlsx written by xlsx_sample with openpyxl, an independent reader, and
checks what a person would see: the sheet name, the texts, the merged school name and the rules.

usage: xlsx_openpyxl_check.py XLSX_SAMPLE_EXECUTABLE OUTPUT.xlsx
"""
import subprocess
import sys
import warnings

import openpyxl


def main() -> int:
    sample, target = sys.argv[1], sys.argv[2]
    subprocess.run([sample, target], check=True)
    # A reader that has to make up for something missing says so in a warning.
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        book = openpyxl.load_workbook(target)
    failures = []
    checks = 0

    def expect(condition, message):
        nonlocal checks
        checks += 1
        if not condition:
            failures.append(message)

    expect(not caught, f"openpyxl warns: {[str(w.message) for w in caught]}")

    expect(book.sheetnames == ["Sheet 1"], f"sheet names {book.sheetnames}")
    sheet = book["Sheet 1"]
    expect(sheet.max_row == 50 and sheet.max_column == 20, f"size {sheet.max_row} x {sheet.max_column}")
    texts = {
        "A1": "Школа", "B1": "МБОУ «СОШ № 5» & филиал", "E1": "Отд./корп", "I1": "День", "J1": "01.09.2026",
        "A3": "Прием пищи", "B3": "Раздел", "C3": "№ рец.", "D3": "Блюдо", "E3": "Выход, г", "F3": "Цена",
        "G3": "Калорийность", "H3": "Белки", "I3": "Жиры", "J3": "Углеводы",
        "A4": "Завтрак", "D4": "Каша овсяная <молочная>", "F4": "25,4", "D5": "Чай с сахаром",
    }
    for ref, text in texts.items():
        expect(sheet[ref].value == text, f"{ref} holds {sheet[ref].value!r}, expected {text!r}")
    for ref in ("F1", "A2", "A5", "K3", "T50"):
        expect(sheet[ref].value is None, f"{ref} should be empty, holds {sheet[ref].value!r}")

    merged = [str(r) for r in sheet.merged_cells.ranges]
    expect(merged == ["B1:D1"], f"merged ranges {merged}")

    def ruled(ref):
        b = sheet[ref].border
        return all(side.style == "thin" for side in (b.left, b.right, b.top, b.bottom))

    for ref in ("B1", "F1", "A3", "J3", "A4", "J5", "E4"):
        expect(ruled(ref), f"{ref} should be framed with thin lines")
    for ref in ("A1", "E1", "I1", "A2", "A6", "K3"):
        b = sheet[ref].border
        expect(all(side.style is None for side in (b.left, b.right, b.top, b.bottom)), f"{ref} should have no frame")

    expect(abs(sheet.column_dimensions["A"].width - 18.1519058824) < 1e-9,
           f"column A width {sheet.column_dimensions['A'].width}")
    expect(abs(sheet.column_dimensions["D"].width - 41.7473254902) < 1e-9,
           f"column D width {sheet.column_dimensions['D'].width}")

    for message in failures:
        print("FAILED:", message)
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
