/*
 * Checks the statement of products issued over a period, from reading one day's base to the
 * finished page and workbook. Days come either from the worked bases of statement_days.h or are
 * written out inline; read_statement_day turns a base into a StatementDay, build_period_statement
 * merges the days by product name, and the notes, the page and the workbook are made from the
 * result. Quantities travel as whole thousandths and money as whole kopecks, so sums are compared
 * exactly and become text only at the end. The page writes a decimal comma, the workbook cells a
 * decimal point.
 */
#include "documents/period_statement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_tables.h"
#include "catalogue/calculation.h"
#include "documents/statement_forms.h"
#include "statement_days.h"

namespace menu::documents {
namespace {

using testing::kStatementDays;
using testing::kStatementKind;
using testing::statement_day;

// The three days read as the statement reads them, the day without a base left out.
PeriodStatement hand_worked_statement()
{
    std::vector<StatementDay> days;
    for (const char* date : kStatementDays) {
        auto base = statement_day(date);
        auto day = read_statement_day(base.book(), date, kStatementKind);
        // A gtest ASSERT cannot stand in a function that returns a value, so a failed read is only
        // recorded here. The check below then skips the day instead of dereferencing an empty
        // optional.
        EXPECT_TRUE(day) << date;
        if (day) days.push_back(std::move(*day));
    }
    // The period has four dates but only three days with figures. The fourth is passed as an
    // omitted day, so it can be named in the notes and gets no column.
    return build_period_statement(kStatementKind, "01.09.2026", "04.09.2026", days,
                                  {{testing::kDayWithoutBase, OmittedDay::Reason::no_base, {}}});
}

// One product line in printed form, so that comparing it checks the stored figure and its
// formatting together. An empty quantity means the product was not issued that day, while its
// place in the list is still kept.
struct ExpectedRow
{
    const char* name;
    const char* unit;
    std::vector<std::string> quantities;  // as printed, one per day
    const char* total;
    const char* sum;
};

// The expected figures close both ways: the rows 688,88 + 30,00 + 135,00 + 57,75 + 150,00 and the
// days 321,00 + 571,88 + 168,75 both make 1061,63. Anyone changing the worked days must keep the
// two sums equal.
TEST(PeriodStatement, HoldsTheHandWorkedFiguresOfThreeDays)
{
    const PeriodStatement statement = hand_worked_statement();

    EXPECT_EQ(statement.columns, (std::vector<std::string>{"01.09.2026", "02.09.2026", "04.09.2026"}));
    // The renamed product stands beside its old name; butter, issued on one day, after sugar, as
    // the requisition of that day lists them.
    const ExpectedRow expected[] = {
        {"Молоко", "л", {"3,000", "3,750", "1,500"}, "8,250", "688,88"},
        {"Крупа овсяная", "кг", {"", "", "0,500"}, "0,500", "30,00"},
        {"Крупа", "кг", {"1,000", "1,250", ""}, "2,250", "135,00"},
        {"Сахар", "кг", {"0,300", "0,375", "0,150"}, "0,825", "57,75"},
        {"Масло", "кг", {"", "0,250", ""}, "0,250", "150,00"},
    };
    // Stops the test on a wrong count, because the loop below indexes the statement's rows by the
    // position of the expected ones.
    ASSERT_EQ(statement.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const StatementRow& row = statement.rows[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(row.name, expected[i].name);
        EXPECT_EQ(row.unit, expected[i].unit);
        EXPECT_FALSE(row.mixed_units);
        std::vector<std::string> quantities;
        for (const Thousandths q : row.quantities) quantities.push_back(quantity_text(q));
        EXPECT_EQ(quantities, expected[i].quantities);
        EXPECT_EQ(quantity_text(row.total_quantity), expected[i].total);
        EXPECT_EQ(money_text(row.sum), expected[i].sum);
    }
    std::vector<std::string> day_sums;
    for (const Kopecks sum : statement.day_sums) day_sums.push_back(money_text(sum));
    EXPECT_EQ(day_sums, (std::vector<std::string>{"321,00", "571,88", "168,75"}));
    EXPECT_EQ(money_text(statement.total_sum), "1061,63");
    ASSERT_EQ(statement.omitted.size(), 1u);
    EXPECT_EQ(statement.omitted[0].date, "03.09.2026");
    // Signatures are numbered from 1 but stored from 0, hence index 8 for signature 9.
    EXPECT_EQ(statement.signatures[8], testing::kStorekeeper);  // signature 9
}

// Ties the statement to the printed requisition: the same day is read from a copy and recomputed
// in the original, then the two are compared. The copy has to be taken before the recomputation,
// or the stale figures would already be gone from it.
TEST(PeriodStatement, ADayIsTheRequisitionThatPrintingWouldMake)
{
    auto base = statement_day("01.09.2026");
    // The statement reads a copy of the day's base, as a day is read from its file.
    const auto read = spreadsheet::copy_of(base.book());
    const auto day = read_statement_day(*read, "01.09.2026", kStatementKind);
    ASSERT_TRUE(day);
    ASSERT_EQ(day->products.size(), 3u);
    EXPECT_EQ(day->products[0].name, "Молоко");
    EXPECT_EQ(day->products[0].unit, "л");

    // Printing recomputes the kind; its requisition then holds what the statement took, not the
    // stale 999 of milk, and the sum is without the mark-up. The breakfast's milk is not the lunch's.
    const int block = base::find_kind_block(base.book(), kStatementKind);
    // Called for what it writes into the book; the requisition is read from the cells afterwards.
    catalogue::kind_figures(base.book(), kStatementKind);
    // The copy has been through read_statement_day and the original through kind_figures, and both
    // must end with the same cells. Reading a day may therefore write to the book it is given.
    EXPECT_EQ(fixtures::cells_of(*read), fixtures::cells_of(base.book()));
    const Sheet& requisition = *base.book().sheets.sheet(base::kRequisitionSheet);
    // The index counts issued products on one side and requisition rows on the other. They agree
    // only while every product ahead of the last issued one is itself issued on this day.
    for (std::size_t i = 0; i < day->products.size(); ++i) {
        const int row = base::requisition_row(static_cast<int>(i));
        EXPECT_EQ(requisition.cell_text(base::kProductNameCol, row), day->products[i].name);
        EXPECT_EQ(requisition.cell_text(block + base::kBlockIssued, row),
                  quantity_text(day->products[i].quantity));
        EXPECT_EQ(requisition.cell_text(block + base::kBlockSum, row), money_text(day->products[i].sum));
    }
    EXPECT_EQ(day->products[0].quantity, 3000);
    // 3,000 l of milk at 80,00 is 240,00, held as 24000 kopecks.
    EXPECT_EQ(day->products[0].sum, 24000);
}

// Three ways for a day to lack the kind, each giving an empty optional rather than a day of zeros:
// an unknown name, an empty name and a missing block. Removing the block alters the base, so that
// case comes last.
TEST(PeriodStatement, ABaseWithoutTheKindGivesNoDay)
{
    auto base = statement_day("01.09.2026");
    EXPECT_FALSE(read_statement_day(base.book(), "01.09.2026", "Ужин"));
    EXPECT_FALSE(read_statement_day(base.book(), "01.09.2026", ""));
    // A kind named in the settings but without its block in the requisition has no figures.
    base::remove_kind_block(base.book(), base::find_kind_block(base.book(), kStatementKind));
    EXPECT_FALSE(read_statement_day(base.book(), "01.09.2026", kStatementKind));
}

// The name alone decides the row; position and unit do not. Rows keep the order of the first day,
// Хлеб before Соль, although the second day lists them the other way round, and the newcomer Яйцо
// goes ahead of both because it heads its own list.
TEST(PeriodStatement, ProductsOfOneNameAreOneRowWhateverTheirPlaceAndUnits)
{
    const auto product = [](const char* name, const char* unit, Thousandths q, Kopecks sum) {
        return IssuedProduct{name, unit, q, sum};
    };
    const std::vector<StatementDay> days = {
        {"01.09.2026", {product("Хлеб", "кг", 1000, 4000), product("Соль", "кг", 10, 12)}, {}},
        // Sorted since: the same products in another order, bread weighed in pieces now, and a
        // new product first on the list.
        {"02.09.2026",
         {product("Яйцо", "шт", 20000, 20000), product("Соль", "кг", 20, 24),
          product("Хлеб", "шт", 3000, 9000)},
         {}},
        // Two lines of one name on one requisition add up.
        {"03.09.2026", {product("Соль", "кг", 5, 6), product("Соль", "кг", 5, 6)}, {}},
    };
    const PeriodStatement statement = build_period_statement("Обед", "01.09.2026", "03.09.2026", days, {});
    ASSERT_EQ(statement.rows.size(), 3u);
    EXPECT_EQ(statement.rows[0].name, "Яйцо");
    EXPECT_EQ(statement.rows[1].name, "Хлеб");
    // Differing units are joined in the order they were met, and the flag marks the row, since its
    // total of 1000 + 3000 = 4000 adds kilograms to pieces.
    EXPECT_EQ(statement.rows[1].unit, "кг, шт");
    EXPECT_TRUE(statement.rows[1].mixed_units);
    EXPECT_EQ(statement.rows[1].total_quantity, 4000);
    EXPECT_EQ(statement.rows[2].name, "Соль");
    // The third day has two lines of 5 under one name, which make a single 10; the sum is 12 + 24
    // + 6 + 6 = 48.
    EXPECT_EQ(statement.rows[2].quantities, (std::vector<Thousandths>{10, 20, 10}));
    EXPECT_EQ(statement.rows[2].sum, 48);
    // Day sums cover every product of the day: 4000 + 12 = 4012, then 20000 + 24 + 9000 = 29024,
    // then 12, together 33048.
    EXPECT_EQ(statement.day_sums, (std::vector<Kopecks>{4012, 29024, 12}));
    EXPECT_EQ(statement.total_sum, 33048);
}

// One integer is read with three decimals as a quantity and with two as money. Zero differs: a
// quantity prints as nothing, money as 0,00. Small values need leading zeros (1 gives 0,001), and
// the minus sign stands once, before the whole part.
TEST(PeriodStatement, FiguresAreWrittenWithADecimalComma)
{
    const struct
    {
        std::int64_t value;
        const char* quantity;
        const char* money;
    } cases[] = {
        {0, "", "0,00"},
        {1, "0,001", "0,01"},
        {999, "0,999", "9,99"},
        {1000, "1,000", "10,00"},
        {123456789, "123456,789", "1234567,89"},
        {-1505, "-1,505", "-15,05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quantity_text(c.value), c.quantity) << c.value;
        EXPECT_EQ(money_text(c.value), c.money) << c.value;
    }
    // The separator is a parameter because the workbook's number cells need a point where the
    // printed text has a comma.
    EXPECT_EQ(fixed_point_text(-1505, 2, '.'), "-15.05");
}

TEST(StatementNotes, NameTheDaysLeftOutAsRunsAndSayHowProductsAreMatched)
{
    PeriodStatement statement;
    statement.kind = "Обед";
    using Reason = OmittedDay::Reason;
    // The dates probe the folding into runs: four days crossing the end of a month, a pair, a
    // single day, and days left out for other reasons in between.
    statement.omitted = {
        {"29.08.2026", Reason::no_base, {}}, {"30.08.2026", Reason::no_base, {}},
        {"31.08.2026", Reason::no_base, {}}, {"01.09.2026", Reason::no_base, {}},
        {"03.09.2026", Reason::no_kind, {}}, {"05.09.2026", Reason::no_base, {}},
        {"06.09.2026", Reason::no_base, {}}, {"08.09.2026", Reason::unreadable, "база повреждена"},
        {"10.09.2026", Reason::no_base, {}},
    };
    const std::vector<std::string> notes = statement_notes(statement);
    // One note for all days without a base, one for days without the kind, one for the unreadable
    // day with its cause, and two on matching and prices.
    ASSERT_EQ(notes.size(), 5u);
    // The four days from 29.08 to 01.09 fold into a range, so 31.08 and 01.09 count as neighbours.
    // The pair 05.09 and 06.09 stays written out.
    EXPECT_EQ(notes[0],
              "Дни без меню (базы дня нет), в ведомость не вошли: 29.08.2026–01.09.2026, "
              "05.09.2026, 06.09.2026, 10.09.2026.");
    EXPECT_EQ(notes[1], "В базе дня нет вида меню «Обед», в ведомость не вошли: 03.09.2026.");
    EXPECT_EQ(notes[2], "База дня 08.09.2026 не прочитана, день в ведомость не вошёл: база повреждена");
    EXPECT_NE(notes[3].find("переименованный в течение периода, показан двумя строками"), std::string::npos);
    EXPECT_NE(notes[4].find("цена дня без наценки"), std::string::npos);
}

TEST(StatementForms, ThePageIsUtf8WithTheOrganisationKindPeriodAndSignatures)
{
    PeriodStatement statement = hand_worked_statement();
    // Changed after the build, so the characters <, > and & reach the page through the statement
    // itself and must come out escaped.
    statement.rows[0].name = "Молоко <пастер.> & сливки";
    DocumentSettings settings;
    settings.organisation = "МБОУ «СОШ № 5»";
    const std::string html = statement_html(statement, settings);

    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"));
    EXPECT_NE(html.find("<title>Накопительная ведомость отпуска продуктов — МБОУ «СОШ № 5» — Обед — "
                        "01.09.2026–04.09.2026</title>"),
              std::string::npos);
    EXPECT_NE(html.find("за период с 01.09.2026 по 04.09.2026"), std::string::npos);
    EXPECT_NE(html.find("<td>Молоко &lt;пастер.&gt; &amp; сливки</td>"), std::string::npos);
    EXPECT_NE(
        html.find(
            "<td class=\"number\">3,000</td><td class=\"number\">3,750</td><td class=\"number\">1,500</td>"
            "<td class=\"number\">8,250</td><td class=\"number\">688,88</td>"),
        std::string::npos);
    // The empty cell is the total quantity column: litres and kilograms have no common sum, so the
    // totals line gives money only.
    EXPECT_NE(html.find("<td class=\"number\">321,00</td><td class=\"number\">571,88</td>"
                        "<td class=\"number\">168,75</td><td></td><td class=\"number\">1061,63</td>"),
              std::string::npos);
    // The wbr tag lets a narrow column break the date before the year.
    EXPECT_NE(html.find("<th>02.09.<wbr>2026</th>"), std::string::npos);
    // This date is neither an end of the period nor a column, so finding it shows that the note on
    // omitted days is on the page.
    EXPECT_NE(html.find("03.09.2026"), std::string::npos);
    EXPECT_NE(
        html.find(
            "<tr><td>Составил:</td><td>Калькулятор</td><td class=\"line\"></td><td>Орлова О. О.</td></tr>"),
        std::string::npos);
    EXPECT_NE(
        html.find(
            "<tr><td>Отпустил:</td><td>Кладовщик</td><td class=\"line\"></td><td>Кузнецова К. К.</td></tr>"),
        std::string::npos);
    EXPECT_NE(
        html.find("<tr><td>Получил:</td><td>Повар</td><td class=\"line\"></td><td>Смирнова А. А.</td></tr>"),
        std::string::npos);
    EXPECT_TRUE(html.ends_with("</body>\n</html>\n"));
}

// Counts the places `what` stands in `text`.
std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    // The search goes on after the whole match, so overlapping matches count once. The sought text
    // must not be empty: the step would be zero and the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// Twenty-five days split into parts of 10, 10 and 5. Day d issues d kg for d × 40,00, so each
// column can be told from the others.
TEST(StatementForms, AMonthComesOnThePageInPartsOfTenDaysThatFitASheetAcross)
{
    std::vector<StatementDay> days;
    for (int d = 1; d <= 25; ++d) {
        const std::string date = (d < 10 ? "0" : "") + std::to_string(d) + ".09.2026";
        days.push_back({date, {{"Хлеб", "кг", 1000 * d, 4000 * d}}, {}});
    }
    const PeriodStatement statement = build_period_statement("Обед", "01.09.2026", "25.09.2026", days, {});
    const std::string html = statement_html(statement, {});

    EXPECT_EQ(occurrences(html, "<table class=\"statement\">"), 3u);
    EXPECT_NE(html.find("Часть 1 из 3: дни с 01.09.2026 по 10.09.2026"), std::string::npos);
    EXPECT_NE(html.find("Часть 2 из 3: дни с 11.09.2026 по 20.09.2026"), std::string::npos);
    EXPECT_NE(html.find("Часть 3 из 3: дни с 21.09.2026 по 25.09.2026"), std::string::npos);
    EXPECT_EQ(occurrences(html, "<td>Хлеб</td>"), 3u);
    // Each part repeats three fixed headings (number, product, unit), the 25 dates appear once
    // each, and the last part adds the period's quantity and sum: 9 + 25 + 2 = 36.
    EXPECT_EQ(occurrences(html, "<th>"), 3u * 3u + 25u + 2u);
    // The period's figures once, at the end of the last part: 1 + 2 + … + 25 = 325 kg at 40,00.
    EXPECT_EQ(occurrences(html, "Количество за период"), 1u);
    EXPECT_NE(html.find("<td class=\"number\">25,000</td><td class=\"number\">325,000</td>"
                        "<td class=\"number\">13000,00</td></tr>"),
              std::string::npos);
    // The totals line of the last part ends with the 25th day, 25 × 40,00 = 1000,00, then the
    // empty quantity cell and the period's sum.
    EXPECT_NE(html.find("<td class=\"number\">1000,00</td><td></td><td class=\"number\">13000,00</td></tr>"),
              std::string::npos);
    // Three days stay one table.
    EXPECT_EQ(occurrences(statement_html(hand_worked_statement(), {}), "<table class=\"statement\">"), 1u);
}

// Cells are addressed by column, then row, both from 0. Row 5 is the header, the five products
// take rows 6 to 10 and the totals row 11; the three days take columns 3 to 5, quantity and sum
// columns 6 and 7.
TEST(StatementForms, TheSpreadsheetHoldsNumbersAsNumbersUnderAFrozenHeader)
{
    const PeriodStatement statement = hand_worked_statement();
    DocumentSettings settings;
    settings.organisation = "МБОУ «СОШ № 5»";
    const auto book = statement_book(statement, settings);
    // The sheet is a reference into the book, so the book stays in a local for the whole test.
    const Sheet& sheet = *book->sheets.sheet(0);

    EXPECT_EQ(sheet.cell_text(0, 0), "МБОУ «СОШ № 5»");
    EXPECT_EQ(sheet.cell_text(3, 5), "01.09.2026");
    EXPECT_EQ(sheet.cell_text(6, 5), "Количество за период");
    // Молоко in row 7: the quantity of 02.09 and the sum, as numbers with a decimal point.
    EXPECT_EQ(sheet.cell_text(1, 6), "Молоко");
    EXPECT_EQ(sheet.cell_text(4, 6), "3.750");
    EXPECT_EQ(sheet.cell_format(4, 6).cell_type, spreadsheet::CellType::number);
    EXPECT_EQ(sheet.cell_text(7, 6), "688.88");
    // A day without that product: nothing, not a zero.
    EXPECT_EQ(sheet.cell_text(3, 7), "");
    EXPECT_EQ(sheet.cell_text(1, 11), "Итого, руб.");
    EXPECT_EQ(sheet.cell_text(7, 11), "1061.63");
    EXPECT_EQ(sheet.sheet_options.split_horizontal_mode, spreadsheet::SplitMode::frozen);
    // Rows 0 to 5, down to the header, stay in view while the products scroll.
    EXPECT_EQ(sheet.sheet_options.split_horizontal_value, 6);
    EXPECT_FALSE(sheet.sheet_options.portrait_orientation);
    EXPECT_TRUE(sheet.sheet_options.fit_to_page_width);
    // An xlsx file is a ZIP archive, and those begin with the letters PK.
    EXPECT_TRUE(statement_xlsx(statement, settings).starts_with("PK"));
}

// The narrowest table has six columns, and the signature block must not reach beyond them: its
// last field, the name, lands in column 5.
TEST(StatementForms, ASingleDayHoldsItsSignaturesWithinItsColumns)
{
    StatementDay day{"01.09.2026", {{"Хлеб", "кг", 1500, 6000}}, {}};
    day.signatures[11] = "Орлова О. О.";  // signature 12, the calculator
    const PeriodStatement statement = build_period_statement("Обед", "01.09.2026", "01.09.2026", {day}, {});
    const auto book = statement_book(statement, {});
    const Sheet& sheet = *book->sheets.sheet(0);

    ASSERT_EQ(sheet.col_count(), 6);  // №, product, unit, the day, quantity, sum
    EXPECT_EQ(sheet.cell_text(3, 6), "1.500");
    EXPECT_EQ(sheet.cell_text(5, 7), "60.00");
    std::vector<std::string> signed_rows;
    // The rows below the totals also hold other text, so signature rows are picked by a first cell
    // ending in a colon. Columns 0, 1, 3 and 5 give the caption, post, line and name.
    for (int r = 8; r < sheet.row_count(); ++r)
        if (!sheet.cell_text(0, r).empty() && sheet.cell_text(0, r).ends_with(":"))
            signed_rows.push_back(
                std::string(sheet.cell_text(0, r)) + " " + std::string(sheet.cell_text(1, r)) + " " +
                std::string(sheet.cell_text(3, r)) + " " + std::string(sheet.cell_text(5, r)));
    // Only the calculator's name was set. The other two rows keep their caption and line, with
    // post and name empty, which leaves the double and the trailing space.
    EXPECT_EQ(signed_rows,
              (std::vector<std::string>{"Составил: Калькулятор ________________ Орлова О. О.",
                                        "Отпустил:  ________________ ", "Получил:  ________________ "}));
    EXPECT_TRUE(statement_xlsx(statement, {}).starts_with("PK"));
}

TEST(StatementForms, TheFilesAreNamedByKindAndPeriod)
{
    // The stem has no extension, and a plain hyphen joins the dates where the page title has a
    // dash.
    EXPECT_EQ(statement_file_stem("Обед", "01.09.2026", "30.09.2026"),
              "Ведомость Обед 01.09.2026-30.09.2026");
}

}  // namespace
}  // namespace menu::documents
