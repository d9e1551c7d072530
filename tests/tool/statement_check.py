"""menu-tool statement on the three hand-worked days of tests/documents/statement_days.h: the
lines it prints, the two files and nothing else in their folder, the bases left as they were, the
spreadsheet read back by openpyxl (any warning is an error) with the figures worked out by hand,
and the refusals.

usage: statement_check.py MENU_TOOL STATEMENT_SAMPLE WORK_FOLDER
"""
import hashlib
import os
import subprocess
import sys
import warnings

import openpyxl

tool, sample, work = sys.argv[1], sys.argv[2], sys.argv[3]
data = os.path.join(work, "data")
out = os.path.join(work, "out")
home = os.path.join(work, "home")
os.makedirs(home, exist_ok=True)
env = {k: v for k, v in os.environ.items() if k not in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "MENU_EDITOR_HOME")}
env["HOME"] = home

failures = []
checks = 0


def expect(condition, message):
    global checks
    checks += 1
    if not condition:
        failures.append(message)


def run(*args, lock=False):
    command = [tool, "--root", data, *args]
    if lock:
        # The editor holds this lock while it has the data folder open.
        command = ["flock", os.path.join(data, ".menu-editor.lock"), *command]
    return subprocess.run(command, capture_output=True, text=True, env=env)


