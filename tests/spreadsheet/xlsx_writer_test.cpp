/*
 * Checks the .xlsx writer by comparing the XML it produces with exact text. The tests fill a
 * Workbook in memory, then either save a whole package to a scratch folder or stream, or run one
 * part writer into a string, and search the result for literal fragments including line breaks and
 * attribute order. A change in whitespace or attribute order can therefore fail a test even when a
 * reader would see the same workbook. Small helpers build sheets, collect output and list the
 * chosen sheet names. State that outlives one call, such as the write helper and the process
 * locale, has tests of its own.
 */
#include "spreadsheet/xlsx_writer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <locale>
#include <map>
#include <sstream>

#include "common/error.h"
#include "daily_menu_book.h"
#include "data_folder.h"
#include "golden_file.h"
#include "spreadsheet/xlsx_package.h"
#include "spreadsheet/zip_archive.h"
#include "test_streams.h"

namespace menu::spreadsheet {
namespace {

namespace fs = std::filesystem;

// Golden files lie under the same relative names as the parts in the package, so joining a part
// name to this folder gives its expected bytes.
const fs::path kGolden = fs::path(MENU_XLSX_DATA) / "daily_menu";

using fixtures::DataFolder;
using fixtures::read_file;

// Relative path ("/" between levels) -> bytes, of every file under the folder.
std::map<std::string, std::string> files_under(const fs::path& folder)
{
    // The map sorts names by byte value, which is why the expected lists put "[Content_Types].xml"
    // before "_rels/.rels" and both before "docProps". Folders are left out, so an empty one would
    // go unnoticed here.
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file())
            files[item.path().lexically_relative(folder).generic_string()] = read_file(item.path());
    return files;
}

// Writes one part with the options of the daily-menu call.
template <class Fn>
std::string part(Fn&& write)
{
    // The stream takes the global C++ locale when it is constructed, and the locale test depends
    // on that. The check below does not stop the test on failure, so the caller still gets
    // whatever text was written.
    std::ostringstream out;
    EXPECT_EQ(write(&out, XlsxTextOptions{}), XlsxResult::written);
    return out.str();
}

std::string sheet_part(const Workbook& book, int index = 0)
{
    // A fresh helper for each call means hyperlinks and relation numbers of an earlier sheet
    // cannot leak into this text. The index is the sheet's zero-based place in the book.
    XlsxWriteState helper;
    return part([&](std::ostream* out, const XlsxTextOptions& text) {
        return write_sheet_part(book, index, helper, out, text);
    });
}

bool contains(const std::string& text, std::string_view piece)
{
    return text.find(piece) != std::string::npos;
}

// Returns the book's own sheet, not a copy, so callers go on editing it. The hyperlink test still
// edits its first sheet after adding two more, so adding a sheet has to leave earlier references
// valid.
Sheet& add_sheet(Workbook& book, int rows, int cols, std::string title = {})
{
    Sheet& sheet = book.sheets.add();
    sheet.set_row_count(rows);
    sheet.set_col_count(cols);
    sheet.title = std::move(title);
    return sheet;
}

// Empty numbers select all sheets in book order, and empty names leave the naming to the sheet
// titles.
std::vector<std::string> names_of(const Workbook& book, const std::vector<int>& numbers = {},
                                  const std::vector<std::string>& names = {})
{
    return select_xlsx_sheets(book, numbers, names).names;
}

// ---------------------------------------------------------------------------------------------

TEST(XlsxPackage, DailyMenuCallWritesTheNineGoldenParts)
{
    Workbook book;
    testing::fill_daily_menu_book(book);
    DataFolder folder{DataFolder::empty};
    // Sheets 0 and 1 are asked for, yet the expected list below holds a single sheet part. ASSERT
    // stops here on failure, since comparing files of a save that did not finish would tell
    // nothing.
    ASSERT_EQ(save_xlsx_file(book, folder.path(), {0, 1}, {}, {}, "UTF-8", ""), XlsxResult::written);

    const auto files = files_under(folder.path());
    const std::vector<std::string> expected_names = {
        "[Content_Types].xml",        "_rels/.rels",          "docProps/app.xml", "docProps/core.xml",
        "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml", "xl/styles.xml",    "xl/workbook.xml",
        "xl/worksheets/sheet1.xml",
    };
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    // The golden loop below walks the files that were written, so a part missing from the folder
    // would slip through it. This comparison of names catches that.
    EXPECT_EQ(names, expected_names);

    for (const auto& [name, bytes] : files) fixtures::expect_golden_file(kGolden / name, bytes);
}

// Two routes must give the same archive: saving to a folder and packing it, or writing straight to
// a stream. Entries are compared as a sequence, so a different order fails even if all the bytes
// match.
TEST(XlsxPackage, PackedFileHoldsTheFolderFilesInWalkOrder)
{
    Workbook book;
    testing::fill_daily_menu_book(book);
    DataFolder folder{DataFolder::empty};
    // Joining an empty name leaves a separator at the end of the path, so this also covers a
    // folder given with a trailing slash.
    ASSERT_EQ(save_xlsx_file(book, folder.path() / "", {0, 1}), XlsxResult::written);
    const std::vector<ZipEntry> from_folder = read_zip_bytes(pack_xlsx_folder(folder.path()), "folder");

    std::ostringstream direct;
    ASSERT_EQ(save_xlsx_stream(book, &direct, {0, 1}), XlsxResult::written);
    const std::vector<ZipEntry> from_memory = read_zip_bytes(direct.str(), "direct");

    EXPECT_EQ(from_folder, from_memory);
    std::vector<std::string> names;
    for (const ZipEntry& entry : from_memory) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "docProps/app.xml",
                                               "docProps/core.xml", "xl/_rels/workbook.xml.rels",
                                               "xl/sharedStrings.xml", "xl/styles.xml", "xl/workbook.xml",
                                               "xl/worksheets/sheet1.xml"}));
    const auto files = files_under(folder.path());
    // The lookup throws if the archive has an entry that the folder lacks, so the test fails in
    // that case too instead of comparing with an empty string.
    for (const ZipEntry& entry : from_memory) EXPECT_EQ(entry.bytes, files.at(entry.name)) << entry.name;
}

