"""Writes texts with every kind of character XML cannot carry through the XLSX writer and reads
them back with openpyxl, an independent reader: the file must open, every text must read back
as typed (broken UTF-8 as U+FFFD), and nothing after a hostile text may be lost. Sheet names
that readers refuse must come out acceptable.

openpyxl hands over a cell's text as it stands in the file; the format's escape "_xHHHH_" is
undone here as every spreadsheet program undoes it.

usage: xlsx_texts_openpyxl_check.py XLSX_TEXTS_SAMPLE WORK_FOLDER
"""
import os
import re
import subprocess
import sys
import warnings

import openpyxl

FFFD = "\ufffd"

# (bytes written, text expected back)
CELLS = [
    ("Чай с сахаром\x0b(пакетик)".encode(), "Чай с сахаром\x0b(пакетик)"),
    (b"NUL\x00inside", "NUL\x00inside"),
    (bytes(range(1, 9)), "".join(chr(c) for c in range(1, 9))),
    (b"\x0c\x0e\x0f\x10\x1b\x1f", "\x0c\x0e\x0f\x10\x1b\x1f"),
    ("tab\tLF\nCR\r".encode(), "tab\tLF\nCR\r"),
    ("\ufffe and \uffff".encode(), "\ufffe and \uffff"),
    ("literal _x000B_ and _x0041_x0042_".encode(), "literal _x000B_ and _x0041_x0042_"),
    ("_xZZZZ_ _x12_ __ x_".encode(), "_xZZZZ_ _x12_ __ x_"),
    (b"broken \xff\xfe end", f"broken {FFFD}{FFFD} end"),
    (b"cut \xd0", f"cut {FFFD}"),
    (b"overlong \xc0\xaf", f"overlong {FFFD}{FFFD}"),
    (b"surrogate \xed\xa0\x80", f"surrogate {FFFD}{FFFD}{FFFD}"),
    (b"beyond \xf4\x90\x80\x80", f"beyond {FFFD}{FFFD}{FFFD}{FFFD}"),
    ("😀 𝄞 שלום ё & < > \" '".encode(), "😀 𝄞 שלום ё & < > \" '"),
    (("Щ" * 32767).encode(), "Щ" * 32767),
]

# (title written, sheet name expected)
SHEETS = [
    ("Обед/Полдник", "Обед_Полдник"),
    ("a\\b?c*d[e]f:g", "a_b_c_d(e)f;g"),
    ("'Завтрак'", "Завтрак"),
    ("Чай\x0bс\x01сахаром", "Чай с сахаром"),
    ("Д" * 40, "Д" * 31),
    ("Меню", "Меню"),
    ("МЕНЮ", "МЕНЮ(1)"),
]


def unescape(text):
    return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), text)


def main() -> int:
    sample, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    listing = os.path.join(work, "texts.txt")
    target = os.path.join(work, "texts.xlsx")
    with open(listing, "w") as out:
        for written, _ in CELLS:
            out.write(f"cell {written.hex()}\n")
        for title, _ in SHEETS:
            out.write(f"sheet {title.encode().hex()}\n")
    subprocess.run([sample, listing, target], check=True)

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

    expected_names = ["Тексты"] + [name for _, name in SHEETS]
    expect(book.sheetnames == expected_names, f"sheet names {book.sheetnames}, expected {expected_names}")
    sheet = book.worksheets[0]
    for row, (_, expected) in enumerate(CELLS, start=2):
        value = sheet.cell(row=row, column=1).value or ""
        expect(unescape(value) == expected, f"A{row} reads back {value[:80]!r}, expected {expected[:80]!r}")
        expect(sheet.cell(row=row, column=2).value == "после", f"B{row} lost after a hostile text")
        side = sheet.cell(row=row, column=2).border.left
        expect(side.style == "dotted", f"B{row} border {side.style!r}, expected dotted")
    last = len(CELLS) + 2
    expect(sheet.cell(row=last, column=2).value == "конец", "the last row was lost")
    expect([str(r) for r in sheet.merged_cells.ranges] == ["B1:C1"], f"merged {sheet.merged_cells.ranges}")
    expect(abs(sheet.column_dimensions["A"].width - 36.3038117647) < 1e-6,
           f"column A width {sheet.column_dimensions['A'].width}")

    for message in failures:
        print("FAILED:", message)
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
