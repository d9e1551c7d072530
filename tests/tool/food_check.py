"""The daily menus written for a school's website, read as a monitoring service reads them.

usage:
  food_check.py vary DATA_FOLDER KIND DAY...
      makes the bases of the days differ, as real days do: other yields, calories and norms of
      the first section's dishes, another dish chosen on odd days, no drink chosen on the third
      day; the stored prices of one portion are left as they were, so only a recomputation gets
      them right
  food_check.py check DATA_FOLDER SITE_FOLDER KIND DAY...
      reads SITE_FOLDER/YYYY-MM-DD-sm.xlsx of every day with openpyxl, finds the header row by its
      captions within the first rows, and checks the day and every dish row (section, recipe,
      dish, yield, price, calories, proteins, fats, carbohydrates) against the day's base
      DATA_FOLDER/base/DD.MM.YYYY/data.mnx, whose figures must have been recomputed
  food_check.py same FILE_A FILE_B
      the two workbooks show the same cells (a number or a date as a person reads it, so the
      site's file of numbers matches the day's file of texts), merged areas and frames
"""
import datetime
import decimal
import os
import re
import sys
import zipfile

import openpyxl

CAPTIONS = ["Прием пищи", "Раздел", "№ рец.", "Блюдо", "Выход, г", "Цена", "Калорийность", "Белки", "Жиры",
            "Углеводы"]
# Rows of a dish's slot in a menu table, and the row of the dish order.
CHOSEN, PRICE, NAME, CALORIES, YIELD, SECTION, RECIPE, PROTEINS, FATS, CARBOHYDRATES = 0, 1, 2, 3, 5, 6, 7, 8, 9, 10
DISH_ORDER = 11
FIRST_PRODUCT = 12
HEADER_SEARCH_ROWS = 10


def read_tables(base_file):
    """{table title: (rows, cols, {(col, row): text})} of a base container."""
    tables = {}
    with zipfile.ZipFile(base_file) as container:
        for entry in container.namelist():
            lines = container.read(entry).decode("cp1251").split("\r\n")
            cells = {}
            for line in lines[2:]:
                if not line:
                    break
                where, text = line.split("=", 1)
                col, row = where.split(",")
                cells[(int(col), int(row))] = text
            tables[entry[:-len(".ini")]] = (lines[0], lines[1], cells)
    return tables


def write_tables(base_file, tables):
    with zipfile.ZipFile(base_file + ".new", "w", zipfile.ZIP_DEFLATED) as container:
        for title, (rows, cols, cells) in tables.items():
            lines = [rows, cols] + [f"{c},{r}={cells[(c, r)]}" for (c, r) in
                                    sorted(cells, key=lambda cell: (cell[1], cell[0])) if cells[(c, r)]]
            container.writestr(title + ".ini", ("\r\n".join(lines) + "\r\n").encode("cp1251"))
    os.replace(base_file + ".new", base_file)


def day_base(data, day):
    return os.path.join(data, "base", day, "data.mnx")


def sections_of(tables, kind):
    settings = tables["Настройки"][2]
    for k in range(20):
        if settings.get((0, k + 2)) == kind:
            return [settings[(s, k + 2)] for s in range(1, 21) if settings.get((s, k + 2))]
    raise SystemExit(f"no kind {kind}")


def vary(data, kind, days):
    for i, day in enumerate(days):
        tables = read_tables(day_base(data, day))
        sections = sections_of(tables, kind)
        first = tables[f"({kind}){sections[0]}"][2]
        first[(5, YIELD)] = str(200 + 10 * i)
        first[(5, CALORIES)] = f"{215 + i},5"
        first[(5, PROTEINS)] = f"6,{i}"
        first[(5, FIRST_PRODUCT)] = f"0,{150 + 10 * i}"
        first[(7, CHOSEN)] = "1" if i % 2 else "0"
        if i == 2 and len(sections) > 1:
            drinks = tables[f"({kind}){sections[1]}"][2]
            for col in range(5, 405, 2):
                if (col, CHOSEN) in drinks:
                    drinks[(col, CHOSEN)] = "0"
        write_tables(day_base(data, day), tables)


def printed_price(text):
    """The price of one portion as the documents print it: rounded half away from zero to kopecks."""
    value = decimal.Decimal(text.replace(",", ".") or "0")
    return f"{value.quantize(decimal.Decimal('0.01'), rounding=decimal.ROUND_HALF_UP):.2f}".replace(".", ",")


def expected_rows(tables, kind):
    rows = []
    for section in sections_of(tables, kind):
        cells = tables.get(f"({kind}){section}", (0, 0, {}))[2]
        slot_of = {}
        for col in range(403, 4, -2):
            slot_of[cells.get((col, NAME), "")] = col
        slots = []
        for i in range(200):
            name = cells.get((i, DISH_ORDER), "")
            if name and name in slot_of and cells.get((slot_of[name], CHOSEN)) == "1":
                slots.append(slot_of[name])
        if sum(decimal.Decimal(printed_price(cells.get((d, PRICE), "0")).replace(",", ".")) for d in slots) == 0:
            continue
        for n, d in enumerate(slots):
            text = lambda row: cells.get((d, row), "")
            rows.append((section if n == 0 else "", text(SECTION), text(RECIPE), text(NAME), text(YIELD),
                         printed_price(text(PRICE) or "0"), text(CALORIES), text(PROTEINS), text(FATS),
                         text(CARBOHYDRATES)))
    return rows