TEST(XlsxPackage, MissingFolderOrNoSheetWritesNothing)
{
    Workbook book;
    add_sheet(book, 1, 1);
    DataFolder folder{DataFolder::empty};
    EXPECT_EQ(save_xlsx_file(book, folder.path() / "missing"), XlsxResult::no_folder);
    EXPECT_EQ(save_xlsx_file(book, ""), XlsxResult::no_folder);
    // The book has one sheet, so 0 is the sole valid number and 1, -1 and 7 all fall outside.
    // Numbers out of range are skipped, not reported, and with none left the result is the same as
    // for a book without sheets.
    EXPECT_EQ(save_xlsx_file(book, folder.path(), {1, -1, 7}), XlsxResult::nothing_to_write);
    Workbook empty;
    EXPECT_EQ(save_xlsx_file(empty, folder.path()), XlsxResult::nothing_to_write);
    // The checks have to come before any output: a refused save leaves no subfolder behind, and a
    // missing target folder is not created on the way.
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));

    std::ostringstream out;
    EXPECT_EQ(save_xlsx_stream(empty, &out), XlsxResult::nothing_to_write);
    EXPECT_EQ(save_xlsx_stream(book, nullptr), XlsxResult::nothing_to_write);
    EXPECT_EQ(out.str(), "");
}

// A save to a folder is not undone on failure. Parts finished before the error stay on disk, so a
// caller that catches the exception may find an incomplete package there.
TEST(XlsxPackage, AFileThatCannotBeCreatedStopsTheSaveAndKeepsTheEarlierFiles)
{
    Workbook book;
    add_sheet(book, 1, 1);
    DataFolder folder{DataFolder::empty};
    // An ordinary file takes the name that the package needs for a folder, so "_rels/.rels" cannot
    // be created. The unnamed stream closes at the end of the statement, before the save begins.
    std::ofstream(folder.path() / "_rels") << "a file where a folder belongs";
    EXPECT_THROW(save_xlsx_file(book, folder.path()), menu::Error);
    // These three lines pin the order of writing: styles and shared strings come before the
    // package relations, the workbook part after them. Reordering the parts in the writer would
    // break this test.
    EXPECT_TRUE(fs::exists(folder.path() / "xl" / "styles.xml"));
    EXPECT_TRUE(fs::exists(folder.path() / "xl" / "sharedStrings.xml"));
    EXPECT_FALSE(fs::exists(folder.path() / "xl" / "workbook.xml"));
}

// A failed write has to surface as an exception from a single part writer as well as from the
// packed save, so that a truncated file is not taken for a written one.
TEST(XlsxPackage, AFailingStreamIsReported)
{
    Workbook book;
    testing::fill_daily_menu_book(book);
    XlsxWriteState helper;
    testing::RecordingStream sheet_out(10000);
    EXPECT_THROW(write_sheet_part(book, 0, helper, &sheet_out, {}), menu::Error);
    testing::RecordingStream package_out(100);
    EXPECT_THROW(save_xlsx_stream(book, &package_out), menu::Error);
}

// A null stream is answered with a result code, unlike a stream that fails during writing, which
// throws. All nine part writers are called, because each receives the stream as its own argument.
TEST(XlsxPackage, PartWritersWithoutAStreamReturnTwo)
{
    Workbook book;
    add_sheet(book, 1, 1);
    XlsxWriteState helper;
    const XlsxTextOptions text;
    EXPECT_EQ(write_content_types(1, helper, nullptr, text), XlsxResult::nothing_to_write);
    EXPECT_EQ(write_package_relationships(nullptr, text), XlsxResult::nothing_to_write);
    EXPECT_EQ(write_workbook_relationships(1, nullptr, text), XlsxResult::nothing_to_write);
    EXPECT_EQ(write_workbook_part(select_xlsx_sheets(book, {}, {}), nullptr, text),
              XlsxResult::nothing_to_write);
    EXPECT_EQ(write_shared_strings(nullptr, text), XlsxResult::nothing_to_write);
    EXPECT_EQ(write_sheet_part(book, 0, helper, nullptr, text), XlsxResult::nothing_to_write);
    EXPECT_EQ(write_sheet_relationships(helper, nullptr, text), XlsxResult::nothing_to_write);
    EXPECT_EQ(write_app_properties(nullptr, text), XlsxResult::nothing_to_write);
    EXPECT_EQ(write_core_properties(book, nullptr, text), XlsxResult::nothing_to_write);
}