def snapshot(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            if name == ".menu-editor.lock":
                continue
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return files


subprocess.run([sample, data], check=True, env=env)
before = snapshot(data)
open(os.path.join(data, ".menu-editor.lock"), "w").close()

# While the editor is open, as the accountant would run it.
xlsx = os.path.join(out, "Ведомость сентябрь.xlsx")
html = os.path.join(out, "Ведомость сентябрь.html")
result = run("statement", "01.09.2026", "04.09.2026", "--kind", "Обед", "--out", xlsx, lock=True)
expect(result.returncode == 0, f"exit {result.returncode}; stderr {result.stderr!r}")
expect(result.stdout.splitlines() == [
    "01.09.2026: прочитан, продуктов отпущено: 3",
    "02.09.2026: прочитан, продуктов отпущено: 4",
    "03.09.2026: пропущен, меню на этот день нет",
    "04.09.2026: прочитан, продуктов отпущено: 3",
    xlsx,
    html,
], f"stdout {result.stdout!r}")
expect(sorted(os.listdir(out)) == sorted(["Ведомость сентябрь.xlsx", "Ведомость сентябрь.html"]),
       f"the folder holds {os.listdir(out)}")
expect(snapshot(data) == before, "the data folder changed")

with warnings.catch_warnings():
    warnings.simplefilter("error")
    book = openpyxl.load_workbook(xlsx)
expect(book.sheetnames == ["Ведомость"], f"sheets {book.sheetnames}")
sheet = book.worksheets[0]
expect(sheet.freeze_panes == "D7", f"frozen at {sheet.freeze_panes}")
expect(sheet.page_setup.orientation == "landscape", f"orientation {sheet.page_setup.orientation}")
expect(sheet.sheet_properties.pageSetUpPr.fitToPage, "not fitted to the page")
expect(sheet.page_setup.fitToWidth in (1, "1") and sheet.page_setup.fitToHeight in (0, "0"),
       f"fit {sheet.page_setup.fitToWidth} wide, {sheet.page_setup.fitToHeight} high")
for ref, text in {"A1": "МБОУ «СОШ № 5»", "A2": "Накопительная ведомость отпуска продуктов",
                  "A3": "Вид меню: Обед", "A4": "за период с 01.09.2026 по 04.09.2026"}.items():
    expect(sheet[ref].value == text, f"{ref} holds {sheet[ref].value!r}")

header = [c.value for c in sheet[6]]
expect(header == ["№", "Продукт", "Ед. изм.", "01.09.2026", "02.09.2026", "04.09.2026", "Количество за период",
                  "Сумма, руб."], f"header {header}")
rows = [
    [1, "Молоко", "л", 3.0, 3.75, 1.5, 8.25, 688.88],
    [2, "Крупа овсяная", "кг", None, None, 0.5, 0.5, 30.0],
    [3, "Крупа", "кг", 1.0, 1.25, None, 2.25, 135.0],
    [4, "Сахар", "кг", 0.3, 0.375, 0.15, 0.825, 57.75],
    [5, "Масло", "кг", None, 0.25, None, 0.25, 150.0],
    [None, "Итого, руб.", None, 321.0, 571.88, 168.75, None, 1061.63],
]
for number, expected in enumerate(rows, start=7):
    values = [c.value for c in sheet[number]]
    expect(values == expected, f"row {number}: {values}, expected {expected}")
    for cell in sheet[number][3:]:
        expect(cell.value is None or isinstance(cell.value, (int, float)),
               f"{cell.coordinate} is not a number: {cell.value!r}")
# What the accountant adds up comes to the total, by products and by days.
expect(abs(sum(sheet.cell(row=r, column=8).value for r in range(7, 12)) - 1061.63) < 1e-6, "products' sums")
expect(abs(sum(sheet.cell(row=12, column=c).value for c in range(4, 7)) - 1061.63) < 1e-6, "days' sums")
expect(sheet["E7"].number_format == "0.000", f"quantity format {sheet['E7'].number_format}")
expect(sheet["H7"].number_format == "#,##0.00", f"sum format {sheet['H7'].number_format}")
for row in sheet.iter_rows(min_row=6, max_row=12, max_col=8):
    for cell in row:
        b = cell.border
        expect(all(side.style == "thin" for side in (b.left, b.right, b.top, b.bottom)),
               f"{cell.coordinate} is not ruled")
expect(sheet["D6"].font.b and sheet["B12"].font.b, "the header and the total are not bold")
below = [sheet.cell(row=r, column=1).value or "" for r in range(13, sheet.max_row + 1)]
expect(any("03.09.2026" in text and "без меню" in text for text in below), f"the day without a menu: {below}")
expect(any("переименованный" in text for text in below), f"the note on renamed products: {below}")
signatures = [[c.value for c in row] for row in sheet.iter_rows(min_row=13)]
expect(any(r[0] == "Составил:" and "Орлова О. О." in r for r in signatures), f"«Составил»: {signatures}")
expect(any(r[0] == "Отпустил:" and "Кузнецова К. К." in r for r in signatures), f"«Отпустил»: {signatures}")

with open(html, "rb") as f:
    page = f.read().decode("utf-8")
expect(page.startswith('<!DOCTYPE html>\n<html lang="ru">\n<head>\n<meta charset="utf-8">'), "the page's head")
expect("<title>Накопительная ведомость отпуска продуктов — МБОУ «СОШ № 5» — Обед — 01.09.2026–04.09.2026</title>"
       in page, "the page's title")

# A day whose base cannot be read: the statement names it, the run says so and fails.
damaged = os.path.join(data, "base", "03.09.2026")
os.makedirs(damaged)
with open(os.path.join(damaged, "data.mnx"), "wb") as f:
    f.write(b"not a base")
result = run("statement", "01.09.2026", "04.09.2026", "--kind", "Обед", "--out", xlsx)
expect(result.returncode == 1, f"a damaged day: exit {result.returncode}")
expect(result.stderr.startswith("03.09.2026: база не прочитана, день не вошёл в ведомость: "),
       f"a damaged day: stderr {result.stderr!r}")
with warnings.catch_warnings():
    warnings.simplefilter("error")
    sheet = openpyxl.load_workbook(xlsx).worksheets[0]
expect([c.value for c in sheet[12]][7] == 1061.63, "the damaged day changed the figures")
notes = [sheet.cell(row=r, column=1).value or "" for r in range(13, sheet.max_row + 1)]
expect(any(text.startswith("База дня 03.09.2026 не прочитана") for text in notes), f"notes {notes}")
os.remove(os.path.join(damaged, "data.mnx"))
os.rmdir(damaged)

# Refusals: each says why, exits 1 and writes nothing.
refused = os.path.join(work, "refused")
for args, message in [
    (["04.09.2026", "01.09.2026", "--kind", "Обед"], "Первый день 04.09.2026 позже последнего 01.09.2026"),
    (["01.09.2026", "02.09.2027", "--kind", "Обед"], "в одной ведомости не больше 366"),
    (["01.09.2026", "04.09.2026", "--kind", "Ужин"], "нет ни одного меню вида «Ужин»"),
    (["31.09.2026", "04.10.2026", "--kind", "Обед"], "Неверная дата: 31.09.2026"),
    (["01.09.2026", "--kind", "Обед"], "Нужно: menu-tool statement"),
    (["01.09.2026", "04.09.2026"], "Нужно: menu-tool statement"),
]:
    result = run("statement", *args, "--out", os.path.join(refused, "В.xlsx"))
    expect(result.returncode == 1 and message in result.stderr,
           f"{args}: exit {result.returncode}, stderr {result.stderr!r}")
result = run("statement", "01.09.2026", "04.09.2026", "--kind", "Обед", "--out", os.path.join(refused, "В.txt"))
expect(result.returncode == 1 and "ИМЯ.xlsx" in result.stderr, f"a name without .xlsx: {result.stderr!r}")
left = os.listdir(refused) if os.path.exists(refused) else []
expect(not left, f"a refusal wrote {left}")
expect(snapshot(data) == before, "the data folder changed")

for message in failures:
    print("FAILED:", message)
print(f"{checks - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
