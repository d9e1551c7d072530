#include "documents/calculation_card.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "base/base_tables.h"
#include "base/cp1251.h"

namespace menu::documents {
namespace {

std::string golden(const std::string& name)
{
    std::ifstream in(std::string(MENU_TEST_DATA) + "/cards/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the bytes beside the build when they differ, so a changed card can be looked at.
void expect_golden(const std::string& bytes, const std::string& name)
{
    const std::string expected = golden(name);
    EXPECT_EQ(bytes, expected) << name;
    if (bytes != expected) std::ofstream(name + ".actual", std::ios::binary) << bytes;
}

// A menu sheet with four products and their marked-up prices (column 2) and positions, by hand:
// the cards read these cells as a calculation leaves them.
struct Menu
{
    Menu()
    {
        Sheet& menu = base::append_sheet(*book, "(Обед)Первое", base::kMenuRows, base::kMenuCols);
        const char* products[][3] = {
            {"0", "Мясо & кости", "55,555"},  // a marked-up price that rounds at the third decimal
            {"1", "Морковь", "100"},
            {"2", "Соль", ""},  // no price: never on a card
            {"3", "Лук", "20"},
        };
        for (int p = 0; p < 4; ++p) {
            const int row = base::kFirstProductRow + p;
            menu.set_cell_text(base::kMenuPositionCol, row, products[p][0]);
            menu.set_cell_text(base::kMenuNameCol, row, products[p][1]);
            menu.set_cell_text(base::kMenuPriceCol, row, products[p][2]);
        }
    }
    Sheet& sheet() { return *book->sheets.sheet(base::kFirstMenuSheet); }
    void dish(int d, const char* name, const char* price, const char* portions, const char* recipe,
              std::initializer_list<std::pair<int, const char*>> norms)
    {
        sheet().set_cell_text(d, base::kSlotPriceRow, price);
        sheet().set_cell_text(d, base::kSlotNameRow, name);
        sheet().set_cell_text(d, base::kSlotPortionsRow, portions);
        sheet().set_cell_text(d, base::kSlotRecipeRow, recipe);
        for (const auto& [p, norm] : norms) sheet().set_cell_text(d, base::kFirstProductRow + p, norm);
    }
    std::unique_ptr<spreadsheet::Workbook> book = base::new_base_book();
};

CardSource source()
{
    CardSource s;
    s.organisation = "МБОУ «Школа № 5»";
    s.okud = "0330501";
    s.okpo = "12345678";
    for (int n = 1; n <= 14; ++n)
        s.signatures[static_cast<std::size_t>(n - 1)] = "Подпись " + std::to_string(n);
    s.signatures[0] = "Столовая";
    s.signatures[11] = "Иванова И.И. ✓";  // a mark Windows-1251 lacks: written as "?"
    s.date = "15.09.2026";
    s.document_number = "1509202690503";
    s.product_count = 4;
    return s;
}

TEST(CalculationCard, HeadIsTheCardsOwn)
{
    EXPECT_EQ(kCardHead.size(), 1292u);
    EXPECT_TRUE(kCardHead.starts_with("<!DOCTYPE html>\r\n<html>\r\n"));
    EXPECT_TRUE(kCardHead.ends_with("</style>\r\n</head>\r\n<body>\r\n"));
    EXPECT_NE(kCardHead.find("#tip3 {text-align: center;}\r\n"), std::string_view::npos);
    EXPECT_NE(kCardHead.find("font-weight: normal;}\r\ntable.tip3"), std::string_view::npos);
    EXPECT_EQ(kCardHead.find("tip10"), std::string_view::npos);
}

TEST(CalculationCard, DishWithProducts)
{
    Menu menu;
    // Мясо: norm 0,0125 with a price that rounds; Морковь: norm 0 (skipped); Соль: no price
    // (skipped); Лук: 0,123456789 keeps eight decimals.
    menu.dish(7, "Суп <домашний>", "3,1415", "25", "№ 102",
              {{0, "0,0125"}, {1, "0"}, {2, "0,01"}, {3, "0,123456789"}});
    const std::string bytes = card_bytes(menu.sheet(), 7, source());
    expect_golden(bytes, "dish_with_products.html");
    EXPECT_TRUE(bytes.starts_with(base::utf8_to_cp1251(kCardHead)));
    EXPECT_TRUE(bytes.ends_with("</body>\r\n</html>\r\n\r\n"));
}

TEST(CalculationCard, DishWithoutProductLinesAndAZeroPrice)
{
    Menu menu;
    CardSource s = source();
    s.okpo.clear();
    s.signatures = {};
    menu.dish(5, "Чай", "0", "30", "", {{1, "0"}, {2, "0,02"}});
    const std::string text = card_body(menu.sheet(), 5, s);
    // The line of the column numbers runs straight into the tail; the yield and the cost are empty
    // and the sale price is a formatted zero.
    EXPECT_NE(
        text.find(
            "<td>6</td></tr><tr>\r\n<td colspan=\"3\">Общая стоимость сырьевого набора на 30 блюд</td>\r\n"
            "<td>X</td><td>X</td>\r\n<td></td></tr>\r\n"),
        std::string::npos);
    EXPECT_NE(text.find("<td colspan=\"3\">0,00</td></tr>\r\n"), std::string::npos);
    EXPECT_NE(
        text.find("Выход одного блюда в готовом виде, кг </td>\r\n<td colspan=\"3\"></td></tr></table>\r\n"),
        std::string::npos);
    expect_golden(card_bytes(menu.sheet(), 5, s), "dish_without_products.html");
}

// The yield line shows the dish's own yield in kilograms; the norms, which add litres and pieces
// to kilograms, stand in only when the dish has no yield that is a number.
TEST(CalculationCard, YieldIsTheDishsOwnWhenItHasOne)
{
    struct Case
    {
        const char* yield;
        const char* shown;
    };
    const Case cases[] = {
        {"150", "0,150"},                   // 150 g of purée, whatever the norms add up to
        {"200,5", "0,201"}, {"", "0,143"},  // no yield: the sum of the norms 0,0125 + 0,01 + 0,12…
        {"150/5", "0,143"},                 // not a number
        {"0", "0,143"},
    };
    for (const Case& c : cases) {
        Menu menu;
        menu.dish(7, "Пюре", "12", "25", "", {{0, "0,0125"}, {3, "0,130"}});
        menu.sheet().set_cell_text(7, base::kSlotYieldRow, c.yield);
        const std::string text = card_body(menu.sheet(), 7, source());
        EXPECT_NE(text.find(std::string("Выход одного блюда в готовом виде, кг </td>\r\n<td colspan=\"3\">") +
                            c.shown + "</td></tr></table>\r\n"),
                  std::string::npos)
            << '"' << c.yield << '"';
    }
}

TEST(CalculationCard, CodeCellCarriesTheOkpoLevelWithItsLabel)
{
    Menu menu;
    menu.dish(5, "Каша", "10", "1", "215", {{0, "0,1"}});
    EXPECT_NE(card_body(menu.sheet(), 5, source())
                  .find("<td>Код<br>0330501<br>12345678<br><br><br>215<br><br></td></tr>\r\n"),
              std::string::npos);
}

TEST(CalculationCard, DocumentNumberDropsDotsAndColonsOnly)
{
    EXPECT_EQ(strip_dots_and_colons("15.09.2026"
                                    "9:05:03"),
              "1509202690503");
    EXPECT_EQ(strip_dots_and_colons("15/09/2026 09:05"), "15/09/2026 0905");
    EXPECT_EQ(strip_dots_and_colons(""), "");
}

TEST(CalculationCard, FileNameDropsTheCharactersNoFileNameMayHold)
{
    struct Case
    {
        const char* dish;
        const char* file;
    };
    const Case cases[] = {
        {"Чай/сахар", "Чайсахар.html"},
        {"Салат «Весна»", "Салат Весна».html"},
        {"A<b>:c|d?e*f\"g\\h", "Abcdefgh.html"},
        {"../../etc/passwd", "....etcpasswd.html"},
        {"Суп\tдня\r\n", "Супдня.html"},
        {"Кофе\x7f\xc2\x85!", "Кофе!.html"},
        {"Борщ", "Борщ.html"},
    };
    for (const auto& c : cases) EXPECT_EQ(card_file_name(c.dish), c.file) << c.dish;
}

// Two dishes never share a card: names that lose different characters, or differ only past the
// cut of a long name, get a number; names that fit and meet no other stay as they were.
TEST(CalculationCard, DistinctDishesGetDistinctFileNamesThatFitBesideTheirTemporaryNames)
{
    std::string letters;
    for (int i = 0; i < 128; ++i) letters += "Щ";  // 256 bytes
    const std::vector<std::string> dishes{
        "Каша «Геркулес» молочная",
        "Каша \"Геркулес» молочная",
        "Борщ",
        "Каша Геркулес» молочная (2)",
        "Каша Геркулес» молочная",
        letters + " с мясом",
        letters + " с рыбой",
        "Щи",
    };
    const std::vector<std::string> names = card_file_names(dishes);
    ASSERT_EQ(names.size(), dishes.size());
    EXPECT_EQ(names[0], "Каша Геркулес» молочная.html");
    EXPECT_EQ(names[1], "Каша Геркулес» молочная (2).html");
    EXPECT_EQ(names[2], "Борщ.html");
    EXPECT_EQ(names[3], "Каша Геркулес» молочная (2) (2).html");
    EXPECT_EQ(names[4], "Каша Геркулес» молочная (3).html");
    EXPECT_EQ(names[7], "Щи.html");
    // The long ones: cut at a whole letter, so the name and ".<name>.tmp-XXXXXXXX" fit 255 bytes.
    EXPECT_EQ(names[5], std::string(letters.substr(0, 236)) + ".html");
    EXPECT_EQ(names[6], std::string(letters.substr(0, 232)) + " (2).html");
    for (const std::string& name : names) {
        EXPECT_LE(name.size() + 14, 255u) << name;
        EXPECT_EQ(base::cp1251_to_utf8(base::utf8_to_cp1251(name)), name) << "a letter was cut in two";
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Alone, a name keeps the plain form of card_file_name.
    EXPECT_EQ(card_file_names({"Салат «Весна»"}), (std::vector<std::string>{"Салат Весна».html"}));
}

}  // namespace
}  // namespace menu::documents