TEST(XlsxPackage, ConverterEncodingNameAndBomReachEveryPart)
{
    Workbook book;
    add_sheet(book, 1, 1, "abc");
    DataFolder folder{DataFolder::empty};
    // The converter gets UTF-8 text and returns the bytes to store. Swapping one ASCII letter
    // keeps lengths equal and makes any text that bypassed the converter easy to find.
    const auto upper = [](std::string_view utf8) {
        std::string s(utf8);
        for (char& c : s)
            if (c == 'a') c = 'A';
        return s;
    };
    // The empty encoding name drops the encoding attribute from the XML declaration, as the
    // expected prefix below shows. The last argument is the UTF-8 byte order mark, which has to
    // stand before the declaration.
    ASSERT_EQ(save_xlsx_file(book, folder.path(), {}, {}, upper, "", "\xEF\xBB\xBF"), XlsxResult::written);
    for (const auto& [name, bytes] : files_under(folder.path())) {
        // A reverse search limited to position 0 is a prefix test.
        EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<", 0), 0u) << name;
        // The search starts after the three bytes of the mark. Tags and attribute names contain
        // the letter too, so finding none shows that the markup goes through the converter along
        // with the texts.
        EXPECT_EQ(bytes.find('a', 3), std::string::npos) << name;
    }
}

// ---------------------------------------------------------------------------------------------
// Sheet names

TEST(XlsxSheetNames, FallBackSanitiseAndStayUnique)
{
    struct Case
    {
        std::vector<std::string> titles;
        // Zero-based sheet numbers in the order wanted; a number may repeat, and then the sheet is
        // listed twice under different names.
        std::vector<int> numbers;
        // Given names match the numbers by position. A blank one falls back to the title of the
        // sheet.
        std::vector<std::string> names;
        std::vector<std::string> expected;
    };
    // An untitled sheet is named by its place in the book, so selecting {2, 0} gives "Sheet 3" and
    // "Sheet 1". Clashes are found without regard to case, Cyrillic included. A bracketed ending
    // gives way to the counter: "Menu(1)" meets the earlier "menu(1)" and becomes "Menu(2)", not
    // "Menu(1)(1)", and "t(x)" becomes "t(1)".
    const Case cases[] = {
        {{"", "", ""}, {2, 0}, {}, {"Sheet 3", "Sheet 1"}},
        {{"  a:b\t"}, {}, {}, {"a;b"}},
        {{"Menu", "MENU"}, {}, {}, {"Menu", "MENU(1)"}},
        {{"Меню", "МЕНЮ", "мЕнЮ", "Ёлка", "ёлка"}, {}, {}, {"Меню", "МЕНЮ(1)", "мЕнЮ(2)", "Ёлка", "ёлка(1)"}},
        {{"Menu", "menu", "Menu(1)"}, {}, {}, {"Menu", "menu(1)", "Menu(2)"}},
        {{"x", "X", "x"}, {}, {}, {"x", "X(1)", "x(2)"}},
        {{"T(x)", "t(x)"}, {}, {}, {"T(x)", "t(1)"}},
        {{"Title", "Other"}, {0, 1, 0}, {"Given", " ", "given"}, {"Given", "Other", "given(1)"}},
        {{"Menu", "Menu"}, {0, 1, 5, -2}, {}, {"Menu", "Menu(1)"}},
    };
    for (const Case& c : cases) {
        Workbook book;
        for (const std::string& title : c.titles) add_sheet(book, 0, 0, title);
        EXPECT_EQ(names_of(book, c.numbers, c.names), c.expected) << c.titles.front();
    }
}

