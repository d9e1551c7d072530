/*
 * Checks the conversion of an old base, a setting.ini plus a folder of Windows-1251 text files,
 * into a workbook. The settings reader runs first, because it fixes the kinds, their file numbers
 * and their blocks in the requisition; products, prices, markups and dishes are then placed by
 * those numbers. The readers are tested one at a time on texts held in memory, then
 * import_old_base is run over a temporary folder, and last the deletion of the old files. Damaged,
 * short or missing input mostly yields empty cells, while names that cannot become table names
 * stop the import with an Error.
 */
#include "base/old_base_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp1251.h"
#include "common/error.h"
#include "data_folder.h"

namespace menu::base {
namespace {

namespace fs = std::filesystem;
using fixtures::DataFolder;
using fixtures::write_file;
using Texts = std::vector<std::string>;

// An old text file as the previous version wrote it: Windows-1251, every line ended by CR LF.
std::string old_file(std::initializer_list<std::string_view> lines, std::string_view end = "\r\n")
{
    // The terminator follows the last line too. A test that needs a file cut off inside a line
    // calls utf8_to_cp1251 itself or shortens the result.
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += end;
    }
    return utf8_to_cp1251(text);
}

// Both ends are included, so columns 0 to 14 give 15 texts. Mind the order: this helper takes the
// row first, cell_text takes the column first.
Texts row_texts(const Sheet& sheet, int row, int first, int last)
{
    Texts texts;
    for (int c = first; c <= last; ++c) texts.emplace_back(sheet.cell_text(c, row));
    return texts;
}

// Reads down one column, both ends included. Tests often ask for one row more than they filled, to
// show that nothing was written past the end.
Texts column_texts(const Sheet& sheet, int col, int first, int last)
{
    Texts texts;
    for (int r = first; r <= last; ++r) texts.emplace_back(sheet.cell_text(col, r));
    return texts;
}

Texts sheet_titles(const Workbook& book)
{
    Texts titles;
    for (int i = 0; i < book.sheets.count(); ++i) titles.push_back(book.sheets.sheet(i)->title);
    return titles;
}

const std::string kSettingIni = old_file({
    "ООО Школьное питание",
    "не используется",
    "Завтрак;Каша;",
    "Обед;;Первое;Второе;",
    "~end~",
    "Склад;Кухня;Питание;Директор;Иванов И.И.;;;;;;;;;Завтрак",
    ";Кухня;",
    "~end~",
    "0504202",
    "12345678",
    "не используется",
    "1",
    "menu.example.org",
    "8080",
    "stol",
    "секрет",
    "0330511",
    "да",
});

TEST(OldBaseSettings, FillsKindsSectionsSignaturesCodesAndServer)
{
    auto book = new_base_book();
    const OldSettings settings = read_old_settings(kSettingIni, *book);
    const Sheet& sheet = *book->sheets.sheet(kSettingsSheet);

    EXPECT_EQ(settings.organisation, "ООО Школьное питание");
    ASSERT_EQ(settings.kinds.size(), 2u);
    EXPECT_EQ(settings.kinds[0].name, "Завтрак");
    EXPECT_EQ(settings.kinds[1].name, "Обед");
    // The file number is the place of the kind's line in the list, counted from 1. It is what the
    // names of the price, markup and dish files begin with.
    EXPECT_EQ(settings.kinds[1].file_number, 2);

    // The empty field between Обед and Первое is skipped: the sections stay packed.
    EXPECT_EQ(row_texts(sheet, 2, 0, 2), (Texts{"Завтрак", "Каша", ""}));
    EXPECT_EQ(row_texts(sheet, 3, 0, 3), (Texts{"Обед", "Первое", "Второе", ""}));
    EXPECT_EQ(sheet.cell_text(0, 4), "");

    // Signatures keep the places of their empty fields.
    EXPECT_EQ(row_texts(sheet, 22, 0, 14), (Texts{"Завтрак", "Склад", "Кухня", "Питание", "Директор",
                                                  "Иванов И.И.", "", "", "", "", "", "", "", "", "Завтрак"}));
    // Signature fields start at column 1, after the kind name. The line ;Кухня; has an empty first
    // field, so Кухня stays in column 2 and does not move left.
    EXPECT_EQ(row_texts(sheet, 23, 0, 3), (Texts{"Обед", "", "Кухня", ""}));

    // The cells do not follow the order of the file: 0330511 is the ninth line after the second
    // ~end~ but goes to column 1, and 12345678, the second line, goes to column 2.
    EXPECT_EQ(row_texts(sheet, 1, 0, 8), (Texts{"0504202", "0330511", "12345678", "1", "menu.example.org",
                                                "8080", "stol", "секрет", "0"}));

    const Sheet& requisition = *book->sheets.sheet(kRequisitionSheet);
    // Four product columns come first, then five columns for each kind. Kind k, counted from 0,
    // starts at 4 + 5k, so the two blocks begin at columns 4 and 9.
    EXPECT_EQ(requisition.col_count(), 4 + 2 * 5);
    EXPECT_EQ(find_kind_block(*book, "Завтрак"), 4);
    EXPECT_EQ(find_kind_block(*book, "Обед"), 9);
    EXPECT_EQ(book->sheets.count(), 2) << "menu sheets are made by the import, not by the settings reader";
}

// Only the semicolon separates fields, and empty fields are dropped before the row is filled. In
// ;;Обед;Первое; the two leading fields vanish, so Обед becomes the name in column 0 and Первое
// the first section in column 1.
TEST(OldBaseSettings, KindLinesAreReadFieldByField)
{
    struct Case
    {
        std::string_view line;
        Texts row;  // settings (0…3, 2) after reading
    };
    const Case cases[] = {
        {"Обед;;Первое;Второе;", {"Обед", "Первое", "Второе", ""}},
        {";;Обед;Первое;", {"Обед", "Первое", "", ""}},            // the name is the first non-empty field
        {"Обед;Первое;Второе", {"Обед", "Первое", "Второе", ""}},  // the last field lacks its ";"
        {"Обед", {"Обед", "", "", ""}},
        {"Обед;Перв|ое$;", {"Обед", "Перв|ое$", "", ""}},  // other separators are plain text
        {";;;", {"", "", "", ""}},                         // names no kind
        {"", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto book = new_base_book();
        // The kind line is the third line of the file, the first one that is read as a kind; its
        // row in the settings is 2.
        const OldSettings settings = read_old_settings(old_file({"Орг", "", c.line, "~end~"}), *book);
        EXPECT_EQ(row_texts(*book->sheets.sheet(kSettingsSheet), 2, 0, 3), c.row);
        EXPECT_EQ(settings.kinds.size(), c.row[0].empty() ? 0u : 1u);
    }
}

// Two numberings must stay apart. The row in the settings and the block in the requisition count
// only the kinds that were kept, while the file number counts the lines. Ужин is on the third
// line, so it has file number 3, yet it takes the second row and the second block. If the file
// number followed the row, its prices and dishes would be looked for in the files of another
// number.
TEST(OldBaseSettings, ALineWithoutAKindTakesNoRowButKeepsTheFileNumbersOfTheOthers)
{
    auto book = new_base_book();
    const OldSettings settings = read_old_settings(
        old_file({"Орг", "", "Завтрак;Каша;", ";;", "Ужин;Горячее;", "~end~", "А;", "Б;", "В;", "~end~"}),
        *book);
    const Sheet& sheet = *book->sheets.sheet(kSettingsSheet);

    ASSERT_EQ(settings.kinds.size(), 2u);
    EXPECT_EQ(settings.kinds[0].file_number, 1);
    EXPECT_EQ(settings.kinds[1].file_number, 3);
    EXPECT_EQ(column_texts(sheet, 0, 2, 4), (Texts{"Завтрак", "Ужин", ""}));
    // The signature line of the empty kind line goes with it.
    EXPECT_EQ(column_texts(sheet, 1, 22, 24), (Texts{"А", "В", ""}));
    EXPECT_EQ(find_kind_block(*book, "Ужин"), 9);
}

// A missing ~end~ is no error. In the first file the kinds run to the end, so no signature, code
// or server line remains; in the second file the same happens to the signatures.
TEST(OldBaseSettings, WithoutEndLinesTheListRunsToTheEndOfTheFile)
{
    auto book = new_base_book();
    const OldSettings settings =
        read_old_settings(old_file({"Орг", "", "Завтрак;Каша;", "Обед;Первое;"}), *book);
    const Sheet& sheet = *book->sheets.sheet(kSettingsSheet);
    EXPECT_EQ(settings.kinds.size(), 2u);
    EXPECT_EQ(row_texts(sheet, 22, 0, 2), (Texts{"Завтрак", "", ""}));
    // Codes and server are missing: empty texts, and both switches off.
    EXPECT_EQ(row_texts(sheet, 1, 0, 8), (Texts{"", "", "", "0", "", "", "", "", "0"}));

    auto second = new_base_book();
    read_old_settings(old_file({"Орг", "", "Обед;Первое;", "~end~", "Склад;Кухня;"}), *second);
    EXPECT_EQ(row_texts(*second->sheets.sheet(kSettingsSheet), 22, 0, 2), (Texts{"Обед", "Склад", "Кухня"}));
}

TEST(OldBaseSettings, ShortAndEmptyFilesSupplyEmptyValues)
{
    // These texts go to the reader as they are, without old_file: nothing at all, one line without
    // a terminator, and two empty lines.
    for (std::string_view text :
         {std::string_view{}, std::string_view{"Орг"}, std::string_view{"\r\n\r\n"}}) {
        auto book = new_base_book();
        const OldSettings settings = read_old_settings(text, *book);
        EXPECT_TRUE(settings.kinds.empty());
        EXPECT_EQ(book->sheets.sheet(kSettingsSheet)->cell_text(3, 1), "0");
        // With no kind there is no block, which leaves the four product columns alone.
        EXPECT_EQ(book->sheets.sheet(kRequisitionSheet)->col_count(), 4);
    }
}

// The file offers 25 kinds with 25 sections and 20 signature fields each, while the tables take
// 20, 20 and 14. Kind k, counted from 1, goes to row k + 1 and its signatures to row k + 21, so
// the last kind kept fills rows 21 and 41.
TEST(OldBaseSettings, KindsSectionsAndSignaturesStopAtTheLimitsOfTheTables)
{
    std::string kinds;
    std::string signatures;
    for (int k = 1; k <= 25; ++k) {
        kinds += "Вид" + std::to_string(k) + ";";
        for (int s = 1; s <= 25; ++s) kinds += "Р" + std::to_string(s) + ";";
        kinds += "\r\n";
        for (int f = 1; f <= 20; ++f) signatures += "п" + std::to_string(f) + ";";
        signatures += "\r\n";
    }
    auto book = new_base_book();
    const OldSettings settings = read_old_settings(
        utf8_to_cp1251("Орг\r\n\r\n" + kinds + "~end~\r\n" + signatures + "~end~\r\n1\r\n2\r\n\r\n1\r\n"),
        *book);
    const Sheet& sheet = *book->sheets.sheet(kSettingsSheet);

    EXPECT_EQ(settings.kinds.size(), 20u);
    EXPECT_EQ(sheet.cell_text(0, 21), "Вид20");
    EXPECT_EQ(sheet.cell_text(20, 21), "Р20");
    EXPECT_EQ(sheet.cell_text(14, 41), "п14");
    EXPECT_EQ(sheet.cell_text(15, 41), "") << "the signature row has 14 fields";
    // The surplus fields must not widen the sheet either.
    EXPECT_EQ(sheet.col_count(), kSettingsCols);
    EXPECT_EQ(book->sheets.sheet(kRequisitionSheet)->col_count(), 4 + 20 * 5);
    // The lists past the limits are still read through: the codes come after them.
    EXPECT_EQ(row_texts(sheet, 1, 0, 3), (Texts{"1", "", "2", "1"}));
}

// The name decides whether a line is a product. The first line without one ends the list, be it
// ~end~, an empty line or 20$$кг$, and whatever follows is not read.
TEST(OldBaseProducts, ListEndsAtTheFirstLineWithoutAName)
{
    struct Case
    {
        std::string text;
        Texts names;  // requisition column 1 from row 1
        std::string count_cell;
    };
    // The cut in the fifth case falls right after a name. In Windows-1251 each character is one
    // byte: the first line takes 12 and its CR LF 2, and 20$Хлеб takes 7 more, 21 in all. The
    // missing $ must not cost the product its name.
    const Case cases[] = {
        {old_file({"10$Молоко$л$лишнее$", "10$Хлеб$шт$", "~end~"}), {"Молоко", "Хлеб"}, "2"},
        {old_file({"10$Молоко$л$", "20$$кг$", "30$Масло$кг$"}),
         {"Молоко"},
         "1"},  // later products are ignored
        {old_file({"10$Молоко$л$", "", "30$Масло$кг$"}), {"Молоко"}, "1"},
        {old_file({"10$Молоко$л", "20$Хлеб"}, "\n"), {"Молоко", "Хлеб"}, "2"},  // LF only, no last terminator
        {old_file({"10$Молоко$л$", "20$Хлеб$шт$"}).substr(0, 21),
         {"Молоко", "Хлеб"},
         "2"},                           // cut inside a line
        {old_file({"~end~"}), {}, "1"},  // no product: the products grid still has its one row
        {"", {}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cp1251_to_utf8(c.text));
        auto book = new_base_book();
        const int products = read_old_products(c.text, *book);
        const Sheet& requisition = *book->sheets.sheet(kRequisitionSheet);
        EXPECT_EQ(products, static_cast<int>(c.names.size()));
        // The column is read one row past the last product, and the expected list gets one empty
        // text to match, so a surplus product would show.
        EXPECT_EQ(column_texts(requisition, 1, 1, products + 1), [&] {
            Texts expected = c.names;
            expected.push_back("");
            return expected;
        }());
        EXPECT_EQ(book->sheets.sheet(kSettingsSheet)->cell_text(0, 0), c.count_cell);
    }
}

// The first three fields go to columns 0 to 2. The 7 in the fourth field is not carried over, and
// column 3 stays empty. A product may lack its account and unit, as Соль does.
TEST(OldBaseProducts, AccountNameAndUnitGoToTheirColumns)
{
    auto book = new_base_book();
    read_old_products(old_file({"105.1$Молоко 3,2%$л$7$", "$Соль$$"}), *book);
    const Sheet& requisition = *book->sheets.sheet(kRequisitionSheet);
    EXPECT_EQ(row_texts(requisition, 1, 0, 3), (Texts{"105.1", "Молоко 3,2%", "л", ""}));
    EXPECT_EQ(row_texts(requisition, 2, 0, 3), (Texts{"", "Соль", "", ""}));
}

// Row 0 holds the headings, so product p sits in row p and the last one kept is in row 1000. The
// five lines after it are ignored without an error.
TEST(OldBaseProducts, StopsAtAThousandProducts)
{
    std::string text;
    for (int p = 1; p <= 1005; ++p) text += "1$П" + std::to_string(p) + "$кг$\r\n";
    auto book = new_base_book();
    EXPECT_EQ(read_old_products(utf8_to_cp1251(text), *book), 1000);
    const Sheet& requisition = *book->sheets.sheet(kRequisitionSheet);
    EXPECT_EQ(requisition.cell_text(1, 1000), "П1000");
    EXPECT_EQ(requisition.cell_text(1, 1001), "");
    EXPECT_EQ(book->sheets.sheet(kSettingsSheet)->cell_text(0, 0), "1000");
}

// Line n belongs to product n, counted from 1. An empty line leaves the cell empty but keeps its
// place, so 7 stays with the third product. The last argument is the number of products: 99 is on
// the fourth line and is dropped.
TEST(OldBaseProducts, PricesAndMarkupsAreReadOneLinePerProduct)
{
    auto book = new_base_book();
    // The block has to exist before a column is read into it. As the first one it starts at column
    // 4, which is why the target columns are 4 plus an offset.
    add_kind_block(*book, "Обед");
    read_old_product_column(old_file({"12,5", "", "7", "99"}), *book, 4 + kBlockPrice, 3);
    read_old_product_column(old_file({"10"}), *book, 4 + kBlockMarkup, 3);  // short file
    const Sheet& requisition = *book->sheets.sheet(kRequisitionSheet);
    EXPECT_EQ(column_texts(requisition, 4 + kBlockPrice, 0, 4), (Texts{"", "12,5", "", "7", ""}));
    EXPECT_EQ(column_texts(requisition, 4 + kBlockMarkup, 1, 3), (Texts{"10", "", ""}));
}

// A section of two dishes over three products, as the previous version wrote it.
const std::string kDishFile = old_file({
    "52,3$1$48,1$0$",
    "Борщ$№ 110$Каша гречневая$ТТК 5$",
    "120$Супы|2,1|3,4|10,5|$250$Гарниры|5|4|30|$",
    "x$y$z$w$",
    "10$$20$$",
    "250$$150$$",
    "0,2$2$$$",
    "$$0,07$1,4$",
    "0,05$0,5$0,01$0,2$",
    "лишняя строка$$",
});

// Dish d, counted from 0, has its slot at column 5 + 2d. Fields come in pairs per dish, and the
// two fields of a pair go to different rows: 52,3$1 puts 52,3 in row 1 and the mark 1 in row 0.
// The group field is split further at the bars: Супы goes to row 6 and its three numbers to rows 8
// to 10, since row 7 holds the second field of the name line. The fourth line of the file,
// x$y$z$w$, leaves no trace in the sheet.
TEST(OldBaseDishes, TwoDishesFillSlotsFiveAndSeven)
{
    auto book = new_base_book();
    Sheet& sheet = append_sheet(*book, "(Обед)Первое", kMenuRows, kMenuCols);
    int pumped = 0;
    read_old_dishes(kDishFile, sheet, 3, [&] { ++pumped; });

    EXPECT_EQ(column_texts(sheet, 5, 0, 10),
              (Texts{"1", "52,3", "Борщ", "120", "10", "250", "Супы", "№ 110", "2,1", "3,4", "10,5"}));
    EXPECT_EQ(column_texts(sheet, 7, 0, 10),
              (Texts{"0", "48,1", "Каша гречневая", "250", "20", "150", "Гарниры", "ТТК 5", "5", "4", "30"}));
    EXPECT_EQ(column_texts(sheet, 6, 0, 11), Texts(12)) << "the second column of a slot has no header";
    EXPECT_EQ(row_texts(sheet, 11, 0, 2), (Texts{"Борщ", "Каша гречневая", ""}));
    // Norms of products 0…2 at rows 12…14, quantities beside them; line 10 is past P + 6.
    EXPECT_EQ(column_texts(sheet, 5, 12, 15), (Texts{"0,2", "", "0,05", ""}));
    EXPECT_EQ(column_texts(sheet, 6, 12, 15), (Texts{"2", "", "0,5", ""}));
    EXPECT_EQ(column_texts(sheet, 7, 12, 15), (Texts{"", "0,07", "0,01", ""}));
    EXPECT_EQ(column_texts(sheet, 8, 12, 15), (Texts{"", "1,4", "0,2", ""}));
    EXPECT_TRUE(sheet.row_is_empty(15));
    // There is no third dish, so the next slot, at column 9, has no name.
    EXPECT_EQ(sheet.cell_text(9, 2), "");
    // The callback runs once for each line read: six header lines and one norm line for each of
    // the three products. The tenth line is not counted.
    EXPECT_EQ(pumped, 9);
}

// Missing fields leave cells empty without moving the others. In the name line Борщ is field 0 and
// Каша field 4, the start of the third pair, so Каша lands at column 5 + 2 × 2 = 9.
TEST(OldBaseDishes, TruncatedFilesAndFieldsGiveEmptyValues)
{
    auto book = new_base_book();
    Sheet& sheet = append_sheet(*book, "(Обед)Первое", kMenuRows, kMenuCols);
    // Lines 1 and 2 only, the last dish without its chosen mark, the file cut without a line end.
    read_old_dishes(utf8_to_cp1251("52,3$1$48,1\r\nБорщ$$$$Каша$"), sheet, 3);

    EXPECT_EQ(column_texts(sheet, 5, 0, 3), (Texts{"1", "52,3", "Борщ", ""}));
    EXPECT_EQ(column_texts(sheet, 7, 0, 3), (Texts{"", "48,1", "", ""}));
    EXPECT_EQ(column_texts(sheet, 9, 0, 3), (Texts{"", "", "Каша", ""}));
    // A dish without a name is not listed: the list stays packed.
    EXPECT_EQ(row_texts(sheet, 11, 0, 2), (Texts{"Борщ", "Каша", ""}));
    // Three products were asked for, but the file ends before the first norm line, so row 12 gets
    // nothing.
    EXPECT_TRUE(sheet.row_is_empty(12));
}

// The first sub-field is the group and the next three are numbers. Супы|2 fills the group and one
// number and leaves two empty; in 1|2|3|4|5| the group is 1, the numbers are 2, 3 and 4, and the 5
// is dropped.
TEST(OldBaseDishes, SubFieldsMayBeMissingOrTooMany)
{
    auto book = new_base_book();
    Sheet& sheet = append_sheet(*book, "(Обед)Первое", kMenuRows, kMenuCols);
    read_old_dishes(old_file({"", "А$$Б$$В$$", "1$Супы|2$2$1|2|3|4|5|$3$||$"}), sheet, 0);
    EXPECT_EQ(column_texts(sheet, 5, 6, 10), (Texts{"Супы", "", "2", "", ""}));
    EXPECT_EQ(column_texts(sheet, 7, 6, 10), (Texts{"1", "", "2", "3", "4"}));
    EXPECT_EQ(column_texts(sheet, 9, 6, 10), (Texts{"", "", "", "", ""}));
    EXPECT_EQ(column_texts(sheet, 5, 3, 3), (Texts{"1"}));
}

// The text starts with an empty line because the names belong on the second one. Dish 200 has the
// last slot, and in the packed list, which counts columns from 0, it stands at column 199. Dishes
// 201 to 205 must neither overwrite it nor widen the sheet.
TEST(OldBaseDishes, PairsPastTwoHundredAreIgnored)
{
    std::string names;
    for (int i = 1; i <= 205; ++i) names += "Блюдо" + std::to_string(i) + "$$";
    auto book = new_base_book();
    Sheet& sheet = append_sheet(*book, "(Обед)Первое", kMenuRows, kMenuCols);
    read_old_dishes(utf8_to_cp1251("\r\n" + names + "\r\n"), sheet, 0);
    EXPECT_EQ(sheet.cell_text(kLastSlotCol, kSlotNameRow), "Блюдо200");
    EXPECT_EQ(sheet.cell_text(199, kDishListRow), "Блюдо200");
    EXPECT_EQ(sheet.cell_text(200, kDishListRow), "");
    EXPECT_EQ(sheet.col_count(), kMenuCols);
}

// A base folder of the previous version with its setting.ini beside it.
class OldBaseFolder : public ::testing::Test
{
  protected:
    // setting.ini lies beside the base folder, not in it. Tests that need other settings overwrite
    // or remove the file before they import.
    void SetUp() override
    {
        fs::create_directory(base_);
        write_file(setting_ini_, kSettingIni);
    }

    // The bytes are expected in the old encoding already; callers get them from old_file.
    void write(const std::string& name, const std::string& bytes) { write_file(base_ / name, bytes); }

    // root_ must stay declared before the two paths: members are initialised in the order of
    // declaration, and both paths are built from it.
    DataFolder root_{DataFolder::empty};
    fs::path base_ = root_ / "base";
    fs::path setting_ini_ = root_ / "setting.ini";
};

TEST_F(OldBaseFolder, ImportsEveryFileIntoTheTablesOfTheBase)
{
    write("nakladnaya.ini", old_file({"1$Свёкла$кг$", "2$Капуста$кг$", "3$Гречка$кг$", "~end~"}));
    // The leading number is the kind's file number: 1 is Завтрак, 2 is Обед. In dish files the
    // section number follows the $, so 2$1.ini holds the first section of Обед, Первое.
    write("1nacenka.ini", old_file({"5", "5", "5"}));
    write("1cena.ini", old_file({"40", "30"}));  // one line short
    write("2nacenka.ini", old_file({"10", "20", "30"}));
    write("2cena.ini", old_file({"45,5", "35", "90"}));
    write("2$1.ini", kDishFile);
    // No 1$1.ini and no 2$2.ini: their sheets are made all the same.

    const OldBase old = import_old_base(setting_ini_, base_);
    const Workbook& book = *old.book;

    EXPECT_EQ(old.organisation, "ООО Школьное питание");
    EXPECT_EQ(old.products, 3);
    EXPECT_EQ(old.kinds, (Texts{"Завтрак", "Обед"}));
    // The two fixed sheets come first, then one sheet for each section in the order of
    // setting.ini. The sheet numbers 2 to 4 used below rest on this order.
    EXPECT_EQ(sheet_titles(book),
              (Texts{"Настройки", "Требование-накладная", "(Завтрак)Каша", "(Обед)Первое", "(Обед)Второе"}));
    const Sheet& settings = *book.sheets.sheet(kSettingsSheet);
    EXPECT_EQ(row_texts(settings, 0, 0, 1), (Texts{"3", "1"}));
    EXPECT_EQ(settings.cell_text(2, 23), "Кухня");

    const Sheet& requisition = *book.sheets.sheet(kRequisitionSheet);
    EXPECT_EQ(row_texts(requisition, 0, 0, 14),
              (Texts{"", "", "", "", "Завтрак", "", "", "", "", "Обед", "", "", "", "", ""}));
    // Inside a block the price is at offset 2 and the markup at offset 4. For Капуста that gives
    // 30 and 5 in columns 6 and 8 of the first kind, and 35 and 20 in columns 11 and 13 of the
    // second.
    EXPECT_EQ(row_texts(requisition, 2, 0, 13),
              (Texts{"2", "Капуста", "кг", "", "", "", "30", "", "5", "", "", "35", "", "20"}));
    // 1cena.ini has no third line, so the price in column 6 is empty, while the markup and the
    // second kind are filled as usual.
    EXPECT_EQ(row_texts(requisition, 3, 4, 13), (Texts{"", "", "", "", "5", "", "", "90", "", "30"}));
    EXPECT_TRUE(requisition.row_is_empty(4));

    const Sheet& first = *book.sheets.sheet(3);
    EXPECT_EQ(column_texts(first, 5, 0, 2), (Texts{"1", "52,3", "Борщ"}));
    EXPECT_EQ(row_texts(first, 11, 0, 1), (Texts{"Борщ", "Каша гречневая"}));
    // This is the quantity of the second product in the second dish: row 12 + 1, and column 7 + 1
    // beside the norm.
    EXPECT_EQ(first.cell_text(8, 13), "1,4");
    EXPECT_EQ(find_dish_slot(book, 3, "Каша гречневая"), 7);

    // Every menu sheet carries the product names, also where no dish file was found.
    for (int i = 2; i <= 4; ++i) {
        SCOPED_TRACE(book.sheets.sheet(i)->title);
        EXPECT_EQ(column_texts(*book.sheets.sheet(i), 1, 12, 15), (Texts{"Свёкла", "Капуста", "Гречка", ""}));
    }
    EXPECT_TRUE(book.sheets.sheet(4)->row_is_empty(2));
    EXPECT_TRUE(book.sheets.sheet(4)->row_is_empty(11));
}

// These section names match titles the program uses itself. The message has to give both the
// reason and the way out, since the user must edit setting.ini before trying again.
TEST_F(OldBaseFolder, ASectionNamedLikeADocumentOfTheDayStopsTheImportWithTheReason)
{
    for (const std::string section : {"Меню", "Требование-накладная"}) {
        write_file(setting_ini_, old_file({"Школа", "", "Обед;" + section + ";", "~end~", "~end~"}));
        try {
            import_old_base(setting_ini_, base_);
            // Without this line an import that went through would pass the test unnoticed.
            ADD_FAILURE() << section << ": imported";
        } catch (const Error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Раздел не может называться «" + section + "»"), std::string::npos)
                << message;
            EXPECT_NE(message.find("Переименуйте раздел в setting.ini"), std::string::npos) << message;
        }
    }
}

// The kinds come from setting.ini, so without it the price and dish files have nothing to belong
// to. They are left unread, and the requisition keeps its four product columns.
TEST_F(OldBaseFolder, WithoutSettingIniOnlyTheProductsAreImported)
{
    fs::remove(setting_ini_);
    write("nakladnaya.ini", old_file({"1$Свёкла$кг$"}));
    write("1cena.ini", old_file({"40"}));
    write("1$1.ini", kDishFile);

    const OldBase old = import_old_base(setting_ini_, base_);
    EXPECT_EQ(old.organisation, "");
    EXPECT_TRUE(old.kinds.empty());
    EXPECT_EQ(old.products, 1);
    EXPECT_EQ(old.book->sheets.count(), 2);
    EXPECT_EQ(old.book->sheets.sheet(kRequisitionSheet)->col_count(), 4);
    EXPECT_EQ(row_texts(*old.book->sheets.sheet(kSettingsSheet), 0, 0, 1), (Texts{"1", "1"}));
}

TEST_F(OldBaseFolder, WithoutProductsTheSectionsStillGetTheirSheets)
{
    write("2$1.ini", kDishFile);
    const OldBase old = import_old_base(setting_ini_, base_);
    EXPECT_EQ(old.products, 0);
    // Two fixed sheets and three section sheets, the same number as with products.
    EXPECT_EQ(old.book->sheets.count(), 5);
    EXPECT_EQ(old.book->sheets.sheet(kSettingsSheet)->cell_text(0, 0), "1");
    // The dish headers are read; with no product there are no norm lines.
    const Sheet& first = *old.book->sheets.sheet(3);
    EXPECT_EQ(first.cell_text(5, kSlotNameRow), "Борщ");
    EXPECT_EQ(first.cell_text(5, kSlotYieldRow), "250");
    EXPECT_TRUE(first.row_is_empty(12));
}

// A folder can exist under the name of a file and still have no text to read. It gives an empty
// product list, and the kinds are imported as usual.
TEST_F(OldBaseFolder, AFolderInPlaceOfAFileCountsAsMissing)
{
    fs::create_directory(base_ / "nakladnaya.ini");
    const OldBase old = import_old_base(setting_ini_, base_);
    EXPECT_EQ(old.products, 0);
    EXPECT_EQ(old.kinds.size(), 2u);
}

// A kind or section name that cannot be a table's file name stops the import before the base
// folder is read, naming the name, its line in setting.ini and what to do.
TEST_F(OldBaseFolder, NamesThatCannotBeFileNamesStopTheImportWithTheirLine)
{
    struct Case
    {
        std::string line;
        std::string named;
        std::string refusal;
    };
    // Each refusal has its own wording. The 101 letters are one more than the limit of 100. For a
    // section the message also names the kind it belongs to, because two kinds may have sections
    // of the same name.
    const Case cases[] = {
        {"Обед/Ужин;Первое;", "Вид меню «Обед/Ужин»", "Имя не может содержать знак /"},
        {"Обед;Первое;Второе*;", "Раздел «Второе*» вида меню «Обед»", "Имя не может содержать знак *"},
        {"Обед;Первое.;", "Раздел «Первое.» вида меню «Обед»",
         "Имя не может оканчиваться точкой или пробелом"},
        {"CON;Первое;", "Вид меню «CON»", "Имя CON зарезервировано системой"},
        {"Обед;a.ini;", "Раздел «a.ini» вида меню «Обед»", "Имя не может содержать «.ini»"},
        {std::string(101, 'K') + ";Первое;", "Вид меню «" + std::string(101, 'K') + "»",
         "Имя не может быть длиннее 100 знаков"},
    };
    write("nakladnaya.ini", old_file({"1$Свёкла$кг$"}));
    for (const Case& c : cases) {
        write_file(setting_ini_, old_file({"Орг", "", "Завтрак;Каша;", "", c.line, "~end~", "~end~"}));
        // If nothing is thrown the text stays empty and the comparison below fails.
        std::string message;
        try {
            import_old_base(setting_ini_, base_);
        } catch (const Error& error) {
            message = error.what();
        }
        EXPECT_EQ(message,
                  c.named + " (файл «" + setting_ini_.string() +
                      "», строка 5) не может стать именем таблицы базы. " + c.refusal +
                      ". Переименуйте его там, в setting.ini, и повторите конвертацию. Ничего не записано.");
    }
}

// What is kept is named, not what is deleted: data.mnx and data.mnx.tmp stay, and the other plain
// files directly in the folder go, even readme. Sub-folders are not entered, so the old file
// inside one survives.
TEST(OldBaseDelete, DeletesTheOldFilesAndKeepsContainersAndSubFolders)
{
    DataFolder folder{DataFolder::empty};
    for (const char* name : {"data.mnx", "data.mnx.tmp", "nakladnaya.ini", "1cena.ini", "2$1.ini", "readme"})
        write_file(folder / name, "x");
    fs::create_directory(folder / "01.09.2026");
    write_file(folder / "01.09.2026" / "nakladnaya.ini", "x");
    write_file(folder / "01.09.2026" / "data.mnx", "x");

    std::vector<fs::path> deleted = delete_old_base_files(folder.path());

    // The function returns bare file names without the folder. They are sorted here because a
    // folder is not listed in a fixed order.
    Texts deleted_names;
    for (const fs::path& name : deleted) deleted_names.push_back(name.string());
    std::sort(deleted_names.begin(), deleted_names.end());
    EXPECT_EQ(deleted_names, (Texts{"1cena.ini", "2$1.ini", "nakladnaya.ini", "readme"}));
    Texts left = folder.names();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Texts{"01.09.2026", "data.mnx", "data.mnx.tmp"}));
    EXPECT_TRUE(fs::exists(folder / "01.09.2026" / "nakladnaya.ini"));
}

// A missing folder must not look like a folder in which there was nothing to delete.
TEST(OldBaseDelete, AMissingFolderIsAnError)
{
    DataFolder folder{DataFolder::empty};
    EXPECT_THROW(delete_old_base_files(folder / "нет такой"), Error);
}

}  // namespace
}  // namespace menu::base
