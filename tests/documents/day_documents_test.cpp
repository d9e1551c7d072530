/*
 * Builds the documents of a small prepared day and compares their bytes with golden files, then
 * changes single cells to see how markup, unusable names and a bad price are handled. Every test
 * makes its own SmallDay, so an edit in one cannot reach another. Where a test edits names on the
 * menu or a price, it recalculates before building. The last test skips the day and hands an empty
 * workbook straight to the daily-menu packer.
 */
#include "documents/day_documents.h"

#include <gtest/gtest.h>

#include "base/cp1251.h"
#include "common/error.h"
#include "documents/daily_menu_file.h"
#include "documents/document_file.h"
#include "documents/menu_fragment.h"
#include "documents/requisition_form.h"
#include "golden.h"
#include "small_day.h"

namespace menu::documents {
namespace {

using testing::expect_golden;
using testing::SmallDay;

std::string text_of(const DayDocument& document)
{
    // The bytes are Windows-1251 while the literals in these tests are UTF-8. Without the
    // conversion a search for Cyrillic text would find nothing, and the checks that expect nothing
    // would pass for no reason.
    return base::cp1251_to_utf8(document.bytes);
}

TEST(DayDocuments, SignedTitleAndLogoMatchTheGoldenDocuments)
{
    SmallDay day;
    const DayDocuments documents = build_day_documents(day.book(), day.day(), SmallDay::settings(true));
    EXPECT_EQ(documents.requisition.file_name, "Требование-накладная.html");
    EXPECT_EQ(documents.menu.file_name, "Меню.html");
    // Stops the test here on a wrong count, because the sections are read by index below.
    ASSERT_EQ(documents.sections.size(), 3u);
    EXPECT_EQ(documents.sections[0].file_name, "Первое.html");
    EXPECT_EQ(documents.sections[2].file_name, "Третье.html");
    EXPECT_EQ(documents.daily_menu_name, "01.09.2026_Обед.xlsx");

    expect_golden("small_day/requisition.html", documents.requisition.bytes);
    expect_golden("small_day/section_first.html", documents.sections[0].bytes);
    expect_golden("small_day/section_second.html", documents.sections[1].bytes);
    expect_golden("small_day/section_nothing_chosen.html", documents.sections[2].bytes);
    expect_golden("small_day/menu.html", documents.menu.bytes);
}

TEST(DayDocuments, EmptyTitleAndNoLogoMatchTheGoldenDocuments)
{
    SmallDay day(/*signed_title*/ false);
    const DayDocuments documents = build_day_documents(day.book(), day.day(), SmallDay::settings(false));
    expect_golden("small_day/requisition_untitled.html", documents.requisition.bytes);
    expect_golden("small_day/menu_untitled_no_logo.html", documents.menu.bytes);
    // Both the head and the converted text are UTF-8, so the head's byte length is the right place
    // to cut. With no title and no logo the body must open with this element at once.
    EXPECT_TRUE(text_of(documents.menu).substr(kDayDocumentHead.size()).starts_with("<div id=\"tip5\">"));
}

TEST(DayDocuments, ThePublishedFragmentMatchesItsGoldenFile)
{
    SmallDay day;
    expect_golden("small_day/fragment_publication.html",
                  menu_fragment(day.book(), "Обед", FragmentUse::publication));
}

TEST(DayDocuments, EveryDocumentIsTheHeadThenTheBodyThenOneCrLf)
{
    SmallDay day;
    const DayDocuments documents = build_day_documents(day.book(), day.day(), SmallDay::settings());
    // One section stands for the others here. The body ends its own last line with CR LF and the
    // assembly adds one more, hence the two pairs after the closing tag.
    for (const DayDocument* document : {&documents.requisition, &documents.sections[0], &documents.menu}) {
        const std::string text = text_of(*document);
        EXPECT_TRUE(text.starts_with(kDayDocumentHead)) << document->file_name;
        EXPECT_TRUE(text.ends_with("</html>\r\n\r\n")) << document->file_name;
    }
}

TEST(DayDocuments, MarkupCharactersOfTheBaseAreWrittenAsEntities)
{
    SmallDay day;
    spreadsheet::Sheet& second = day.base.menu_sheet("Обед", "Второе");
    second.set_cell_text(5, base::kSlotNameRow, "Котлета <Весна> & соус");
    // The renamed dish goes into the section's dish list under the same new name, so the slot and
    // the list agree.
    second.set_cell_text(1, base::kDishListRow, "Пюре");
    second.set_cell_text(0, base::kDishListRow, "Котлета <Весна> & соус");
    day.base.requisition().set_cell_text(1, day.meat + 1, "Мясо <говядина>");
    // Comes after all the edits, so the documents are built from sheets calculated with the new
    // names.
    day.recalculate();
    const DayDocuments documents = build_day_documents(day.book(), day.day(), SmallDay::settings());
    EXPECT_NE(text_of(documents.menu).find("<tr><td>Котлета &lt;Весна&gt; &amp; соус</td>"),
              std::string::npos);
    EXPECT_NE(text_of(documents.sections[1]).find("<td colspan=\"2\">Котлета &lt;Весна&gt; &amp; соус</td>"),
              std::string::npos);
    EXPECT_NE(text_of(documents.requisition).find("<td colspan=\"3\">Мясо &lt;говядина&gt;</td>"),
              std::string::npos);
    // The searches above prove one escaped occurrence each; this one proves that no raw occurrence
    // is left elsewhere in the menu.
    EXPECT_EQ(text_of(documents.menu).find("<Весна>"), std::string::npos);
}

TEST(DayDocuments, APriceThatIsNotANumberNamesTheProductAndStopsEveryDocument)
{
    SmallDay day;
    day.base.price(day.block, day.meat, "50 руб", "10");
    // Stands outside the try block: the calculation has to get through the bad price without
    // throwing, and the error has to come from building the documents.
    day.recalculate();
    try {
        build_day_documents(day.book(), day.day(), SmallDay::settings());
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Цена товара «Мясо» не число: «50 руб»");
    }
}

TEST(DayDocuments, SectionsNamedLikeADocumentOfTheDayOrNoFileAreRefusedBeforeAnything)
{
    // A section's name becomes its file name, so the first two would collide with the day's own
    // menu and requisition. The last two hold path separators, and one of them would also climb
    // out of the folder.
    for (const char* name : {"Меню", "Требование-накладная", "../Обед", "a\\b"}) {
        SmallDay day;
        spreadsheet::Sheet& settings = *day.base.book().sheets.sheet(base::kSettingsSheet);
        settings.set_cell_text(2, base::kFirstKindRow, name);
        try {
            build_day_documents(day.book(), day.day(), SmallDay::settings());
            // Records the failure and goes on, so the remaining names are still tried.
            ADD_FAILURE() << name << ": no error";
        } catch (const Error& error) {
            // Only the quoted name is looked for, as the wording may differ between a collision
            // and a name that cannot be a file.
            EXPECT_NE(std::string(error.what()).find(std::string("«") + name + "»"), std::string::npos)
                << error.what();
        }
    }
}

TEST(DayDocuments, TheRequisitionTotalIsTheRoundedSumOrZero)
{
    SmallDay day;
    EXPECT_EQ(requisition_total(day.book(), day.day()), "592,00");
    SmallDay none;
    DayKind no_kind = none.day();
    // With no block for the kind there is nothing to add up, and the answer is a bare "0" rather
    // than the two-decimal form of a real sum.
    no_kind.kind_block_col = -1;
    EXPECT_EQ(requisition_total(none.book(), no_kind), "0");
}

// A daily-menu table that cannot be packed is told once, naming the file, with what to do.
TEST(DailyMenuFile, ATableThatCannotBePackedIsToldOnceNamingTheFile)
{
    const Workbook without_sheets;
    try {
        daily_menu_xlsx(without_sheets, "/школа/01.09.2026_Обед.xlsx");
        ADD_FAILURE() << "a table without sheets was packed";
    } catch (const Error& error) {
        // Comparing the whole message, not a part of it, is what proves that the file is named
        // just once.
        EXPECT_EQ(
            std::string(error.what()),
            "Не удалось записать файл «/школа/01.09.2026_Обед.xlsx»: таблица меню дня не собрана (в ней нет "
            "листа). Файл не изменён; повторите команду.");
    }
}

}  // namespace
}  // namespace menu::documents