// Names readers refuse (a forbidden character, an apostrophe at an end, more than 31
// characters) are made acceptable before they are written.
TEST(XlsxSheetNames, NamesFollowTheFormatsRules)
{
    const std::string n31(31, 'n');
    // This letter takes two bytes in UTF-8, so 31 of them make 62 bytes. A limit counted in bytes
    // would cut the name in half.
    const std::string cyr31 = [] {
        std::string s;
        for (int i = 0; i < 31; ++i) s += "щ";
        return s;
    }();
    struct Case
    {
        std::vector<std::string> titles;
        std::vector<std::string> expected;
    };
    // Slashes, question mark and asterisk turn into underscores, square brackets into round ones,
    // a colon into a semicolon, control characters into blanks and a broken byte into U+FFFD. A
    // title of two apostrophes has nothing left after trimming, so the third sheet becomes "Sheet
    // 3". For a clash of 31-letter names, 28 letters plus "(1)" make 31 again.
    const Case cases[] = {
        {{"a/b\\c?d*e[f]g:h"}, {"a_b_c_d_e(f)g;h"}},
        {{"'Обед'", " ' x ' ", "''"}, {"Обед", "x", "Sheet 3"}},
        {{"Чай\x0Bс\x01сахаром"}, {"Чай с сахаром"}},
        {{"a\xFF"
          "b"},
         {"a\uFFFDb"}},
        {{n31 + "xyz"}, {n31}},
        {{cyr31 + "ю"}, {cyr31}},
        // An emoji counts two: it is not cut in half, it goes whole.
        {{std::string(30, 'e') + "😀"}, {std::string(30, 'e')}},
        {{std::string(29, 'e') + "😀"}, {std::string(29, 'e') + "😀"}},
        // The cut leaves no apostrophe or blank at the end.
        {{std::string(30, 'q') + " '" + "rest"}, {std::string(30, 'q')}},
        // Numbers come after the cut: a clash of two long names stays within 31 characters.
        {{n31, n31 + "tail", n31}, {n31, std::string(28, 'n') + "(1)", std::string(28, 'n') + "(2)"}},
        {{"Sheet 1"}, {"Sheet 1"}},
    };
    for (const Case& c : cases) {
        Workbook book;
        for (const std::string& title : c.titles) add_sheet(book, 0, 0, title);
        EXPECT_EQ(names_of(book, {}, {}), c.expected) << c.titles.front();
    }
}

TEST(XlsxSheetNames, WorkbookPartListsTheNamesEscapedWithTheirRelations)
{
    Workbook book;
    add_sheet(book, 1, 1, "Щи & <каша>");
    add_sheet(book, 1, 1, "Second");
    // The selection reverses the book, so "Second" comes first. Sheet ids and relation ids follow
    // the place in the selection, not in the book.
    const XlsxSheetSelection sheets = select_xlsx_sheets(book, {1, 0}, {});
    const std::string workbook = part([&](std::ostream* out, const XlsxTextOptions& text) {
        return write_workbook_part(sheets, out, text);
    });
    EXPECT_TRUE(contains(workbook,
                         "\r\n  <sheet name=\"Second\" sheetId=\"1\" state=\"visible\" r:id=\"rId2\"/>"
                         "\r\n  <sheet name=\"Щи &amp; &lt;каша&gt;\" sheetId=\"2\" state=\"visible\" "
                         "r:id=\"rId3\"/>\r\n </sheets>"));
    // The workbook part refers to sheets by relation id, so both writers must number alike: sheet
    // n gets rId(n+1), and with two sheets the shared strings follow as rId4. Changing the
    // numbering in one writer alone would leave the workbook pointing at the wrong parts.
    const std::string rels = part([&](std::ostream* out, const XlsxTextOptions& text) {
        return write_workbook_relationships(2, out, text);
    });
    EXPECT_TRUE(contains(rels,
                         "Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/>"));
    EXPECT_TRUE(contains(rels,
                         "Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"));
}

// ---------------------------------------------------------------------------------------------
// Sheet part

TEST(XlsxSheet, EveryCellOfTheGridIsWrittenWithItsStyleIndex)
{
    Workbook book;
    // With two styles, indexes 0 and 1 are valid and are written one higher, because 0 in the file
    // stands for no style of the book. So 0 becomes 1 and 1 becomes 2, while 5, -7 and a cell
    // never given a style all become 0.
    book.styles.set_count(2);
    Sheet& sheet = add_sheet(book, 50, 20);
    sheet.edit_cell_format(0, 0)->cell_style = 5;
    sheet.edit_cell_format(1, 0)->cell_style = 0;
    sheet.edit_cell_format(3, 0)->cell_style = -7;
    sheet.edit_cell_format(4, 0)->cell_style = 1;
    sheet.set_cell_text(2, 1, "x<y & z");
    const std::string xml = sheet_part(book);

    std::size_t rows = 0, cells = 0;
    for (std::size_t at = xml.find("<row "); at != std::string::npos; at = xml.find("<row ", at + 1)) ++rows;
    // The space after the letter keeps "<cols>" and "<col " out of the count. Empty cells are
    // written as well, hence 50 times 20, or 1000.
    for (std::size_t at = xml.find("<c "); at != std::string::npos; at = xml.find("<c ", at + 1)) ++cells;
    EXPECT_EQ(rows, 50u);
    EXPECT_EQ(cells, 1000u);
    EXPECT_TRUE(contains(xml, "<dimension ref=\"A1:T50\"/>"));
    EXPECT_TRUE(contains(xml,
                         "\r\n   <c r=\"A1\" s=\"0\" t=\"str\"/>\r\n   <c r=\"B1\" s=\"1\" t=\"str\"/>"
                         "\r\n   <c r=\"C1\" s=\"0\" t=\"str\"/>\r\n   <c r=\"D1\" s=\"0\" t=\"str\"/>"
                         "\r\n   <c r=\"E1\" s=\"2\" t=\"str\"/>"));
    EXPECT_TRUE(contains(xml,
                         "\r\n   <c r=\"C2\" s=\"0\" t=\"str\">\r\n    <v>x&lt;y &amp; z</v>\r\n   </c>"
                         "\r\n   <c r=\"D2\" s=\"0\" t=\"str\"/>"));
    EXPECT_TRUE(contains(xml,
                         "<row collapsed=\"false\" customFormat=\"false\" customHeight=\"false\" "
                         "hidden=\"false\" ht=\"12.76\" outlineLevel=\"0\" r=\"50\">"));
}