def value(cell):
    return "" if cell is None else str(cell)


# The columns the monitoring reads as numbers, and a figure of the base that is a plain number.
NUMBER_CAPTIONS = {"Выход, г", "Цена", "Калорийность", "Белки", "Жиры", "Углеводы"}
PLAIN_NUMBER = re.compile(r"^-?[0-9]+([.,][0-9]+)?$")


def cell_as_base_text(cell, caption, failures, where):
    """The cell as the base's text it came from; a figure that is a plain number must be a number
    cell shown with the decimals it was typed with."""
    if caption in NUMBER_CAPTIONS and cell.data_type == "n" and cell.value is not None:
        fmt = cell.number_format
        decimals = len(fmt) - 2 if fmt.startswith("0.") else 0
        if fmt != "0" and not (fmt.startswith("0.") and set(fmt[2:]) == {"0"}):
            failures.append(f"{where}: the number format of {caption} is {fmt}")
        text = f"{decimal.Decimal(repr(cell.value)):.{decimals}f}"
        return text.replace(".", ",")
    return value(cell.value)


def site_rows(path, day, failures):
    sheet = openpyxl.load_workbook(path).worksheets[0]
    header, columns = None, {}
    for row in sheet.iter_rows(max_row=HEADER_SEARCH_ROWS):
        texts = [value(c.value) for c in row]
        if all(caption in texts for caption in CAPTIONS):
            header, columns = row[0].row, {caption: texts.index(caption) for caption in CAPTIONS}
            break
        if "День" in texts:
            at = texts.index("День")
            shown = row[at + 1].value if at + 1 < len(row) else None
            if not isinstance(shown, datetime.date) or shown.strftime("%d.%m.%Y") != day or \
                    row[at + 1].number_format.upper() != "DD.MM.YYYY":
                failures.append(f"{path}: the day beside «День» is {shown!r} ({row[at + 1].number_format}), "
                                f"expected the date {day} shown DD.MM.YYYY")
    if header is None:
        failures.append(f"{path}: no header row within the first {HEADER_SEARCH_ROWS} rows")
        return []
    rows = []
    for row in sheet.iter_rows(min_row=header + 1):
        if not any(value(c.value) for c in row):
            break
        rows.append(tuple(cell_as_base_text(row[columns[caption]], caption, failures, f"{path} row {row[0].row}")
                          if columns[caption] < len(row) else "" for caption in CAPTIONS))
        for caption in NUMBER_CAPTIONS:
            text = rows[-1][CAPTIONS.index(caption)]
            if PLAIN_NUMBER.match(text) and row[columns[caption]].data_type != "n":
                failures.append(f"{path} row {row[0].row}: {caption} «{text}» is stored as text")
    return rows


def check(data, site, kind, days):
    failures = []
    for day in days:
        d, m, y = day.split(".")
        path = os.path.join(site, f"{y}-{m}-{d}-sm.xlsx")
        if not os.path.exists(path):
            failures.append(f"{path} missing")
            continue
        got = site_rows(path, day, failures)
        expected = expected_rows(read_tables(day_base(data, day)), kind)
        if not expected:
            failures.append(f"{day}: the base lists no dish, nothing is checked")
        if got != expected:
            failures.append(f"{path}: dish rows\n  got      {got}\n  expected {expected}")
    return failures


def shown_text(cell):
    """A cell as a person reads it: a date as DD.MM.YYYY, a number with a comma and the decimals
    of its format, anything else as it stands."""
    if isinstance(cell.value, datetime.date):
        return cell.value.strftime("%d.%m.%Y")
    if cell.data_type == "n" and cell.value is not None:
        fmt = cell.number_format
        decimals = len(fmt) - 2 if fmt.startswith("0.") else 0
        return f"{decimal.Decimal(repr(cell.value)):.{decimals}f}".replace(".", ",")
    return value(cell.value)


def same(a, b):
    failures = []
    sheets = [openpyxl.load_workbook(path).worksheets[0] for path in (a, b)]
    cells = [{c.coordinate: (shown_text(c), c.border.left.style, c.border.top.style, c.border.right.style,
                             c.border.bottom.style)
              for row in sheet.iter_rows() for c in row} for sheet in sheets]
    if cells[0] != cells[1]:
        differ = sorted(k for k in cells[0].keys() | cells[1].keys() if cells[0].get(k) != cells[1].get(k))
        failures.append(f"{a} and {b} differ in {differ[:8]}")
    merged = [sorted(str(r) for r in sheet.merged_cells.ranges) for sheet in sheets]
    if merged[0] != merged[1]:
        failures.append(f"merged areas {merged}")
    # The site's date in J is a date cell, which does not run on into K: its column is wider.
    widths = [{k: d.width for k, d in sheet.column_dimensions.items() if k != "J"} for sheet in sheets]
    if widths[0] != widths[1]:
        failures.append(f"column widths {widths}")
    return failures


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "vary":
        vary(args[0], args[1], args[2:])
        return 0
    failures = check(args[0], args[1], args[2], args[3:]) if command == "check" else same(args[0], args[1])
    for message in failures:
        print("FAILED:", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
