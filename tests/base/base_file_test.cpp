/*
 * Checks that a workbook survives its trip to disk and back, and that damaged input is turned
 * away. A base is a zip whose table entries are Windows-1251 texts: the row count, the column
 * count, then a "column,row=text" line for a filled cell. Tests either build a Workbook and pass
 * it through save_base and load_base_container, or write the entries by hand and load those, then
 * compare cells, entry names or raw bytes. The BaseFile fixture gives them one folder, one key and
 * one container path, so a later save replaces what an earlier one wrote.
 */
#include "base/base_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/base_tables.h"
#include "base/cp1251.h"
#include "base/secret_box.h"
#include "common/error.h"
#include "data_folder.h"
#include "spreadsheet/zip_archive.h"

namespace menu::base {
namespace {

namespace fs = std::filesystem;

using fixtures::DataFolder;
using fixtures::read_file;

// Members are initialised in the order they are declared: folder has to stay first, because the
// key path and the container path are both built from it.
class BaseFile : public ::testing::Test
{
  protected:
    DataFolder folder{DataFolder::empty};
    SecretBox secrets{folder.path() / "key" / "secret.key"};
    fs::path file = folder.path() / "data.mnx";

    // Leaves the container on disk, so a test can look at the stored bytes through entries() after
    // it has checked the loaded workbook.
    std::unique_ptr<Workbook> round_trip(const Workbook& book)
    {
        save_base(book, file, secrets);
        return load_base_container(file, secrets);
    }

    // Entries come in archive order, which tests rely on when they index them: 0 is the settings,
    // 1 the requisition, 2 the first menu table.
    std::vector<spreadsheet::ZipEntry> entries() { return spreadsheet::read_zip(file); }