TEST(XlsxSheet, CellsInsideAMergedAreaTakeTheStyleOfItsTopLeftCell)
{
    Workbook book;
    book.styles.set_count(3);
    Sheet& sheet = add_sheet(book, 2, 5);
    // The corners are zero-based and inclusive, left, top, right, bottom, so this is B1:D2.
    ASSERT_EQ(sheet.merge_cells().add_rect_xy(1, 0, 3, 1), MergeCells::Result::added);
    sheet.edit_cell_format(1, 0)->cell_style = 2;
    // C1 has a valid style of its own that would be written as 1. Inside the area it takes 3 from
    // B1, whose style is 2. E1 lies just outside and keeps its own, written as 2.
    sheet.edit_cell_format(2, 0)->cell_style = 0;
    sheet.edit_cell_format(4, 0)->cell_style = 1;
    const std::string xml = sheet_part(book);
    EXPECT_TRUE(contains(xml,
                         "<c r=\"B1\" s=\"3\" t=\"str\"/>\r\n   <c r=\"C1\" s=\"3\" t=\"str\"/>"
                         "\r\n   <c r=\"D1\" s=\"3\" t=\"str\"/>\r\n   <c r=\"E1\" s=\"2\" t=\"str\"/>"));
    EXPECT_TRUE(contains(xml, "<c r=\"A2\" s=\"0\" t=\"str\"/>\r\n   <c r=\"B2\" s=\"3\" t=\"str\"/>"));
    EXPECT_TRUE(
        contains(xml, "\r\n <mergeCells count=\"1\">\r\n  <mergeCell ref=\"B1:D2\"/>\r\n </mergeCells>"));
}

// Rows are still written when there is nothing to put in them, and the dimension falls back to
// "A1" because no last column exists to name.
TEST(XlsxSheet, SheetWithoutColumnsHasNoColsAndEmptyRows)
{
    Workbook book;
    add_sheet(book, 2, 0);
    const std::string xml = sheet_part(book);
    EXPECT_TRUE(contains(xml, "<dimension ref=\"A1\"/>"));
    EXPECT_FALSE(contains(xml, "<cols"));
    EXPECT_TRUE(contains(xml, "outlineLevel=\"0\" r=\"2\">\r\n  </row>\r\n </sheetData>"));
}

TEST(XlsxSheet, ColumnsCarryWidthStyleAndTheStretchedLastColumn)
{
    Workbook book;
    // A single style makes 0 valid for the second column, written as 1, while 4 on the third is
    // out of range and is written as 0, as for cells.
    book.styles.set_count(1);
    Sheet& sheet = add_sheet(book, 1, 3);
    sheet.set_col_width(1, 100);
    sheet.column_options(1)->hidden = true;
    sheet.column_options(1)->style_id = 0;
    sheet.column_options(2)->style_id = 4;
    // Turning automatic fitting off removes the bestFit attribute altogether instead of writing it
    // as false.
    sheet.column_options(2)->set_auto_fit_width(false);
    const std::string xml = sheet_part(book);
    EXPECT_TRUE(contains(xml,
                         "\r\n <cols>"
                         "\r\n  <col collapsed=\"false\" hidden=\"false\" max=\"1\" min=\"1\" style=\"0\" "
                         "width=\"8.7106509804\" bestFit=\"1\"/>"
                         "\r\n  <col collapsed=\"false\" hidden=\"true\" max=\"2\" min=\"2\" style=\"1\" "
                         "width=\"18.1519058824\" bestFit=\"1\"/>"
                         "\r\n  <col collapsed=\"false\" hidden=\"false\" max=\"1025\" min=\"3\" style=\"0\" "
                         "width=\"8.7106509804\"/>"
                         "\r\n </cols>"));

    // The last column normally stretches to 1025, as column 3 does above. Here its own number,
    // 1026, is already greater, so it must end there and not run backwards to 1025. Without rows
    // the dimension is "A1" despite all the columns.
    Workbook wide;
    add_sheet(wide, 0, 1026);
    const std::string wide_xml = sheet_part(wide);
    EXPECT_TRUE(contains(wide_xml, "max=\"1026\" min=\"1026\""));
    EXPECT_TRUE(contains(wide_xml, "<dimension ref=\"A1\"/>"));
}

