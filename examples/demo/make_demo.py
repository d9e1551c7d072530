#!/usr/bin/env python3
"""Writes examples/demo/base/data.mnx: a small, realistic base of a school canteen (two menu kinds,
their sections, products with prices and mark-ups, dishes with their norms), stored as the program
stores every base: a ZIP of Windows-1251 sheet texts with CR LF line ends."""
import os
import zipfile

PRODUCTS = [  # account, name, unit, price, mark-up
    ("105.1", "Молоко 3,2%", "л", "78,50", "10"),
    ("105.1", "Крупа манная", "кг", "62,00", "10"),
    ("105.1", "Сахар-песок", "кг", "85,40", "10"),
    ("105.1", "Масло сливочное 72,5%", "кг", "780,00", "10"),
    ("105.1", "Какао-порошок", "кг", "950,00", "10"),
    ("105.1", "Хлеб пшеничный", "кг", "96,00", "0"),
    ("105.1", "Хлеб ржаной", "кг", "88,00", "0"),
    ("105.1", "Картофель", "кг", "32,00", "15"),
    ("105.1", "Морковь", "кг", "38,00", "15"),
    ("105.1", "Лук репчатый", "кг", "34,00", "15"),
    ("105.1", "Горох шлифованный", "кг", "70,00", "10"),
    ("105.1", "Филе минтая", "кг", "420,00", "10"),
    ("105.1", "Яйцо куриное", "шт", "11,20", "10"),
    ("105.1", "Мука пшеничная", "кг", "48,00", "10"),
    ("105.1", "Масло подсолнечное", "л", "145,00", "10"),
    ("105.1", "Соль йодированная", "кг", "22,00", "0"),
    ("105.1", "Сухофрукты (смесь)", "кг", "310,00", "10"),
    ("105.1", "Говядина охлаждённая", "кг", "690,00", "10"),
    ("105.1", "Капуста белокочанная", "кг", "30,00", "15"),
    ("105.1", "Свёкла", "кг", "36,00", "15"),
]

# kind -> section -> dishes: name, portions, yield, calories, proteins, fats, carbohydrates, recipe,
# chosen, norms {product index: norm per portion}
MENU = {
    "Завтрак": {
        "Горячее": [
            ("Каша манная молочная", "45", "200", "215", "6,1", "7,2", "31,8", "181", "1",
             {0: "0,150", 1: "0,030", 2: "0,008", 3: "0,005"}),
            ("Омлет натуральный", "30", "150", "245", "13,5", "19,9", "2,6", "210", "0",
             {12: "2", 0: "0,060", 3: "0,005"}),
        ],
        "Напитки": [
            ("Какао с молоком", "45", "200", "145", "3,8", "3,5", "24,4", "382", "1",
             {0: "0,100", 4: "0,004", 2: "0,015"}),
            ("Хлеб пшеничный", "45", "40", "94", "3,0", "0,4", "19,7", "", "1", {5: "0,040"}),
        ],
    },
    "Обед": {
        "Первое": [
            ("Суп картофельный с горохом", "50", "250", "148", "5,5", "4,3", "21,6", "102", "1",
             {7: "0,100", 10: "0,020", 8: "0,010", 9: "0,010", 3: "0,005", 15: "0,002"}),
            ("Борщ с капустой и картофелем", "50", "250", "104", "1,8", "4,9", "12,9", "82", "0",
             {19: "0,050", 18: "0,050", 7: "0,040", 8: "0,010", 9: "0,010", 14: "0,005", 15: "0,002"}),
        ],
        "Второе": [
            ("Котлета рыбная", "50", "90", "172", "12,4", "7,6", "13,0", "234", "1",
             {11: "0,080", 5: "0,015", 9: "0,008", 12: "0,1", 14: "0,005", 15: "0,001"}),
            ("Пюре картофельное", "50", "150", "138", "3,1", "5,4", "20,3", "312", "1",
             {7: "0,170", 0: "0,025", 3: "0,005", 15: "0,001"}),
        ],
        "Напитки": [
            ("Компот из сухофруктов", "50", "200", "110", "0,5", "0,0", "27,0", "349", "1",
             {16: "0,020", 2: "0,015"}),
            ("Хлеб ржаной", "50", "40", "86", "2,6", "0,5", "17,2", "", "1", {6: "0,040"}),
        ],
    },
}

SIGNATURES = ["Пищеблок", "Склад", "Питание обучающихся", "Директор", "Иванова А. П.",
              "Петрова М. С.", "Иванова А. П.", "Кладовщик", "Сидорова Н. В.", "Шеф-повар",
              "Кузнецова О. И.", "Петрова М. С.", "Смирнова Е. А."]


def sheet_text(rows, cols, cells):
    lines = [str(rows), str(cols)]
    for (col, row), text in sorted(cells.items(), key=lambda item: (item[0][1], item[0][0])):
        if text != "":
            lines.append(f"{col},{row}={text}")
    return ("\r\n".join(lines) + "\r\n").encode("cp1251")


def main():
    settings = {(0, 0): str(len(PRODUCTS)), (1, 0): "1", (0, 1): "0504202", (1, 1): "0330501",
                (2, 1): "12345678", (3, 1): "0", (8, 1): "1"}
    requisition = {}
    for p, (account, name, unit, _, _) in enumerate(PRODUCTS):
        requisition[(0, p + 1)], requisition[(1, p + 1)], requisition[(2, p + 1)] = account, name, unit
        requisition[(3, p + 1)] = str(p + 1)
    menus = []
    for k, (kind, sections) in enumerate(MENU.items()):
        settings[(0, k + 2)] = kind
        settings[(0, k + 22)] = kind
        for i, signature in enumerate(SIGNATURES + [kind]):
            settings[(i + 1, k + 22)] = signature
        block = 4 + 5 * k
        requisition[(block, 0)] = kind
        for p, (_, _, _, price, markup) in enumerate(PRODUCTS):
            requisition[(block + 2, p + 1)] = price
            requisition[(block + 4, p + 1)] = markup
        for s, (section, dishes) in enumerate(sections.items()):
            settings[(s + 1, k + 2)] = section
            cells = {}
            for p, product in enumerate(PRODUCTS):
                cells[(1, p + 12)] = product[1]
            for i, (name, portions, out, kcal, prot, fat, carb, recipe, chosen, norms) in enumerate(dishes):
                d = 5 + 2 * i
                for row, value in enumerate([chosen, "0", name, kcal, portions, out, section, recipe,
                                             prot, fat, carb]):
                    cells[(d, row)] = value
                cells[(i, 11)] = name
                for p, norm in norms.items():
                    cells[(d, p + 12)] = norm
            menus.append((f"({kind}){section}", sheet_text(1013, 405, cells)))
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "base")
    os.makedirs(folder, exist_ok=True)
    with zipfile.ZipFile(os.path.join(folder, "data.mnx"), "w", zipfile.ZIP_DEFLATED) as container:
        container.writestr("Настройки.ini", sheet_text(42, 21, settings))
        container.writestr("Требование-накладная.ini", sheet_text(1002, 4 + 5 * len(MENU), requisition))
        for title, text in menus:
            container.writestr(title + ".ini", text)
    with open(os.path.join(os.path.dirname(folder), "organisation.txt"), "w", encoding="utf-8") as out:
        out.write("МБОУ «Средняя общеобразовательная школа № 1»\n")


if __name__ == "__main__":
    main()
