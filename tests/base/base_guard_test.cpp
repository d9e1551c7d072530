// The base file never loses a base: texts that would break it are refused, links are followed
// only where a base really lives, and a password whose key is gone keeps its stored text.
#include <gtest/gtest.h>

#include <fstream>

#include "base/base_file.h"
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

// Returns the message of the Error that the action throws, or an empty string if it throws
// nothing. Searching the empty string for an expected fragment fails the check, so a missing error
// is noticed; an exception of another type passes through and fails the test.
std::string error_of(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

// --- texts that would break the file ----------------------------------------------------------

TEST(StoredTexts, LineBreaksOfSingleLineFieldsBecomeSpaces)
{
    // A CR LF pair counts as one break and gives one space, while a lone CR or LF gives one each.
    // Two pairs therefore become two spaces, and text without breaks is unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Иванова И. И.", "Иванова И. И."},
        {"Иванова\r\nИ. И.", "Иванова И. И."},
        {"Иванова\nИ.\rИ.", "Иванова И. И."},
        {"\r\n\r\n", "  "},
        {"a=b,c", "a=b,c"},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(single_line(typed), stored) << typed;
}

TEST(StoredTexts, TheWriterRefusesALineBreakNamingTheTableAndWhatTheTextBelongsToAndKeepsTheFile)
{
    DataFolder folder{DataFolder::empty};
    SecretBox secrets(folder / "secret.key");
    const fs::path file = folder / "data.mnx";
    auto book = new_base_book();
    save_base(*book, file, secrets);
    const std::string before = read_file(file);

    // A line break inside a cell would split its line: the rest would be read as another cell line
    // or, if empty, as the end of the table. All three forms are tried, one of them at the very
    // end of the text.
    for (const std::string text : {"подпись\r\nвторая строка", "a\nb", "конец\r"}) {
        SCOPED_TRACE(text);
        auto broken = new_base_book();
        // The name of the kind is put in the same row as the signature, which lets the message
        // name the kind instead of the cell's address.
        broken->sheets.sheet(kSettingsSheet)->set_cell_text(kKindNameCol, 30, "Платное");
        broken->sheets.sheet(kSettingsSheet)->set_cell_text(4, 30, text);
        const std::string message = error_of([&] { save_base(*broken, file, secrets); });
        EXPECT_NE(message.find("«Настройки»"), std::string::npos) << message;
        // The kind whose signature it is, not the cell's column and row.
        EXPECT_NE(message.find("подпись вида меню «Платное»"), std::string::npos) << message;
        EXPECT_EQ(message.find("(4,30)"), std::string::npos) << message;
        EXPECT_EQ(read_file(file), before);
    }
}

TEST(StoredTexts, ATitleThatWouldComeBackCutShortIsRefused)
{
    DataFolder folder{DataFolder::empty};
    SecretBox secrets(folder / "secret.key");
    const fs::path file = folder / "data.mnx";
    auto book = new_base_book();
    save_base(*book, file, secrets);
    const std::string before = read_file(file);
    // The entry would be called "(Обед.ini)Первое.ini", with ".ini" in it twice. A title read up
    // to the first one would come back as "(Обед", so the save refuses it.
    append_sheet(*book, menu_sheet_title("Обед.ini", "Первое"), kMenuRows, kMenuCols);

    const std::string message = error_of([&] { save_base(*book, file, secrets); });
    EXPECT_NE(message.find("«(Обед.ini)Первое»"), std::string::npos) << message;
    EXPECT_EQ(read_file(file), before);
}

// --- links --------------------------------------------------------------------------------------

TEST(BaseLinks, ALinkedBaseIsReadAndSavedWhereItPointsAndStaysALink)
{
    DataFolder folder{DataFolder::empty};
    SecretBox secrets(folder / "secret.key");
    fs::create_directories(folder / "share");
    fs::create_directories(folder / "data" / "base");
    auto book = new_base_book();
    book->sheets.sheet(kRequisitionSheet)->set_cell_text(kProductNameCol, requisition_row(0), "Молоко");
    save_base(*book, folder / "share" / "data.mnx", secrets);
    // The real file is in share, and the base folder holds just a link to it, as when several
    // places use one base.
    fs::create_symlink(folder / "share" / "data.mnx", folder / "data" / "base" / "data.mnx");

    LoadedBase loaded = load_base(folder / "data" / "base", secrets);
    ASSERT_TRUE(loaded.from_container);
    loaded.book->sheets.sheet(kRequisitionSheet)->set_cell_text(kProductNameCol, requisition_row(1), "Хлеб");
    // This call takes the folder that contains "base", while load_base above takes the base folder
    // itself. The empty day selects base/data.mnx, which is the link.
    save_base_where_it_belongs(*loaded.book, folder / "data", {}, secrets);

    // Replacing the link with a regular file would leave the shared base without the new product,
    // so both the link and the content behind it are checked.
    EXPECT_TRUE(fs::is_symlink(folder / "data" / "base" / "data.mnx"));
    // Column 1 holds the product name, and row 2 is requisition_row(1), because row 0 is not a
    // product row.
    EXPECT_EQ(load_base_container(folder / "share" / "data.mnx", secrets)
                  ->sheets.sheet(kRequisitionSheet)
                  ->cell_text(1, 2),
              "Хлеб");
    // A save must not leave a working file beside the shared base either.
    EXPECT_EQ(DataFolder::names_in(folder / "share"), (std::vector<std::string>{"data.mnx"}));
}

TEST(BaseLinks, ADanglingLinkIsAnErrorNeverAFirstRun)
{
    DataFolder folder{DataFolder::empty};
    SecretBox secrets(folder / "secret.key");
    fs::create_directories(folder / "base");
    // A symlink can be created without its target; share does not exist here. A plain existence
    // check follows the link and reports nothing there, which would look just like a folder
    // without a base.
    fs::create_symlink(folder / "share" / "data.mnx", folder / "base" / "data.mnx");

    const std::string load = error_of([&] { load_base(folder / "base", secrets); });
    EXPECT_NE(load.find("ссылка"), std::string::npos) << load;
    EXPECT_NE(load.find((folder / "share" / "data.mnx").string()), std::string::npos) << load;
    // Saving is refused too. Writing a new base in place of the link would hide the real one once
    // its folder is reachable again.
    const std::string save =
        error_of([&] { save_base_where_it_belongs(*new_base_book(), folder.path(), {}, secrets); });
    EXPECT_NE(save.find("ссылка"), std::string::npos) << save;
    EXPECT_TRUE(fs::is_symlink(folder / "base" / "data.mnx"));
    EXPECT_FALSE(fs::exists(folder / "share"));
}

// --- bounds of a base ------------------------------------------------------------------------

// A container written from the given table texts (stored as they are).
std::string container(const std::vector<std::pair<std::string, std::string>>& tables)
{
    // The result is the archive as bytes, for load_base_container_bytes, so these tests need no
    // file. Texts are not converted to Windows-1251, and the cells read back are plain ASCII.
    std::vector<spreadsheet::ZipEntry> entries;
    for (const auto& [name, text] : tables) entries.push_back({name, text});
    return spreadsheet::write_zip(entries);
}

TEST(BaseBounds, ABaseBeyondTheLimitsOfItsTablesIsRefusedBeforeItTakesMemory)
{
    const std::string requisition = "1002\r\n104\r\n";
    // Cell (0,0) of the settings is the number of products; the count comes as text so that a case
    // can exceed what an integer holds.
    const auto with_products = [&](const std::string& count) {
        return container({{"Настройки.ini", "42\r\n21\r\n0,0=" + count + "\r\n"},
                          {"Требование-накладная.ini", requisition}});
    };
    const auto with_menu_sheets = [&](int sheets, const std::string& counts) {
        std::vector<std::pair<std::string, std::string>> tables{{"Настройки.ini", "42\r\n21\r\n"},
                                                                {"Требование-накладная.ini", requisition}};
        // The index in the name keeps the titles distinct, so a refusal is about the number or the
        // size of the tables and not about duplicates.
        for (int i = 0; i < sheets; ++i)
            tables.push_back({"(Вид" + std::to_string(i) + ")Раздел.ini", counts});
        return container(tables);
    };
    struct Case
    {
        const char* what;
        std::string archive;
        const char* expected;
    };
    // With the two fixed tables, 401 menu sheets make 403 entries, one more than the next test
    // loads. Rows have a bound of their own: 7 sheets of 65536 rows and one column declare 458752
    // rows and are refused, while 400 sheets of 1013 rows, 405200 in all, are accepted below.
    const std::vector<Case> cases{
        {"1001 products", with_products("1001"), "ячейка (0,0): число продуктов 1001"},
        {"five million products", with_products("5000000"), "ячейка (0,0): число продуктов 5000000"},
        {"two billion products", with_products("2000000000"), "не больше 1000"},
        {"more products than a number holds", with_products("99999999999999999999999"), "не больше 1000"},
        {"403 tables", with_menu_sheets(401, "1013\r\n405\r\n"), "слишком много файлов: 403"},
        {"400 tables of the largest declared size", with_menu_sheets(400, "65536\r\n16384\r\n"), "объявляют"},
        {"too many rows in all", with_menu_sheets(7, "65536\r\n1\r\n"), "объявляют"},
        // Counts padded with zeros past the first bytes of an entry are still read whole.
        {"padded row counts", with_menu_sheets(400, std::string(100, '0') + "65536\r\n16384\r\n"),
         "объявляют"},
        {"padded column counts", with_menu_sheets(400, "65536\r\n" + std::string(100, '0') + "16384\r\n"),
         "объявляют"},
    };
    // The key path need not exist: none of these tables has a password to open.
    SecretBox secrets("/nonexistent/secret.key");
    for (const Case& c : cases) {
        const std::string message =
            error_of([&] { load_base_container_bytes(c.archive, "data.mnx", secrets); });
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
}

TEST(BaseBounds, TheLargestBaseTheTablesAllowStillLoads)
{
    const std::string requisition = "1002\r\n104\r\n1,1000=Молоко\r\n";
    std::vector<std::pair<std::string, std::string>> tables{{"Настройки.ini", "42\r\n21\r\n0,0=1000\r\n"},
                                                            {"Требование-накладная.ini", requisition}};
    // Each sheet declares 1013 rows and 405 columns but fills just its last cell, (404, 1012).
    // That tests the bounds at their edge and keeps the archive small.
    for (int i = 0; i < 400; ++i)
        tables.push_back({"(Вид" + std::to_string(i) + ")Раздел.ini", "1013\r\n405\r\n404,1012=x\r\n"});
    SecretBox secrets("/nonexistent/secret.key");
    const auto book = load_base_container_bytes(container(tables), "data.mnx", secrets);
    // 400 menu sheets and the two fixed tables, so index 401 below is the last one.
    EXPECT_EQ(book->sheets.count(), 402);
    EXPECT_EQ(book->sheets.sheet(401)->cell_text(404, 1012), "x");
}

// --- the password -----------------------------------------------------------------------------

TEST(StoredPasswords, APasswordThatCannotBeOpenedGoesBackAsStoredUntilAnotherIsTyped)
{
    DataFolder folder{DataFolder::empty};
    const fs::path file = folder / "data.mnx";
    SecretBox mine(folder / "mine" / "secret.key");
    auto book = new_base_book();
    book->sheets.sheet(kSettingsSheet)->set_cell_text(7, 1, "секрет");
    save_base(*book, file, mine);
    // The stored line of the password cell.
    const auto settings_text = [&] {
        // Reads the file anew at each call, so the result reflects the latest save. It cuts from
        // the cell address to the CR, and gives an empty string if the line is missing.
        const std::string text = spreadsheet::read_zip(file)[0].bytes;
        const std::size_t at = text.find("7,1=");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\r', at) - at);
    };
    const std::string stored = settings_text();
    ASSERT_TRUE(stored.starts_with("7,1=enc1:"));

    SecretBox other(folder / "other" / "secret.key");
    other.protect("x");  // another user's key
    // Carries the sealed text and the reason it could not be opened from the load to the next
    // save. The workbook cannot do this, since its password cell is simply empty.
    StoredPassword password;
    const auto loaded = load_base_container(file, other, &password);
    EXPECT_EQ(loaded->sheets.sheet(kSettingsSheet)->cell_text(7, 1), "");
    EXPECT_TRUE(password.sealed.starts_with("enc1:"));
    EXPECT_NE(password.problem.find("не подходит"), std::string::npos) << password.problem;

    // The cell is still empty, so the sealed text goes back as it was. Without the StoredPassword
    // argument the save would have just the empty cell to go by, and the owner of the first key
    // would lose the password.
    save_base(*loaded, file, other, &password);
    EXPECT_EQ(settings_text(), stored);
    EXPECT_EQ(load_base_container(file, mine)->sheets.sheet(kSettingsSheet)->cell_text(7, 1), "секрет");

    loaded->sheets.sheet(kSettingsSheet)->set_cell_text(7, 1, "новый");
    // A text in the cell takes precedence over the carried one and is sealed with the key of the
    // box given to this save.
    save_base(*loaded, file, other, &password);
    EXPECT_EQ(load_base_container(file, other)->sheets.sheet(kSettingsSheet)->cell_text(7, 1), "новый");
}

// The previous program kept the password in clear: it is the password, not damage, and the
// next save seals it.
TEST(StoredPasswords, APasswordKeptInClearIsThePasswordAndTheNextSaveSealsIt)
{
    DataFolder folder{DataFolder::empty};
    const fs::path file = folder / "data.mnx";
    SecretBox mine(folder / "mine" / "secret.key");
    // Starting with "enc" is not enough to be a sealed password: "enc:x" has no version number
    // before the colon and "encrypted" has no colon, so both are read as typed.
    for (const std::string clear : {"секрет-42", "c2VjcmV0", "enc:x", "encrypted"}) {
        SCOPED_TRACE(clear);
        std::ofstream(file, std::ios::binary) << spreadsheet::write_zip(
            {{"Настройки.ini", utf8_to_cp1251("42\r\n21\r\n0,0=1\r\n7,1=" + clear + "\r\n")},
             {"Требование-накладная.ini", "1002\r\n4\r\n"}});
        StoredPassword password;
        const auto loaded = load_base_container(file, mine, &password);
        EXPECT_EQ(loaded->sheets.sheet(kSettingsSheet)->cell_text(kPasswordCol, kFieldsRow), clear);
        EXPECT_TRUE(password.in_clear);
        EXPECT_EQ(password.problem, "");

        save_base(*loaded, file, mine, &password);
        const std::string stored = spreadsheet::read_zip(file)[0].bytes;
        EXPECT_EQ(stored.find(utf8_to_cp1251(clear)), std::string::npos);
        EXPECT_NE(stored.find("7,1=enc1:"), std::string::npos);
        // The save updates the structure it was given, so a caller that keeps it for further saves
        // no longer sees the password as stored in clear.
        EXPECT_FALSE(password.in_clear);
        // A fresh structure shows what the file itself says, not what was left over from the first
        // load.
        StoredPassword again;
        EXPECT_EQ(load_base_container(file, mine, &again)
                      ->sheets.sheet(kSettingsSheet)
                      ->cell_text(kPasswordCol, kFieldsRow),
                  clear);
        EXPECT_FALSE(again.in_clear);
    }
    // A protected form of a later version is no clear password: it stays as stored.
    std::ofstream(file, std::ios::binary) << spreadsheet::write_zip(
        {{"Настройки.ini", "42\r\n21\r\n7,1=enc2:AAAA\r\n"}, {"Требование-накладная.ini", "1002\r\n4\r\n"}});
    StoredPassword later;
    load_base_container(file, mine, &later);
    // The unknown "enc2:" form must not be taken for a typed password, or the next save would seal
    // the sealed text once more.
    EXPECT_FALSE(later.in_clear);
    EXPECT_EQ(later.sealed, "enc2:AAAA");
}

}  // namespace
}  // namespace menu::base