TEST(XlsxSheet, RowsCellTypesAndFormulas)
{
    Workbook book;
    Sheet& sheet = add_sheet(book, 2, 5);
    // Setting a height also marks it as custom, and the 30 set here is expected in the file as
    // 29.99.
    sheet.set_row_height(1, 30);
    sheet.row_options(1)->hidden = true;
    const CellType types[] = {CellType::number, CellType::date_time, CellType::boolean, CellType::text,
                              CellType::error};
    for (int c = 0; c < 5; ++c) sheet.edit_cell_format(c, 1)->cell_type = types[c];
    sheet.set_cell_text(0, 1, "1.5");
    // The formula comes before the value, and its ampersand and quotes are escaped. The next cell
    // has a formula but no text, so it gets no value element at all.
    sheet.edit_cell_format(0, 1)->formula = "A1*2&\"x\"";
    sheet.edit_cell_format(1, 1)->formula = "NOW()";
    const std::string xml = sheet_part(book);
    EXPECT_TRUE(contains(xml,
                         "<row collapsed=\"false\" customFormat=\"false\" customHeight=\"true\" "
                         "hidden=\"true\" ht=\"29.99\" outlineLevel=\"0\" r=\"2\">"
                         "\r\n   <c r=\"A2\" s=\"0\" t=\"n\">"
                         "\r\n    <f aca=\"false\">A1*2&amp;&quot;x&quot;</f>"
                         "\r\n    <v>1.5</v>"
                         "\r\n   </c>"
                         "\r\n   <c r=\"B2\" s=\"0\" t=\"d\">\r\n    <f aca=\"false\">NOW()</f>\r\n   </c>"
                         "\r\n   <c r=\"C2\" s=\"0\" t=\"b\"/>"
                         "\r\n   <c r=\"D2\" s=\"0\" t=\"str\"/>"
                         "\r\n   <c r=\"E2\" s=\"0\" t=\"e\"/>"));
}

TEST(XlsxSheet, TextsThatNeedTheFormatsEscapeAreWrittenAsInlineStrings)
{
    // A reader shows the escape of a "str" value literally; in an inline string it undoes it.
    struct Case
    {
        std::string text;
        std::string cell;  // what follows <c r="A1" s="0"
    };
    const std::string inline_head = " t=\"inlineStr\">\r\n    <is>\r\n     ";
    const std::string inline_tail = "\r\n    </is>\r\n   </c>";
    // Control characters, CR and U+FFFE become _xHHHH_. Text that already looks like such an
    // escape has its first underscore written as _x005F_, or a reader would turn it into a control
    // character. "_x12_" and "_xZZZZ_" lack four hex digits and need nothing. Blank characters at
    // an edge add xml:space to an inline string. The text with a NUL is given its length of 10,
    // since a plain literal would end at the NUL.
    const Case cases[] = {
        {"Чай с сахаром\x0B(пакетик)", inline_head + "<t>Чай с сахаром_x000B_(пакетик)</t>" + inline_tail},
        {std::string("NUL\0 & <b>", 10), inline_head + "<t>NUL_x0000_ &amp; &lt;b&gt;</t>" + inline_tail},
        {"CR\r", inline_head + "<t>CR_x000D_</t>" + inline_tail},
        {"\xEF\xBF\xBE", inline_head + "<t>_xFFFE_</t>" + inline_tail},
        {"literal _x000B_", inline_head + "<t>literal _x005F_x000B_</t>" + inline_tail},
        {" \x01\t", inline_head + "<t xml:space=\"preserve\"> _x0001_\t</t>" + inline_tail},
        {"\n\x1F", inline_head + "<t xml:space=\"preserve\">\n_x001F_</t>" + inline_tail},
        // Nothing to undo: the ordinary "str" cell, byte for byte as ever.
        {"Чай с сахаром (пакетик)", " t=\"str\">\r\n    <v>Чай с сахаром (пакетик)</v>\r\n   </c>"},
        {" _x12_ _xZZZZ_ tab\tLF\n ", " t=\"str\">\r\n    <v> _x12_ _xZZZZ_ tab\tLF\n </v>\r\n   </c>"},
        {"broken \xFF", " t=\"str\">\r\n    <v>broken \xEF\xBF\xBD</v>\r\n   </c>"},
    };
    for (const Case& test : cases) {
        Workbook book;
        Sheet& sheet = add_sheet(book, 1, 1);
        sheet.set_cell_text(0, 0, test.text);
        const std::string xml = sheet_part(book);
        // The closing row tag in the expected text ties the match to the end of the cell, so extra
        // content after it would fail.
        EXPECT_TRUE(contains(xml, "<c r=\"A1\" s=\"0\"" + test.cell + "\r\n  </row>")) << test.text << "\n"
                                                                                       << xml;
    }

    // A formula keeps its "str" value, and other types keep theirs: an inline string has neither.
    Workbook book;
    Sheet& sheet = add_sheet(book, 1, 2);
    // The literal is split because a hex escape takes in as many hex digits as follow, and the "b"
    // would become part of it.
    sheet.set_cell_text(0, 0,
                        "a\x0B"
                        "b");
    sheet.edit_cell_format(0, 0)->formula = "B1";
    sheet.set_cell_text(1, 0, "1\x0B");
    sheet.edit_cell_format(1, 0)->cell_type = CellType::number;
    const std::string xml = sheet_part(book);
    EXPECT_TRUE(contains(
        xml, "<c r=\"A1\" s=\"0\" t=\"str\">\r\n    <f aca=\"false\">B1</f>\r\n    <v>a_x000B_b</v>"));
    EXPECT_TRUE(contains(xml, "<c r=\"B1\" s=\"0\" t=\"n\">\r\n    <v>1_x000B_</v>"));
    // The escape still appears in both values, but the cell type wins over the inline form.
    EXPECT_FALSE(contains(xml, "inlineStr"));
}

