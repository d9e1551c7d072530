"""Reads the daily-menu spreadsheet of a day of 60 dishes (written by daily_menu_sample) with
openpyxl, an independent reader, and checks what a school sees when it opens or prints it.

usage: daily_menu_openpyxl_check.py DAILY_MENU_SAMPLE_EXECUTABLE WORK_FOLDER
"""
import os
import subprocess
import sys
import warnings

import openpyxl


def main() -> int:
    sample, work = sys.argv[1], sys.argv[2]
    folder = subprocess.run([sample, work], check=True, capture_output=True, text=True).stdout.strip()
    # A reader that has to make up for something missing says so in a warning.
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        book = openpyxl.load_workbook(os.path.join(folder, "01.09.2026_Обед.xlsx"))
    failures = []

    def expect(condition, message):
        if not condition:
            failures.append(message)

    expect(not caught, f"openpyxl warns: {[str(w.message) for w in caught]}")

    expect(len(book.sheetnames) == 1, f"sheets {book.sheetnames}")
    sheet = book.worksheets[0]
    for ref, text in {"A1": "Школа", "B1": "МБОУ «СОШ № 5» & филиал", "E1": "Отд./корп", "I1": "День",
                      "J1": "01.09.2026"}.items():
        expect(sheet[ref].value == text, f"{ref} holds {sheet[ref].value!r}, expected {text!r}")
    expect(sheet["F1"].value in (None, ""), f"F1 holds {sheet['F1'].value!r}")
    expect([str(r) for r in sheet.merged_cells.ranges] == ["B1:D1"], f"merged {sheet.merged_cells.ranges}")

    headers = ["Прием пищи", "Раздел", "№ рец.", "Блюдо", "Выход, г", "Цена", "Калорийность", "Белки", "Жиры",
               "Углеводы"]
    header_rows = [row[0].row for row in sheet.iter_rows(max_col=10)
                   if [c.value for c in row] == headers]
    expect(header_rows == [3], f"header row found at {header_rows}")
    header = header_rows[0] if header_rows else 3

    dishes = []
    for row in sheet.iter_rows(min_row=header + 1, max_col=10, values_only=True):
        if row[3]:
            dishes.append(row)
    expect(len(dishes) == 60, f"{len(dishes)} dish rows")
    if len(dishes) == 60:
        expect(dishes[0][0] == "Завтрак" and dishes[30][0] == "Обед", "section names on the first rows")
        expect(all(d[0] in (None, "") for i, d in enumerate(dishes) if i not in (0, 30)), "section name repeated")
        expect(dishes[0][1:] == ("гор.блюдо", "54-1", "Завтрак блюдо 1", "100", "0,40", "150,5", "5,5", "6",
                                 "20,25"), f"first dish {dishes[0]}")
        expect(dishes[59][3] == "Обед блюдо 30" and dishes[59][5] == "1,56", f"last dish {dishes[59]}")
    expect(all(r[3] != "Кефир" for r in dishes), "an unchosen dish is listed")
    expect(sheet.max_row == 63, f"{sheet.max_row} rows: the sheet should grow to the last dish row")

    def ruled(cell):
        b = cell.border
        return all(side.style == "thin" for side in (b.left, b.right, b.top, b.bottom))

    unruled = [c.coordinate for row in sheet.iter_rows(min_row=3, max_row=63, max_col=10) for c in row
               if not ruled(c)]
    expect(not unruled, f"not ruled: {unruled[:5]}")
    for ref in ("B1", "F1"):
        expect(ruled(sheet[ref]), f"{ref} not framed")
    for ref in ("A1", "A2", "K3", "A64"):
        expect(not sheet[ref].border.left.style, f"{ref} framed")

    expect(sheet.page_setup.orientation == "landscape", f"orientation {sheet.page_setup.orientation}")
    expect(sheet.sheet_properties.pageSetUpPr.fitToPage, "not fitted to the page")
    expect(str(sheet.page_setup.fitToWidth) == "1" and str(sheet.page_setup.fitToHeight) == "0",
           f"fit {sheet.page_setup.fitToWidth} x {sheet.page_setup.fitToHeight}")

    for message in failures:
        print("FAILED:", message)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
