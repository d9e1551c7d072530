/*
 * Checks the limits on prices, markups, norms, portions and nutrients at each point where a figure
 * enters. Single texts go through the stored-figure functions, which count an excessive value as
 * 0, and through the stricter check for typed input, which returns a refusal. Whole bases made
 * with BaseBuilder then show that an excessive figure can't spoil the calculation and that the
 * report names it. The messages are compared literally, so a change of wording has to be made here
 * too.
 */
#include "catalogue/figure_bounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_tables.h"
#include "base_builder.h"
#include "catalogue/calculation.h"
#include "catalogue/number_text.h"

namespace menu::catalogue {
namespace {

using fixtures::BaseBuilder;
using spreadsheet::Sheet;

TEST(FigureBounds, AFigureBeyondItsBoundIsToldFromAWordAndFromASmallNumber)
{
    struct Case
    {
        Figure figure;
        std::string text;
        bool beyond;
    };
    // The bound itself is allowed and the sign is ignored, so -2000000 is beyond a price's 1 000
    // 000. Exponents too large for a double still count as beyond, while 1e-400, too small for
    // one, does not.
    const std::vector<Case> cases{
        {Figure::price, "1000000", false},
        {Figure::price, "1 000 000", false},  // no number: a word, read as 0
        {Figure::price, "1000000,01", true},
        {Figure::price, "-2000000", true},
        {Figure::price, "1e308", true},
        {Figure::price, "1.7976931348623157e308", true},
        {Figure::price, "1e400", true},  // beyond a double: read as 0, still beyond
        {Figure::price, "-1E+999999999999999999999", true},
        {Figure::price, "1e-400", false},
        {Figure::price, "0,000000", false},
        {Figure::price, "50 руб", false},
        {Figure::price, "", false},
        {Figure::markup, "10000", false},
        {Figure::markup, "10001", true},
        {Figure::norm, "1000", false},
        {Figure::norm, "1000,5", true},
        {Figure::portions, "100000", false},
        {Figure::portions, "1e6", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(beyond_bound(c.figure, c.text), c.beyond) << c.text;
        EXPECT_EQ(figure_refusal(c.figure, c.text).empty(), !c.beyond) << c.text;
        // An excessive figure is read as 0, not cut down to the bound; everything else reads
        // exactly as read_number gives it.
        EXPECT_EQ(read_figure(c.figure, c.text), c.beyond ? 0 : read_number(c.text)) << c.text;
    }
    EXPECT_EQ(figure_refusal(Figure::price, "1e308"), "Цена «1e308» больше допустимой: не больше 1 000 000.");
    // The ending of the adjective follows the gender of the figure's name: "допустимой" for the
    // price, "допустимого" here.
    EXPECT_EQ(figure_refusal(Figure::portions, "1e6"),
              "Кол-во порций «1e6» больше допустимого: не больше 100 000.");
}

TEST(FigureBounds, ATypedFigureIsANumberFromZeroWithinItsBoundAndAMarkupMayBeNegative)
{
    struct Case
    {
        Figure figure;
        std::string text;
        std::string refusal;  // empty: taken
    };
    // The shared tail of the message; each expected text puts the figure's name and the typed text
    // in front of it.
    const std::string not_a_number =
        " — не число: допустимы только цифры с одной запятой или точкой, без букв и пробелов.";
    const std::string negative = " — отрицательное число: допустимы только числа от нуля.";
    // Blanks around a number and an empty text are accepted, a blank inside is not: "1 000" is
    // refused here although a stored "1 000 000" is simply read as a word. The exponent form
    // counts as a number, so "1e308" is refused for its size. A markup may be negative, but its
    // size is still limited: -3 passes, -10001 does not.
    const std::vector<Case> cases{
        {Figure::price, "12,10", ""},
        {Figure::price, "12.10", ""},
        {Figure::price, " 7 ", ""},
        {Figure::price, "", ""},
        {Figure::price, "0", ""},
        {Figure::price, "дорого", "Цена «дорого»" + not_a_number},
        {Figure::price, "1 000", "Цена «1 000»" + not_a_number},
        {Figure::price, "12,1,0", "Цена «12,1,0»" + not_a_number},
        {Figure::price, "50 руб", "Цена «50 руб»" + not_a_number},
        {Figure::price, "-5", "Цена «-5»" + negative},
        {Figure::price, "1e308", "Цена «1e308» больше допустимой: не больше 1 000 000."},
        {Figure::markup, "-3", ""},
        {Figure::markup, "-10001", "Наценка «-10001» больше допустимой: не больше 10 000."},
        {Figure::markup, "много", "Наценка «много»" + not_a_number},
        {Figure::norm, "0,0125", ""},
        {Figure::norm, "-0,05", "Норма «-0,05»" + negative},
        {Figure::portions, "25", ""},
        {Figure::portions, "двадцать", "Кол-во порций «двадцать»" + not_a_number},
        {Figure::calories, "150,5", ""},
        {Figure::calories, "150 ккал", "Калорийность «150 ккал»" + not_a_number},
        {Figure::calories, "200000", "Калорийность «200000» больше допустимой: не больше 100 000."},
        {Figure::proteins, "-1", "Белки «-1»" + negative},
        {Figure::fats, "4,2", ""},
        {Figure::carbohydrates, "20000", "Углеводы «20000» больше допустимого: не больше 10 000."},
    };
    for (const Case& c : cases) EXPECT_EQ(typed_figure_refusal(c.figure, c.text), c.refusal) << c.text;
}

TEST(FigureBounds, TheLeadingPowerOfTenReadsEveryNumberHoweverLarge)
{
    // The expected value is the exponent of the first non-zero digit: 345,6 is 3,456 × 10^2, and
    // 0012.5e-3 is 0,0125, hence -2. Zero and words have no such digit and give nullopt. An
    // exponent too long to hold is capped at 1 000 000 000.
    const std::vector<std::pair<std::string, std::optional<long long>>> cases{
        {"345,6", 2},
        {"0,0012", -3},
        {"1e400", 400},
        {"0012.5e-3", -2},
        {"-7", 0},
        {"0", std::nullopt},
        {",000", std::nullopt},
        {"слово", std::nullopt},
        {"1e99999999999999999999", 1'000'000'000},
    };
    for (const auto& [text, power] : cases) EXPECT_EQ(leading_power_of_ten(text), power) << text;
}

// The figures of the reported road: 1e308 as a price used to give "INF" in the menu table and a
// 309-digit price beside an empty sum. Beyond its bound the price counts as 0 and every stored
// and shown figure stays finite.
TEST(FigureBounds, AHugePriceNeverMakesAFigureThatIsNoNumber)
{
    for (const std::string huge : {"1e308", "1.7976931348623157e308", "1e400"}) {
        SCOPED_TRACE(huge);
        BaseBuilder base;
        // The number returned for the kind is handed to product, and the number of each product is
        // used in the norms of the dishes.
        const int lunch = base.kind("Обед", {"Первое"});
        const int meat = base.product({"Мясо", huge, "10"}, lunch);
        const int salt = base.product({"Соль", "12", "0"}, lunch);
        // The meat's price counts as 0, so its 25 × 0,2 adds nothing and the salt alone makes up
        // the sum.
        base.dish("Обед", "Первое", 5, "Гуляш", "25", true, {{meat, "0,2"}, {salt, "0,01"}});
        // Portions and norm are both beyond their bounds here, so both count as 0. Were they taken
        // as typed, the total would gain 1e6 × 2000 × 12.
        base.dish("Обед", "Первое", 7, "Суп", "1e6", true, {{salt, "2000"}});

        const KindFigures figures = kind_figures(base.book(), "Обед");

        // ASSERT rather than EXPECT, as the next line reads through the optional. A failure leaves
        // the whole test, the remaining prices included.
        ASSERT_TRUE(figures.requisition.has_value());
        EXPECT_EQ(figures.requisition->total, "3,00");  // the salt of the Гуляш alone: 25 × 0,01 × 12
        // Runs after kind_figures so that whatever has been stored by then is looked at as well.
        for (int i = 0; i < base.book().sheets.count(); ++i)
            base.book().sheets.sheet(i)->for_each_stored_cell([&](int col, int row, std::string_view text) {
                // The excessive price stays in its cell exactly as it was entered, so that one
                // text is passed over.
                if (text == huge) return;
                EXPECT_EQ(text.find("INF"), std::string_view::npos) << i << " " << col << "," << row;
                EXPECT_EQ(text.find("NAN"), std::string_view::npos) << i << " " << col << "," << row;
                // Catches a huge number written out in digits. The size is in bytes and a Cyrillic
                // letter takes two in UTF-8, so a name of 20 such letters in this base would fail
                // here.
                EXPECT_LT(text.size(), 40u) << i << " " << col << "," << row << " " << text;
            });

        // Products come first, then the dishes, each with its portions before its norms. "Гуляш"
        // is not named, although it uses the meat with the excessive price.
        const std::vector<std::string> found = figures_beyond_bounds(base.book());
        ASSERT_EQ(found.size(), 3u);
        EXPECT_EQ(found[0],
                  "Цена продукта «Мясо» (вид меню «Обед»): «" + huge + "», а допустимо не больше 1 000 000");
        EXPECT_EQ(found[1], "Кол-во порций блюда «Суп» ((Обед)Первое): «1e6», а допустимо не больше 100 000");
        EXPECT_EQ(found[2],
                  "Норма продукта «Соль» блюда «Суп» ((Обед)Первое): «2000», а допустимо не больше 1 000");
        const std::string report = figures_beyond_bounds_report(base.book(), "base/data.mnx");
        EXPECT_NE(report.find("В базе «base/data.mnx» есть числа больше допустимых"), std::string::npos);
        EXPECT_NE(report.find(found[0]), std::string::npos);
    }
}

// A dish's calories, proteins, fats and carbohydrates are named when they lie beyond their bound
// or below zero, where the check leaves them out of the sums.
TEST(FigureBounds, ADishsNutrientsBelowZeroOrBeyondTheirBoundAreReported)
{
    BaseBuilder base;
    const int lunch = base.kind("Обед", {"Второе"});
    const int meat = base.product({"Мясо", "300", "10"}, lunch);
    base.dish("Обед", "Второе", 5, "Гуляш", "25", true, {{meat, "0,2"}});
    base.dish("Обед", "Второе", 7, "Плов", "25", true, {{meat, "0,1"}});
    Sheet& sheet = base.menu_sheet("Обед", "Второе");
    // Unlike a price or a markup in the tests above, a stored nutrient is reported for being below
    // zero, with "не меньше 0" in place of the upper bound.
    sheet.set_cell_text(5, base::kSlotCaloriesRow, "-150");
    sheet.set_cell_text(5, base::kSlotProteinsRow, "10000");  // the bound itself
    sheet.set_cell_text(7, base::kSlotFatsRow, "1e308");
    sheet.set_cell_text(7, base::kSlotCarbohydratesRow, "н/д");  // no number: the check names it, not this

    const std::vector<std::string> found = figures_beyond_bounds(base.book());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "Калорийность блюда «Гуляш» ((Обед)Второе): «-150», а допустимо не меньше 0",
                         "Жиры блюда «Плов» ((Обед)Второе): «1e308», а допустимо не больше 10 000",
                     }));
    // With a value below zero among the findings the heading speaks of figures outside the limits;
    // in the test above, where all were too large, it says larger than allowed.
    const std::string report = figures_beyond_bounds_report(base.book(), "base/data.mnx");
    EXPECT_NE(report.find("В базе «base/data.mnx» есть числа вне допустимых пределов:"), std::string::npos)
        << report;