TEST(XlsxSheet, ViewsFilterAndPageSetupFollowTheSheetOptions)
{
    Workbook book;
    Sheet& sheet = add_sheet(book, 1, 1);
    // The default text is taken before any option is changed, so both the absence of an element
    // and its later appearance are checked on the same sheet.
    const std::string defaults = sheet_part(book);
    EXPECT_TRUE(contains(defaults, "showZeros=\"true\" topLeftCell=\"A1\""));
    EXPECT_TRUE(contains(defaults, "\r\n   <selection activeCell=\"A1\" sqref=\"A1\"/>"));
    EXPECT_TRUE(contains(defaults,
                         "\r\n <pageMargins left=\"0.7874015748\" right=\"0.7874015748\" "
                         "top=\"0.9842519685\" bottom=\"0.9842519685\" header=\"0.5118110236\" "
                         "footer=\"0.5118110236\"/>"));
    EXPECT_TRUE(contains(defaults, "orientation=\"portrait\" pageOrder=\"downThenOver\" paperSize=\"9\""));
    EXPECT_FALSE(contains(defaults, "autoFilter"));
    EXPECT_FALSE(contains(defaults, "<pane"));

    sheet.selected = true;
    sheet.auto_filter = "A1:C&1";
    // Positions are zero-based: column 27 is AB, since 26 is AA, and row 4 is row 5 in the file.
    sheet.sheet_options.active_col = 27;
    sheet.sheet_options.active_row = 4;
    // Margins are held in millimetres and written in inches: 10 / 25.4 gives 0.3937007874, and the
    // header's 5.5 gives 0.2165354331. The right margin is left alone and keeps its default of 20
    // mm.
    sheet.sheet_options.margin_left = 10;
    sheet.sheet_options.header_margins.height = 5.5;
    sheet.sheet_options.portrait_orientation = false;
    sheet.sheet_options.paper_size = 8;
    sheet.sheet_options.center_horizontal = true;
    sheet.sheet_options.split_horizontal_mode = SplitMode::frozen;
    // Three rows stay above the split, so the pane below starts at A4.
    sheet.sheet_options.split_horizontal_value = 3;
    const std::string changed = sheet_part(book);
    EXPECT_TRUE(contains(changed, "showZeros=\"true\" tabSelected=\"true\" topLeftCell=\"A1\""));
    EXPECT_TRUE(contains(changed,
                         "\r\n   <pane ySplit=\"3\" topLeftCell=\"A4\" activePane=\"topLeft\" "
                         "state=\"frozen\"/>\r\n   <selection activeCell=\"AB5\" sqref=\"AB5\"/>"));
    EXPECT_TRUE(contains(changed, "\r\n <autoFilter ref=\"A1:C&1\"/>"));
    EXPECT_TRUE(contains(changed, "horizontalCentered=\"true\" verticalCentered=\"false\"/>"));
    EXPECT_TRUE(contains(changed, "<pageMargins left=\"0.3937007874\" right=\"0.7874015748\""));
    EXPECT_TRUE(contains(changed, "header=\"0.2165354331\""));
    EXPECT_TRUE(contains(changed, "orientation=\"landscape\" pageOrder=\"downThenOver\" paperSize=\"8\""));
}