    // A container with the given sheet texts (UTF-8 here, stored as Windows-1251).
    void write_container(const std::vector<std::pair<std::string, std::string>>& sheets)
    {
        std::vector<spreadsheet::ZipEntry> zip;
        for (const auto& [name, text] : sheets) zip.push_back({name, utf8_to_cp1251(text)});
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // container is complete before a test loads it.
        std::ofstream(file, std::ios::binary) << spreadsheet::write_zip(zip);
    }
};

TEST(SheetText, IsTheCountsThenOneLinePerFilledCellInRowMajorOrder)
{
    Workbook book;
    // Sizes are given as rows, then columns, while cells are addressed as column, then row. In
    // this sheet of 3 rows and 2 columns, (0, 2) is the first cell of the last row.
    Sheet& sheet = append_sheet(book, "t", 3, 2);
    sheet.set_cell_text(0, 2, "x");
    sheet.set_cell_text(1, 0, "a=b,c");
    sheet.edit_cell_format(0, 1)->cell_style = 2;  // a styled empty cell is not stored
    // Row 0 comes before row 2, so "1,0" is written before "0,2" although it was set later. The
    // text "a=b,c" is stored without escaping; that works because a reader ends the address at the
    // first "=".
    EXPECT_EQ(sheet_text(sheet), "3\r\n2\r\n1,0=a=b,c\r\n0,2=x\r\n");

    Sheet& cyrillic = append_sheet(book, "c", 1, 1);
    cyrillic.set_cell_text(0, 0, "Щи €");  // the euro sign is in the code page
    // One byte per character: D9 and E8 for the two letters, a space, and 88 for the euro sign.
    EXPECT_EQ(sheet_text(cyrillic), "1\r\n1\r\n0,0=\xD9\xE8 \x88\r\n");
}

// A character the code page lacks never becomes "?" in the file: the table is refused, naming
// the cell and the character.
TEST(SheetText, ACharacterTheCodePageLacksIsRefusedNamingTheCellAndTheCharacter)
{
    struct Case
    {
        std::string text;
        std::string named;
    };
    // Only the character that does not fit is named: in the first case the euro sign passes and
    // the tick is reported. The last case is not valid UTF-8, so there is no code point to show
    // and the raw byte is named instead.
    const std::vector<Case> cases{
        {"Щи €✓", "«✓» (U+2713)"},
        {"Чәкчәк", "«ә» (U+04D9)"},
        {"½ порции", "«½» (U+00BD)"},
        {"10 ₽", "«₽» (U+20BD)"},
        {"Пирог 🥧", "«🥧» (U+1F967)"},
        {"Сөт", "«ө» (U+04E9)"},
        {"бад \xFF байт", "«\\xFF»"},
    };
    for (const Case& c : cases) {
        Workbook book;
        Sheet& sheet = append_sheet(book, "(Обед)Первое", 4, 8);
        sheet.set_cell_text(1, 0, "Щи");
        // The dish name stands in the same column as the bad text below. That is how the message
        // can say which dish the field belongs to.
        sheet.set_cell_text(7, kSlotNameRow, "Щи");
        sheet.set_cell_text(7, kSlotCaloriesRow, c.text);
        try {
            sheet_text(sheet);
            // Reached only if sheet_text did not throw. ADD_FAILURE records the failure and lets
            // the remaining cases run.
            ADD_FAILURE() << "stored: " << c.text;
        } catch (const Error& error) {
            const std::string told = error.what();
            EXPECT_NE(told.find("«(Обед)Первое»"), std::string::npos) << told;
            // The dish is named, not the cell's column and row.
            EXPECT_NE(told.find("поле блюда «Щи»"), std::string::npos) << told;
            EXPECT_EQ(told.find("(7,3)"), std::string::npos) << told;
            EXPECT_NE(told.find(c.named), std::string::npos) << told;
        }
    }
}

TEST_F(BaseFile, RoundTripKeepsEveryTableAndTextAndDropsDeletedSheets)
{
    // By hand, cell by cell: the round trip is about raw cells, the last one of a sheet included.
    auto book = new_base_book();
    Sheet& settings = *book->sheets.sheet(kSettingsSheet);
    settings.set_cell_text(0, 2, "Завтрак");
    add_kind_block(*book, "Завтрак");
    Sheet& salads = append_sheet(*book, "(Завтрак)Салаты", kMenuRows, kMenuCols);
    salads.set_cell_text(5, 2, "Винегрет");
    Sheet& soups = append_sheet(*book, "(Завтрак)Супы", kMenuRows, kMenuCols);
    // The text begins and ends with the separators of the line format, so splitting at any "=" but
    // the first, or at a later comma, would change it.
    soups.set_cell_text(1, 12, "=начало,и=ещё,=");
    // Columns run from 0 to 404 and rows from 0 to 1012, so this is the last cell of the table; an
    // off-by-one in the bounds check would refuse or lose it.
    soups.set_cell_text(404, 1012, ",");
    mark_deleted(salads);

    const auto loaded = round_trip(*book);

    // Four sheets were in the book and the deleted one is not written, so the soups, appended
    // fourth, load as sheet 2.
    ASSERT_EQ(loaded->sheets.count(), 3);
    EXPECT_EQ(loaded->sheets.sheet(0)->title, "Настройки");
    EXPECT_EQ(loaded->sheets.sheet(1)->title, "Требование-накладная");
    // With one kind added the requisition is nine columns wide, and the name of the kind stands in
    // column 4 of row 0's block area, read here at (4, 0).
    EXPECT_EQ(loaded->sheets.sheet(1)->col_count(), 9);
    EXPECT_EQ(loaded->sheets.sheet(1)->cell_text(4, 0), "Завтрак");
    const Sheet& loaded_soups = *loaded->sheets.sheet(2);
    EXPECT_EQ(loaded_soups.title, "(Завтрак)Супы");
    EXPECT_EQ(loaded_soups.cell_text(1, 12), "=начало,и=ещё,=");
    EXPECT_EQ(loaded_soups.cell_text(404, 1012), ",");
    EXPECT_EQ(loaded->sheets.sheet(0)->cell_text(0, 2), "Завтрак");
    EXPECT_EQ(find_menu_sheet(*loaded, "Завтрак", "Салаты"), -1);

    std::vector<std::string> names;
    for (const auto& entry : entries()) names.push_back(entry.name);
    // An entry is named by the sheet title plus ".ini", and the entries follow the order of the
    // sheets.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Настройки.ini", "Требование-накладная.ini", "(Завтрак)Супы.ini"}));
}

// A window lets its events through while a big base loads or saves: the load and the save call
// the pump at least once per table, and what they write and read is what they do without it.
TEST_F(BaseFile, LoadAndSavePumpAtEveryTableAndKeepTheCells)
{
    auto book = new_base_book();
    add_kind_block(*book, "Обед");
    for (const char* section : {"Первое", "Второе", "Третье"})
        append_sheet(*book, menu_sheet_title("Обед", section), kMenuRows, kMenuCols)
            .set_cell_text(kFirstSlotCol, kSlotNameRow, std::string("Блюдо на ") + section);
    // Two fixed tables and three menu tables make 5, the least number of pump calls expected from
    // a save and from a load.
    const int tables = book->sheets.count();

    int save_pumps = 0;
    save_base(*book, file, secrets, nullptr, [&] { ++save_pumps; });
    EXPECT_GE(save_pumps, tables);
    // The texts are collected at once, since the plain save below overwrites the same file. Names
    // are joined in as well, so a renamed or reordered entry would show up too.
    const std::string pumped_texts = [&] {
        std::string texts;
        for (const auto& entry : entries()) texts += entry.name + "\n" + entry.bytes;
        return texts;
    }();
    save_base(*book, file, secrets);
    std::string plain_texts;
    for (const auto& entry : entries()) plain_texts += entry.name + "\n" + entry.bytes;
    EXPECT_EQ(pumped_texts, plain_texts);

    int load_pumps = 0;
    const auto loaded = load_base_container(file, secrets, nullptr, [&] { ++load_pumps; });
    EXPECT_GE(load_pumps, tables);
    ASSERT_EQ(loaded->sheets.count(), tables);
    // Sheets 0 and 1 are the fixed tables and 2 to 4 the sections in the order they were added, so
    // index 4 is the third section.
    EXPECT_EQ(loaded->sheets.sheet(4)->cell_text(kFirstSlotCol, kSlotNameRow), "Блюдо на Третье");
}

// A command that reads one kind takes the fixed tables and that kind's tables only; a kind whose
// name begins like it («Обед 2») is another kind.
TEST_F(BaseFile, TheTablesOfOneKindLoadAlone)
{
    auto book = new_base_book();
    for (const char* kind : {"Обед", "Обед 2", "Завтрак"}) {
        add_kind_block(*book, kind);
        append_sheet(*book, menu_sheet_title(kind, "Первое"), kMenuRows, kMenuCols)
            .set_cell_text(kFirstSlotCol, kSlotNameRow, std::string("Суп: ") + kind);
    }
    save_base(*book, file, secrets);

    // Titles have the form "(kind)section". Matching must include the closing bracket: "(Обед"
    // alone would also match the tables of "(Обед 2)".
    const auto loaded = load_kind_tables(file, secrets, "Обед");
    std::vector<std::string> titles;
    for (int i = 0; i < loaded->sheets.count(); ++i) titles.push_back(loaded->sheets.sheet(i)->title);
    EXPECT_EQ(titles, (std::vector<std::string>{std::string(kSettingsTitle), std::string(kRequisitionTitle),
                                                "(Обед)Первое"}));
    EXPECT_EQ(loaded->sheets.sheet(2)->cell_text(kFirstSlotCol, kSlotNameRow), "Суп: Обед");
    // The requisition keeps every kind's block: the kind's figures are found where they were.
    EXPECT_EQ(find_kind_block(*loaded, "Завтрак"), find_kind_block(*book, "Завтрак"));
    // The comparison above would also hold if both lookups had failed with the same negative
    // result; this check rules that out.
    EXPECT_GE(find_kind_block(*loaded, "Завтрак"), 0);
}

TEST_F(BaseFile, AnEmptySheetIsStoredAsItsCountsAndComesBackWithThem)
{
    auto book = new_base_book();
    append_sheet(*book, "(Обед)Первое", 7, 3);
    save_base(*book, file, secrets);
    // Nothing follows the two counts, 7 rows and 3 columns. Without them an empty sheet would have
    // no size to come back with.
    EXPECT_EQ(entries()[2].bytes, "7\r\n3\r\n");
    const auto loaded = load_base_container(file, secrets);
    EXPECT_EQ(loaded->sheets.sheet(2)->row_count(), 7);
    EXPECT_EQ(loaded->sheets.sheet(2)->col_count(), 3);
}

TEST_F(BaseFile, ThePasswordIsNeverStoredInClearAndComesBack)
{
    auto book = new_base_book();
    book->sheets.sheet(kSettingsSheet)->set_cell_text(7, 1, "пароль-42");
    const auto loaded = round_trip(*book);
    EXPECT_EQ(loaded->sheets.sheet(kSettingsSheet)->cell_text(7, 1), "пароль-42");
    const std::string stored = entries()[0].bytes;
    // The search uses the Windows-1251 form because that is how the entry is stored. Looking for
    // the UTF-8 bytes would find nothing even if the password stood there in clear.
    EXPECT_EQ(stored.find(utf8_to_cp1251("пароль-42")), std::string::npos);
    EXPECT_NE(stored.find("7,1=enc1:"), std::string::npos);

    // Another user's key cannot open it: the password loads empty, the rest loads.
    SecretBox other(folder.path() / "other" / "secret.key");
    // No StoredPassword is passed, so the load has nowhere to report the unreadable password; it
    // still succeeds and leaves the cell empty.
    const auto elsewhere = load_base_container(file, other);
    EXPECT_EQ(elsewhere->sheets.sheet(kSettingsSheet)->cell_text(7, 1), "");
    EXPECT_EQ(elsewhere->sheets.sheet(kSettingsSheet)->cell_text(0, 0), "1");
}

TEST_F(BaseFile, ReadsLinesInAnyOrderAndStopsAtTheFirstEmptyLine)
{
    // Column 0, row 2 is given twice and the later line wins. The empty line ends the table, so
    // "1,2" after it is not read. The second entry ends its lines with a bare LF, which is
    // accepted as well.
    write_container({{"Настройки.ini", "42\r\n21\r\n0,2=Обед\r\n0,0=3\r\n0,2=Ужин\r\n\r\n1,2=пропало\r\n"},
                     {"Требование-накладная.ini", "1002\n4\n1,1=Молоко\n"}});
    const auto book = load_base_container(file, secrets);
    const Sheet& settings = *book->sheets.sheet(kSettingsSheet);
    EXPECT_EQ(settings.cell_text(0, 0), "3");
    EXPECT_EQ(settings.cell_text(0, 2), "Ужин");
    EXPECT_EQ(settings.cell_text(1, 2), "");
    EXPECT_EQ(settings.cell_text(1, 0), "1");  // an empty colour scheme reads as blue
    EXPECT_EQ(book->sheets.sheet(kRequisitionSheet)->cell_text(1, 1), "Молоко");
}

// Lines as a saved base writes them are read in one pass; every other form takes the general
// road. Both must read a cell alike.
TEST_F(BaseFile, CellLinesInEveryFormReadAlike)
{
    const std::string requisition = "1002\r\n4\r\n1,1=Молоко\r\n";
    struct Case
    {
        std::string line;
        int col;
        int row;
        std::string text;
    };
    // The first two lines have the form a save writes. The others vary one thing at a time: plus
    // signs, leading zeros, a bare LF or CR, no line end at all, an empty text, and spaces, which
    // belong to the text and are not trimmed.
    const std::vector<Case> cases = {
        {"3,5=12,5\r\n", 3, 5, "12,5"},
        {"3,5=a=b,c\r\n", 3, 5, "a=b,c"},
        {"+3,+5=плюс\r\n", 3, 5, "плюс"},
        {"003,0005=нули\r\n", 3, 5, "нули"},
        {"000000000003,5=длинный номер\r\n", 3, 5, "длинный номер"},
        {"3,5=только LF\n", 3, 5, "только LF"},
        {"3,5=только CR\r", 3, 5, "только CR"},
        {"3,5=в конце", 3, 5, "в конце"},
        {"3,5=\r\n", 3, 5, ""},
        {"3,5= пробелы \r\n", 3, 5, " пробелы "},
    };
    for (const Case& c : cases) {
        // After a line end, one more cell: it must come out as a cell of its own.
        const bool ended = c.line.ends_with('\n') || c.line.ends_with('\r');
        // The extra cell is added only after a line end. Put straight after "3,5=в конце" it would
        // become part of that text, so in that case (4, 5) is expected to be empty.
        write_container({{"Настройки.ini", "42\r\n21\r\n" + c.line + (ended ? "4,5=после\r\n" : "")},
                         {"Требование-накладная.ini", requisition}});
        const auto book = load_base_container(file, secrets);
        const Sheet& settings = *book->sheets.sheet(kSettingsSheet);
        EXPECT_EQ(settings.cell_text(c.col, c.row), c.text) << c.line;
        EXPECT_EQ(settings.cell_text(4, 5), ended ? "после" : "") << c.line;
    }
}

TEST_F(BaseFile, InvalidContainersAreRefusedWithTheEntryAndTheLine)
{
    const std::string requisition = "1002\r\n4\r\n";
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> sheets;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{{"Требование-накладная.ini", requisition}}, "нет таблицы «Настройки.ini»"},
        {{{"Настройки.ini", "42\r\n21\r\n"}}, "нет таблицы «Требование-накладная.ini»"},
        {{{"Настройки.ini", "сорок\r\n21\r\n"}, {"Требование-накладная.ini", requisition}},
         "«Настройки.ini», строка 1"},
        {{{"Настройки.ini", "42\r\n\r\n"}, {"Требование-накладная.ini", requisition}},
         "«Настройки.ini», строка 2"},
        {{{"Настройки.ini", "99999999\r\n21\r\n"}, {"Требование-накладная.ini", requisition}},
         "«Настройки.ini», строка 1: число строк таблицы вне допустимых пределов"},
        {{{"Настройки.ini", "42\r\n-1\r\n"}, {"Требование-накладная.ini", requisition}},
         "«Настройки.ini», строка 2: число столбцов таблицы вне допустимых пределов"},
        {{{"Настройки.ini", "42\r\n21\r\n0,0=1\r\nx,1=2\r\n"}, {"Требование-накладная.ini", requisition}},
         "«Настройки.ini», строка 4"},
        {{{"Настройки.ini", "42\r\n21\r\n0,1 2\r\n"}, {"Требование-накладная.ini", requisition}},
         "«Настройки.ini», строка 3"},
        {{{"Настройки.ini", "42\r\n21\r\n21,0=a\r\n"}, {"Требование-накладная.ini", requisition}},
         "«Настройки.ini», строка 3: ячейка за пределами таблицы"},
        {{{"Настройки.ini", "42\r\n21\r\n"},
          {"Требование-накладная.ini", requisition},
          {"(Обед)Первое.ini", "1\r\n"}},
         "«(Обед)Первое.ini», строка 2"},
    };
    for (const Case& c : cases) {
        write_container(c.sheets);
        // A refused load must leave the file exactly as it was, so the bytes are compared again
        // after the error.
        const std::string before = read_file(file);
        try {
            load_base_container(file, secrets);
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
        EXPECT_EQ(read_file(file), before);
    }

    // Data that is no container at all is no base of the program, whatever it is.
    for (const std::string& bytes : {std::string("3\r\n2\r\n0,0=x\r\n"), std::string()}) {
        // The first text would be a well-formed table if it were inside a zip, the second is an
        // empty file. Both get the same message, compared here in full.
        std::ofstream(file, std::ios::binary) << bytes;
        try {
            load_base_container(file, secrets);
            ADD_FAILURE() << "accepted a file that is no container";
        } catch (const Error& error) {
            EXPECT_EQ(
                std::string(error.what()),
                "Файл «" + file.string() +
                    "» — не база программы «Редактор меню»: он повреждён или это другой файл. Если это ваша "
                    "база, верните её из резервной копии.");
        }
    }
}

// A newer version may keep files of its own in the container: they come back byte for byte
// through a load and a save, and nothing else sees them.
TEST_F(BaseFile, EntriesThatAreNoTableComeBackUnchangedAndAreOtherwiseIgnored)
{
    const std::string version = "2.0\r\n\xFF\x00\xD0 binary";
    // The entries that are no table stand at 1, 3 and 4, among the tables, so the load has to pick
    // them out rather than take a tail of the archive.
    std::vector<spreadsheet::ZipEntry> zip{
        {"Настройки.ini", utf8_to_cp1251("42\r\n21\r\n0,2=Обед\r\n")},
        {"version.txt", version},
        {"Требование-накладная.ini", utf8_to_cp1251("1002\r\n4\r\n1,1=Молоко\r\n")},
        {"meta/notes.ini", "not a table of ours"},
        {".ini", ""},
        {"(Обед)Первое.ini", utf8_to_cp1251("1013\r\n405\r\n5,2=Щи\r\n")},
    };
    std::ofstream(file, std::ios::binary) << spreadsheet::write_zip(zip);

    KeptEntries kept;
    // The last argument collects the entries that are no table, in archive order. The caller has
    // to hand them to the next save, or they are gone from the new container.
    const auto book = load_base_container(file, secrets, nullptr, {}, &kept);
    ASSERT_EQ(book->sheets.count(), 3);
    EXPECT_EQ(book->sheets.sheet(2)->title, "(Обед)Первое");
    EXPECT_EQ(book->sheets.sheet(2)->cell_text(5, 2), "Щи");
    EXPECT_EQ(kept, (KeptEntries{zip[1], zip[3], zip[4]}));
    // Without anyone to keep them the load ignores them just the same.
    EXPECT_EQ(load_base_container(file, secrets)->sheets.count(), 3);

    save_base(*book, file, secrets, nullptr, {}, &kept);
    const auto saved = entries();
    ASSERT_EQ(saved.size(), 6u);
    // The save writes the three tables first and the kept entries after them, so their place in
    // the archive changes but their order and bytes do not.
    EXPECT_EQ(KeptEntries(saved.end() - 3, saved.end()), kept);
    KeptEntries again;
    load_base_container(file, secrets, nullptr, {}, &again);
    EXPECT_EQ(again, kept);

    // "x.ini.bak" counts as a table although ".ini" is not at its end. A bare ".ini" does not,
    // since no title stands before it, nor does a name with a folder in it.
    for (const auto& [name, table] : std::vector<std::pair<std::string, bool>>{{"Настройки.ini", true},
                                                                               {"(Обед)Первое.ini", true},
                                                                               {"x.ini.bak", true},
                                                                               {"version.txt", false},
                                                                               {".ini", false},
                                                                               {"meta/notes.ini", false},
                                                                               {"ini", false}})
        EXPECT_EQ(is_table_entry(name), table) << name;
}

TEST_F(BaseFile, ATitleThatCannotNameAFileStopsTheSaveAndKeepsTheOldContainer)
{
    auto book = new_base_book();
    save_base(*book, file, secrets);
    const std::string before = read_file(file);
    // The slash would turn the entry name into a path, and a name like "meta/notes.ini" is not
    // taken for a table on load, so the sheet could not come back.
    append_sheet(*book, "(Обед)Первое/Второе", 1, 1);
    EXPECT_THROW(save_base(*book, file, secrets), Error);
    // The error must come before the old container is touched: a save that fails halfway would
    // otherwise cost the user the last good base.
    EXPECT_EQ(read_file(file), before);
}

TEST_F(BaseFile, ABaseFolderWithoutAContainerLoadsTheTwoFixedTables)
{
    // A missing container is a normal start, not an error: the load supplies a new book with the
    // settings and the requisition.
    const LoadedBase empty = load_base(folder.path(), secrets);
    EXPECT_FALSE(empty.from_container);
    EXPECT_FALSE(empty.old_base);
    ASSERT_EQ(empty.book->sheets.count(), 2);
    EXPECT_EQ(empty.book->sheets.sheet(0)->cell_text(0, 0), "1");

    // An empty file is enough: its presence in the folder is what sets old_base.
    std::ofstream(folder.path() / "nakladnaya.ini") << "";
    EXPECT_TRUE(load_base(folder.path(), secrets).old_base);
}

TEST_F(BaseFile, SavingWhereTheBaseBelongsCreatesTheDayFolder)
{
    auto book = new_base_book();
    const fs::path day = save_base_where_it_belongs(*book, folder.path(), "01.09.2026", secrets);
    EXPECT_EQ(day, folder.path() / "base" / "01.09.2026" / "data.mnx");
    EXPECT_TRUE(fs::exists(day));
    // A save for a day goes to that day's folder alone and does not create the undated base. An
    // empty day, as below, selects the undated one.
    EXPECT_FALSE(fs::exists(folder.path() / "base" / "data.mnx"));
    EXPECT_EQ(save_base_where_it_belongs(*book, folder.path(), "", secrets),
              folder.path() / "base" / "data.mnx");
}

}  // namespace
}  // namespace menu::base
