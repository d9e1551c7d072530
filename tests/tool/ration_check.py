"""menu-tool ration on the two hand-worked days of tests/documents/ration_days.h: the lines of
--tsv, the exit status within and outside the allowed deviation and with nothing to check, the
two files read back (openpyxl, any warning an error), a day whose base cannot be read, the
refusals; the bases are only read, while the editor holds the folder.

usage: ration_check.py MENU_TOOL RATION_SAMPLE WORK_FOLDER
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
KIND = "Льготное 7-11 лет"

failures = []
checks = 0


def expect(condition, message):
    global checks
    checks += 1
    if not condition:
        failures.append(message)


def run(*args):
    # The editor holds this lock while it has the data folder open.
    command = ["flock", os.path.join(data, ".menu-editor.lock"), tool, "--root", data, *args]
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
with open(os.path.join(data, "products.txt"), "w", encoding="utf-8") as f:
    f.write("Картофель\tКартофель\t25\nМорковь\tОвощи\t20\n")
open(os.path.join(data, ".menu-editor.lock"), "w").close()
before = snapshot(data)

# The lines worked out by hand: group, norm, the two days, average, deviation, verdict.
result = run("ration", "01.09.2026", "03.09.2026", "--kind", KIND, "--tsv")
expect(result.returncode == 1, f"outside the deviation: exit {result.returncode}; stderr {result.stderr!r}")
lines = result.stdout.splitlines()
expect(len(lines) == 29, f"not a line per group: {lines}")
for line in [
    "Хлеб ржаной\t44,00\t0,00\t0,00\t0,00\t-100,0\tмало",
    "Хлеб пшеничный\t82,50\t82,50\t82,50\t82,50\t0,0\tнорма",
    "Картофель\t102,85\t150,00\t75,00\t112,50\t+9,4\tмного",
    "Овощи\t154,00\t0,00\t40,00\t20,00\t-87,0\tмало",
    "Молоко\t165,00\t200,00\t200,00\t200,00\t+21,2\tмного",
    "Яйцо\t0,55\t1,00\t0,00\t0,50\t-9,1\tмало",
]:
    expect(line in lines, f"missing line {line!r} in {lines}")
expect(lines[0].startswith("Хлеб ржаной\t") and lines[-1].startswith("Соль\t"), f"the order: {lines}")
expect("Продукты без группы: Сырники п/ф" in result.stderr, f"stderr {result.stderr!r}")
expect(not os.path.exists(os.path.join(data, "menu")), "--tsv without --out wrote files")

# Every group within: an allowed deviation of 100 % takes in even the groups with nothing.
nutrition = os.path.join(data, "nutrition.txt")
with open(nutrition, "w", encoding="utf-8") as f:
    f.write("отклонение\t100\n")
result = run("ration", "01.09.2026", "03.09.2026", "--kind", KIND, "--tsv")
expect(result.returncode == 0, f"within: exit {result.returncode}; {result.stdout!r}")
os.remove(nutrition)

# Nothing to check: a kind no day has, a period without a day, an age the set does not cover.
for args, reason in [
    (["01.09.2026", "03.09.2026", "--kind", "Ужин"], "Ни в одном дне периода нет меню вида «Ужин»."),
    (["05.09.2026", "06.09.2026", "--kind", KIND], "Ни в одном дне периода нет меню вида"),
]:
    result = run("ration", *args, "--tsv")
    expect(result.returncode == 2 and reason in result.stderr, f"{args}: exit {result.returncode}, {result.stderr!r}")
with open(nutrition, "w", encoding="utf-8") as f:
    f.write(f"возраст\t{KIND}\t3-7\n")
result = run("ration", "01.09.2026", "03.09.2026", "--kind", KIND)
expect(result.returncode == 2 and "суточного набора нет" in result.stderr, f"3–7: {result.returncode} {result.stderr!r}")
os.remove(nutrition)
expect(not os.path.exists(os.path.join(data, "menu")), "nothing checked wrote files")

# The files in their place of the data folder, without --out.
result = run("ration", "01.09.2026", "03.09.2026", "--kind", KIND)
folder = os.path.join(data, "menu", "Ведомости")
stem = os.path.join(folder, f"Контроль рациона {KIND} 01.09.2026-03.09.2026")
expect(result.returncode == 1, f"files: exit {result.returncode}; {result.stderr!r}")
expect(result.stdout.splitlines()[:3] == ["01.09.2026: прочитан", "02.09.2026: прочитан",
                                          "03.09.2026: пропущен, меню на этот день нет"], f"{result.stdout!r}")
expect(stem + ".xlsx" in result.stdout and stem + ".html" in result.stdout, f"{result.stdout!r}")
expect(sorted(os.listdir(folder)) == sorted([os.path.basename(stem) + ".xlsx", os.path.basename(stem) + ".html"]),
       f"the folder holds {os.listdir(folder)}")

with warnings.catch_warnings():
    warnings.simplefilter("error")
    book = openpyxl.load_workbook(stem + ".xlsx")
sheet = book.worksheets[0]
expect(sheet.freeze_panes == "E9", f"frozen at {sheet.freeze_panes}")
expect(sheet.page_setup.orientation == "landscape", f"orientation {sheet.page_setup.orientation}")
expect(sheet.sheet_properties.pageSetUpPr.fitToPage, "not fitted to the page")
expect(sheet.page_setup.fitToWidth in (1, "1") and sheet.page_setup.fitToHeight in (0, "0"),
       f"fit {sheet.page_setup.fitToWidth} wide, {sheet.page_setup.fitToHeight} high")
for ref, text in {"A2": "Ведомость контроля за рационом питания", "A3": f"Вид меню: {KIND}",
                  "A4": "за период с 01.09.2026 по 03.09.2026",
                  "A5": "Режим питания: завтрак, обед — 55 % суточного набора"}.items():
    expect(sheet[ref].value == text, f"{ref} holds {sheet[ref].value!r}")
header = [c.value for c in sheet[8]]
expect(header == ["№", "Группа продуктов", "Ед. изм.", "Норма нетто на ребёнка", "01.09.2026", "02.09.2026",
                  "В среднем за день", "Отклонение, %", None], f"header {header}")
rows = {values[1]: values for values in ([c.value for c in row] for row in sheet.iter_rows(min_row=9, max_row=37))}
for expected in [
    [6, "Картофель", "г", 102.85, 150, 75, 112.5, 9.4, "!"],
    [2, "Хлеб пшеничный", "г", 82.5, 82.5, 82.5, 82.5, 0, None],
    [15, "Молоко", "мл", 165, 200, 200, 200, 21.2, "!"],
    [22, "Яйцо", "шт", 0.55, 1, 0, 0.5, -9.1, "!"],
]:
    expect(rows.get(expected[1]) == expected, f"row {rows.get(expected[1])}, expected {expected}")
for row in sheet.iter_rows(min_row=9, max_row=37, min_col=4, max_col=8):
    for cell in row:
        expect(isinstance(cell.value, (int, float)), f"{cell.coordinate} is not a number: {cell.value!r}")
expect(sheet["H15"].font.color is not None and sheet["H15"].font.color.rgb.endswith("FF0000"),
       f"the deviation outside is not red: {sheet['H15'].font.color}")
below = [sheet.cell(row=r, column=1).value or "" for r in range(38, sheet.max_row + 1)]
expect("Продукты без группы: Сырники п/ф." in below, f"below the table: {below}")
expect(any("03.09.2026" in text and "без меню" in text for text in below), f"the day without a menu: {below}")
expect(any(text == "Медицинский работник" for text in below), f"signatures: {below}")
cells = [[c.value for c in row] for row in sheet.iter_rows(min_row=38)]
expect(any(r[0] == "Медицинский работник" and "Иванова И. И." in r for r in cells), f"the nurse: {cells}")
expect(any(r[1] == "Энергетическая ценность, ккал" and r[3] == 600 for r in cells), f"energy: {cells}")

with open(stem + ".html", "rb") as f:
    page = f.read().decode("utf-8")
expect(page.startswith('<!DOCTYPE html>\n<html lang="ru">\n<head>\n<meta charset="utf-8">'), "the page's head")
expect('<td class="number outside">+21,2 !</td>' in page, "the page does not mark the milk")
expect("Продукты без группы: Сырники п/ф." in page, "the page does not name the products in no group")

# A day whose base cannot be read: named under the table and on the error stream, exit 1.
damaged = os.path.join(data, "base", "03.09.2026")
os.makedirs(damaged)
with open(os.path.join(damaged, "data.mnx"), "wb") as f:
    f.write(b"not a base")
with open(nutrition, "w", encoding="utf-8") as f:
    f.write("отклонение\t100\n")
xlsx = os.path.join(out, "Рацион.xlsx")
result = run("ration", "01.09.2026", "03.09.2026", "--kind", KIND, "--out", xlsx)
expect(result.returncode == 1, f"a damaged day: exit {result.returncode}")
expect(result.stderr.startswith("03.09.2026: база не прочитана, день не вошёл в ведомость: "),
       f"a damaged day: stderr {result.stderr!r}")
with warnings.catch_warnings():
    warnings.simplefilter("error")
    sheet = openpyxl.load_workbook(xlsx).worksheets[0]
notes = [sheet.cell(row=r, column=1).value or "" for r in range(38, sheet.max_row + 1)]
expect(any(text.startswith("База дня 03.09.2026 не прочитана") for text in notes), f"notes {notes}")
expect(os.path.exists(os.path.join(out, "Рацион.html")), "no page beside the --out spreadsheet")
os.remove(os.path.join(damaged, "data.mnx"))
os.rmdir(damaged)
os.remove(nutrition)

# Refusals: each says why, exits 2 and writes nothing.
refused = os.path.join(work, "refused")
for args, message in [
    (["03.09.2026", "01.09.2026", "--kind", KIND], "Первый день 03.09.2026 позже последнего 01.09.2026"),
    (["01.09.2026", "02.10.2026", "--kind", KIND], "не больше 31"),
    (["31.09.2026", "04.10.2026", "--kind", KIND], "Неверная дата: 31.09.2026"),
    (["01.09.2026", "--kind", KIND], "Нужно: menu-tool ration"),
    (["01.09.2026", "03.09.2026"], "Нужно: menu-tool ration"),
]:
    result = run("ration", *args, "--out", os.path.join(refused, "Р.xlsx"))
    expect(result.returncode == 2 and message in result.stderr,
           f"{args}: exit {result.returncode}, stderr {result.stderr!r}")
with open(os.path.join(data, "products.txt"), "a", encoding="utf-8") as f:
    f.write("Молоко 3,2%\tМолочка\t0\n")
result = run("ration", "01.09.2026", "03.09.2026", "--kind", KIND, "--tsv")
expect("строка 3 «Молоко 3,2% | Молочка | 0»: группы «Молочка» нет в суточном наборе" in result.stderr,
       f"a line not taken: {result.stderr!r}")
left = os.listdir(refused) if os.path.exists(refused) else []
expect(not left, f"a refusal wrote {left}")
after = {k: v for k, v in snapshot(data).items() if not k.startswith("menu") and k != "products.txt"}
expect(after == {k: v for k, v in before.items() if k != "products.txt"}, "the bases changed")

for message in failures:
    print("FAILED:", message)
print(f"{checks - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