TEST(XlsxSheet, HyperlinksGetRelationsPerSheetAndAContentTypeEntry)
{
    Workbook book;
    Sheet& first = add_sheet(book, 2, 2, "one");
    add_sheet(book, 1, 1, "two");
    Sheet& third = add_sheet(book, 1, 1, "three");
    // Links are numbered row by row, so B1 gets rId1 and A2 gets rId2, even though A stands before
    // B. The third sheet begins again at rId1, because relation ids belong to one sheet's
    // relations file.
    first.edit_cell_format(1, 0)->href = "https://example.org/a?b=1&c=2";
    first.edit_cell_format(1, 0)->href_screen_tip = "Tip \"1\"";
    first.edit_cell_format(0, 1)->href = "mailto:x@example.org";
    third.edit_cell_format(0, 0)->href = "https://example.org/3";

    third.edit_cell_format(0, 0)->comment = "not written";

    DataFolder folder{DataFolder::empty};
    ASSERT_EQ(save_xlsx_file(book, folder.path()), XlsxResult::written);
    const auto files = files_under(folder.path());
    // One sheet makes nine files, two more sheets make eleven, and relations files for the first
    // and third sheets make thirteen. The second has no links and so no such file.
    ASSERT_EQ(files.size(), 13u);
    EXPECT_FALSE(contains(files.at("xl/worksheets/sheet3.xml"), "not written"));
    EXPECT_EQ(files.count("xl/worksheets/_rels/sheet2.xml.rels"), 0u);

    EXPECT_TRUE(contains(files.at("xl/worksheets/sheet1.xml"),
                         "\r\n </sheetData>"
                         "\r\n <hyperlinks>"
                         "\r\n  <hyperlink ref=\"B1\" r:id=\"rId1\" tooltip=\"Tip &quot;1&quot;\"/>"
                         "\r\n  <hyperlink ref=\"A2\" r:id=\"rId2\"/>"
                         "\r\n </hyperlinks>\r\n <printOptions"));
    EXPECT_TRUE(contains(files.at("xl/worksheets/sheet3.xml"), "<hyperlink ref=\"A1\" r:id=\"rId1\"/>"));
    EXPECT_EQ(
        files.at("xl/worksheets/_rels/sheet1.xml.rels"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "\r\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "\r\n <Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/hyperlink\" Target=\"https://example.org/a?b=1&amp;c=2\" TargetMode=\"External\"/>"
        "\r\n <Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/hyperlink\" Target=\"mailto:x@example.org\" TargetMode=\"External\"/>"
        "\r\n</Relationships>\r\n");
    // The content types have to name the relations files of exactly those sheets that have one,
    // placed directly after the sheet they belong to.
    const std::string& types = files.at("[Content_Types].xml");
    EXPECT_TRUE(contains(types,
                         "PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                         "\r\n <Override PartName=\"/xl/worksheets/_rels/sheet1.xml.rels\" "
                         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                         "\r\n <Override PartName=\"/xl/worksheets/sheet2.xml\""));
    EXPECT_TRUE(contains(types, "/xl/worksheets/_rels/sheet3.xml.rels"));
    EXPECT_FALSE(contains(types, "/xl/worksheets/_rels/sheet2.xml.rels"));
}

// One helper serves a whole save. Links, the comment flag and relation numbering belong to a
// single sheet and are reset when the next one is written, whereas the record of sheets with links
// must last, because the content types are built from it.
TEST(XlsxSheet, TheWriteHelperStartsEverySheetAfresh)
{
    Workbook book;
    Sheet& first = add_sheet(book, 1, 2);
    add_sheet(book, 1, 1);
    first.edit_cell_format(0, 0)->href = "https://example.org/1";
    first.edit_cell_format(1, 0)->comment = "note";
    XlsxWriteState helper;
    std::ostringstream out;
    ASSERT_EQ(write_sheet_part(book, 0, helper, &out, {}), XlsxResult::written);
    EXPECT_EQ(helper.hyperlinks().size(), 1u);
    EXPECT_TRUE(helper.has_comments());
    helper.add_sheet_with_hyperlinks(1);
    ASSERT_EQ(write_sheet_part(book, 1, helper, &out, {}), XlsxResult::written);
    EXPECT_TRUE(helper.hyperlinks().empty());
    EXPECT_FALSE(helper.has_comments());
    EXPECT_EQ(helper.next_relation_id(), 1);
    EXPECT_TRUE(helper.sheet_has_hyperlinks(1));  // kept for the whole save
}

TEST(XlsxSheet, NumbersKeepTheDecimalPointUnderACommaLocale)
{
    struct CommaPunct : std::numpunct<char>
    {
        // Only the decimal sign changes; digit grouping stays as in the classic locale.
        char do_decimal_point() const override { return ','; }
    };
    // The locale owns its facets; this is how a facet is handed to it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // The C++ locale built above has no name, so making it global leaves the C locale as it was.
    // It is switched separately, to catch number formatting done through C functions. A null
    // return means the system lacks this locale and nothing changed.
    const bool c_locale_has_comma = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    Workbook book;
    Sheet& sheet = add_sheet(book, 1, 1);
    sheet.set_col_width(0, 100);
    const std::string xml = sheet_part(book);
    // Both locales belong to the whole process, so they are put back before the checks and later
    // tests run.
    std::setlocale(LC_ALL, "C");
    std::locale::global(previous);
    EXPECT_TRUE(contains(xml, "width=\"18.1519058824\""));
    EXPECT_TRUE(contains(xml, "ht=\"12.76\""));
    EXPECT_TRUE(contains(xml, "top=\"0.9842519685\""));
    // A missing system locale is reported but does not fail the test, since the C++ half was still
    // checked.
    if (!c_locale_has_comma) std::cout << "(no ru_RU.UTF-8 C locale here; checked the C++ locale only)\n";
}

// The same moment is written as both created and modified time, and the closing Z marks it as UTC,
// so the result must not depend on the time zone of the machine.
TEST(XlsxPackage, CorePropertiesCarryTheCreationTimeInUtc)
{
    Workbook book;
    testing::fill_daily_menu_book(book);
    const std::string core = part([&](std::ostream* out, const XlsxTextOptions& text) {
        return write_core_properties(book, out, text);
    });
    EXPECT_TRUE(contains(core,
                         "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2026-09-01T06:30:05Z</dcterms:created>"
                         "\r\n <dcterms:modified xsi:type=\"dcterms:W3CDTF\">2026-09-01T06:30:05Z"
                         "</dcterms:modified>\r\n <cp:revision>1</cp:revision>\r\n</cp:coreProperties>\r\n"));
}

}  // namespace
}  // namespace menu::spreadsheet