    // Judges one stored text by itself. Here "н/д" is called no number, whereas the list for the
    // whole base leaves it out. The message quotes the text as stored, so 1e400 appears unchanged,
    // and a negative markup is no problem.
    const struct
    {
        Figure figure;
        const char* text;
        const char* problem;
    } cases[] = {
        {Figure::calories, "241", ""},
        {Figure::calories, "0", ""},
        {Figure::calories, "100000", ""},
        {Figure::calories, "100000,01", "«100000,01» больше 100 000"},
        {Figure::calories, "-150", "«-150» меньше нуля"},
        {Figure::calories, "1e400", "«1e400» больше 100 000"},
        {Figure::calories, "н/д", "«н/д» не число"},
        {Figure::fats, "1e308", "«1e308» больше 10 000"},
        {Figure::markup, "-20", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(stored_figure_problem(c.figure, c.text), c.problem) << c.text;
}

TEST(FigureBounds, ASoundBaseHasNothingToReport)
{
    BaseBuilder base;
    const int lunch = base.kind("Обед", {"Первое"});
    // Price, markup, portions and norm stand at or just under their limits: 999999,99 against 1
    // 000 000, and -10000, whose size is exactly the markup's bound. If one of the comparisons
    // became strict, this base would be reported.
    const int meat = base.product({"Мясо", "999999,99", "-10000"}, lunch);
    base.dish("Обед", "Первое", 5, "Гуляш", "100000", true, {{meat, "1000"}});
    EXPECT_TRUE(figures_beyond_bounds(base.book()).empty());
    // With no findings the whole report is empty, heading included, so a caller can test for an
    // empty string.
    EXPECT_EQ(figures_beyond_bounds_report(base.book(), "data.mnx"), "");
}

}  // namespace
}  // namespace menu::catalogue
