// Nothing a canteen types or keeps is lost or falsified: a text the base cannot store is refused
// where it is typed, a password kept in clear is the password, and what a newer version keeps in
// the base survives every save.
#include <functional>

#include "app/instance_lock.h"
#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/cp1251.h"
#include "common/error.h"
#include "spreadsheet/zip_archive.h"

namespace menu::app {
namespace {

namespace fs = std::filesystem;
using namespace menu::app::testing;

constexpr std::string_view kSaved = "Данные успешно сохранены";

// Обед with one section, one product and one dish, the server switched on.
void write_lunch(const DataFolder& data, const std::string& day = {})
{
    BaseBuilder base;
    base.field(base::kUseServerCol, "1");
    base.field(base::kLoginCol, "school1");
    const int lunch = base.kind("Обед", {"Первое"});
    base.product({"Мясо", "50", "10"}, lunch);
    base.codes(0, "1", "кг", "17");
    base.dish("Обед", "Первое", {"Гуляш", "25", {"0,2"}, true});
    base.save(data.path(), data.key_file(), day);
}

// Rewrites one entry of a stored base; `change` gets and returns its text in UTF-8.
void rewrite_entry(const fs::path& file, const std::string& name,
                   const std::function<std::string(std::string)>& change)
{
    std::vector<spreadsheet::ZipEntry> entries = spreadsheet::read_zip(file);
    for (auto& entry : entries)
        if (entry.name == name) entry.bytes = base::utf8_to_cp1251(change(base::cp1251_to_utf8(entry.bytes)));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << spreadsheet::write_zip(entries);
}

// The stored text of the password cell of a base file.
std::string stored_password(const fs::path& file)
{
    for (const auto& entry : spreadsheet::read_zip(file)) {
        if (entry.name != "Настройки.ini") continue;
        const std::string key =
            std::to_string(base::kPasswordCol) + "," + std::to_string(base::kFieldsRow) + "=";
        const std::size_t at = entry.bytes.find(key);
        if (at == std::string::npos) return {};
        const std::size_t text = at + key.size();
        return base::cp1251_to_utf8(entry.bytes.substr(text, entry.bytes.find('\r', text) - text));
    }
    return {};
}

// --- texts the base cannot store ---------------------------------------------------------------

// Typed as a canteen would type them: each is refused where it is typed, the message names the
// field and the character, and neither the base in memory nor the file changes.
TEST(UnstorableTexts, AreRefusedWhereTypedNamingTheFieldAndTheCharacter)
{
    struct Case
    {
        const char* what;
        std::function<void(Session&)> type_and_store;
        std::string field;
        std::string character;
    };
    const auto on_dishes = [](Session& editor) { editor.show_sub_page(SubPage::dishes); };
    const auto on_settings = [](Session& editor) { ASSERT_TRUE(editor.request_page(Page::settings)); };
    const std::vector<Case> cases{
        {"new product",
         [](Session& e) {
             e.requisition().state().product_entry = "Чәкчәк";
             e.requisition().add_product();
         },
         "«Материальная ценность»", "«ә» (U+04D9)"},
        {"renamed product", [](Session& e) { e.requisition().rename_product(0, "Мясо ½"); },
         "«Наименование продукта»", "«½» (U+00BD)"},
        {"unit", [](Session& e) { e.requisition().edit_cell(kReqUnit, 0, "кг ₽"); },
         "«Единицы измерения»", "«₽» (U+20BD)"},
        {"price", [](Session& e) { e.requisition().edit_cell(kReqPrice, 0, "50₽"); }, "«Цена»",
         "«₽» (U+20BD)"},
        {"dish name",
         [&](Session& e) {
             on_dishes(e);
             e.dishes().state().editor.name = "Чөкчәк";
             e.dishes().store_dish();
         },
         "«Наименование»", "«ө» (U+04E9)"},
        {"yield",
         [&](Session& e) {
             on_dishes(e);
             e.dishes().state().editor.name = "Чак-чак";
             e.dishes().state().editor.yield = "100 🍯";
             e.dishes().store_dish();
         },
         "«Выход»", "«🍯» (U+1F36F)"},
        {"norm",
         [&](Session& e) {
             on_dishes(e);
             e.dishes().state().editor.name = "Чак-чак";
             e.dishes().edit_norm(0, "0,2 ½");
             e.dishes().store_dish();
         },
         "«Норма продукта «Мясо»»", "«½» (U+00BD)"},
        {"organisation",
         [&](Session& e) {
             on_settings(e);
             e.settings_state().organisation = "Мәктәп № 1";
             e.settings().save_settings();
         },
         "«Организация»", "«ә» (U+04D9)"},
        {"login",
         [&](Session& e) {
             on_settings(e);
             e.settings_state().login = "һ";
             e.settings().save_settings();
         },
         "«Логин»", "«һ» (U+04BB)"},
        {"signature",
         [&](Session& e) {
             on_settings(e);
             e.kinds().select_kind(0);
             e.settings_state().signatures[5] = "Җәлилова";
             e.settings().store_signatures();
         },
         "«Затребовал (ФИО)»", "«Җ» (U+0496)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        write_lunch(data);
        data.watch({"base/data.mnx", "organisation.txt"});
        TestSession session(data);
        const Cells before = cells_of(session.editor.document().book());
        session.ui.clear_log();

        c.type_and_store(session.editor);

        ASSERT_EQ(session.ui.messages().size(), 1u) << ::testing::PrintToString(session.ui.messages());
        const std::string& told = session.ui.messages()[0];
        EXPECT_NE(told.find(c.field), std::string::npos) << told;
        EXPECT_NE(told.find(c.character), std::string::npos) << told;
        EXPECT_NE(told.find("Windows-1251"), std::string::npos) << told;
        EXPECT_EQ(cells_of(session.editor.document().book()), before);
        EXPECT_FALSE(data.changed("base/data.mnx"));
        EXPECT_FALSE(data.changed("organisation.txt"));
        EXPECT_FALSE(session.ui.busy_now());
    }
}

// A refused cell shows the stored value again, so the grid never shows what the base does not hold.
TEST(UnstorableTexts, ARefusedCellShowsTheStoredValueAgain)
{
    DataFolder data;
    write_lunch(data);
    TestSession session(data);
    RequisitionPage& page = session.editor.requisition();
    page.edit_cell(kReqUnit, 0, "кг ₽");
    EXPECT_EQ(page.state().grid.at(kReqUnit, 0), "кг");
    page.edit_cell(kReqPrice, 0, "50₽");
    EXPECT_EQ(page.state().grid.at(kReqPrice, 0), "50,00");
    EXPECT_NE(session.ui.messages().back().find("Продукт «Мясо». Оставлено прежнее значение «50,00»."),
              std::string::npos)
        << session.ui.messages().back();
}

// «Чәкчәк» and «Чөкчәк» used to become one «Ч?кч?к»: the second dish is refused, and the first,
// spelt with Russian letters, is stored as typed.
TEST(UnstorableTexts, TwoDishesNeverBecomeOne)
{
    DataFolder data;
    write_lunch(data);
    TestSession session(data);
    Session& editor = session.editor;
    editor.show_sub_page(SubPage::dishes);
    DishPage& page = editor.dishes();
    page.state().editor.name = "Чак-чак";
    page.state().editor.portions = "10";
    page.store_dish();
    page.state().editor.name = "Чөкчәк";
    page.state().editor.portions = "10";
    page.store_dish();
    editor.days().save();

    TestSession reloaded(data);
    reloaded.editor.show_sub_page(SubPage::dishes);
    EXPECT_EQ(reloaded.editor.dishes().state().list.captions(), (Texts{"Гуляш", "Чак-чак"}));
}

// --- a password kept in clear ------------------------------------------------------------------

TEST(PasswordInClear, IsThePasswordToldOnceAndSealedAtTheNextSave)
{
    DataFolder data;
    write_lunch(data);
    const fs::path general = data.file("base/data.mnx");
    rewrite_entry(general, "Настройки.ini", [](std::string text) { return text + "7,1=секрет школы\r\n"; });

    TestSession session(data);
    EXPECT_EQ(session.ui.messages(), (Texts{std::string(base::kPasswordInClearNotice)}));
    EXPECT_EQ(session.editor.settings_state().password, "секрет школы");

    // A new day gets it sealed, the general base keeps it until its own save.
    session.editor.set_day("01.09.2026");
    session.editor.days().create_day();
    EXPECT_TRUE(stored_password(data.file("base/01.09.2026/data.mnx")).starts_with("enc1:"));
    EXPECT_EQ(stored_password(general), "секрет школы");

    session.ui.clear_log();
    session.editor.days().save();
    EXPECT_EQ(session.ui.messages(), (Texts{std::string(kSaved)}));
    EXPECT_TRUE(stored_password(general).starts_with("enc1:"));

    // Told once a session: the day opened next says nothing more.
    session.ui.clear_log();
    session.editor.days().edit_day();
    EXPECT_TRUE(session.ui.messages().empty()) << ::testing::PrintToString(session.ui.messages());
    EXPECT_EQ(session.editor.settings_state().password, "секрет школы");

    TestSession later(data);
    EXPECT_TRUE(later.ui.messages().empty());
    EXPECT_EQ(later.editor.settings_state().password, "секрет школы");
}

// --- entries a newer version keeps in the base --------------------------------------------------

TEST(KeptEntries, SurviveEverySaveAndCopyByteForByte)
{
    DataFolder data;
    write_lunch(data);
    const fs::path general = data.file("base/data.mnx");
    std::vector<spreadsheet::ZipEntry> entries = spreadsheet::read_zip(general);
    const spreadsheet::ZipEntry version{"version.txt", std::string("2.0\r\n\x00\xFF", 7)};
    entries.push_back(version);
    std::ofstream(general, std::ios::binary | std::ios::trunc) << spreadsheet::write_zip(entries);
    const auto kept = [](const fs::path& file) {
        for (const auto& entry : spreadsheet::read_zip(file))
            if (entry.name == "version.txt") return entry.bytes;
        return std::string("missing");
    };

    TestSession session(data);
    EXPECT_TRUE(session.ui.messages().empty()) << ::testing::PrintToString(session.ui.messages());
    EXPECT_EQ(session.editor.canteen().kinds.items, (Texts{"Обед"}));
    session.editor.requisition().edit_cell(kReqUnit, 0, "шт");
    session.editor.days().save();
    EXPECT_EQ(kept(general), version.bytes);

    session.editor.set_day("01.09.2026");
    session.editor.days().create_day();
    session.editor.days().edit_day();
    session.editor.days().save();
    EXPECT_EQ(kept(data.file("base/01.09.2026/data.mnx")), version.bytes);
    session.editor.settings_state().okpo = "12345678";
    session.editor.settings().save_settings();
    EXPECT_EQ(kept(data.file("base/01.09.2026/data.mnx")), version.bytes);
}

// --- figures too large for their columns ------------------------------------------------------

TEST(HugeFigures, AreRefusedWhereTypedAndTheOldValueStays)
{
    DataFolder data;
    write_lunch(data);
    TestSession session(data);
    Session& editor = session.editor;
    const Cells before = cells_of(editor.document().book());
    RequisitionPage& requisition = editor.requisition();

    requisition.edit_cell(kReqPrice, 0, "1e308");
    requisition.leave_cell(kReqPrice, 0);
    requisition.edit_cell(kReqMarkup, 0, "1000000");
    requisition.leave_cell(kReqMarkup, 0);
    EXPECT_EQ(requisition.state().grid.at(kReqPrice, 0), "50,00");
    EXPECT_EQ(requisition.state().grid.at(kReqMarkup, 0), "10");

    editor.show_sub_page(SubPage::dishes);
    DishPage& dishes = editor.dishes();
    // The dish editor stores nothing until «Добавить блюдо»: that is where its figures are refused.
    dishes.state().editor.name = "Плов";
    dishes.state().editor.portions = "10";
    dishes.edit_norm(0, "1.7976931348623157e308");
    EXPECT_EQ(dishes.state().grid.at(kDishGridQuantity, 0), "");  // counted as 0, never "INF"
    EXPECT_EQ(dishes.state().editor.price_caption, "0,00");
    dishes.store_dish();
    dishes.edit_norm(0, "0,2");
    dishes.state().editor.portions = "1e6";
    dishes.portions_changed();
    EXPECT_EQ(dishes.state().grid.at(kDishGridQuantity, 0), "0,000");
    dishes.store_dish();

    ASSERT_EQ(session.ui.messages().size(), 4u) << ::testing::PrintToString(session.ui.messages());
    const Texts& told = session.ui.messages();
    EXPECT_NE(told[0].find("Цена «1e308» больше допустимой: не больше 1 000 000."), std::string::npos)
        << told[0];
    EXPECT_NE(told[0].find("Продукт «Мясо»"), std::string::npos) << told[0];
    EXPECT_NE(told[1].find("Наценка «1000000» больше допустимой"), std::string::npos) << told[1];
    EXPECT_NE(
        told[2].find("Норма «1.7976931348623157e308» больше допустимой: не больше 1 000. Продукт «Мясо»."),
        std::string::npos)
        << told[2];
    EXPECT_NE(told[2].find("Блюдо «Плов» не сохранено"), std::string::npos) << told[2];
    EXPECT_NE(told[3].find("Кол-во порций «1e6» больше допустимого"), std::string::npos) << told[3];
    EXPECT_NE(told[3].find("Блюдо «Плов» не сохранено"), std::string::npos) << told[3];
    EXPECT_EQ(cells_of(editor.document().book()), before);
    EXPECT_EQ(dishes.state().list.captions(), (Texts{"Гуляш"}));
}

// A stored base with such a figure (an old program, a hand edit) loads with a message that
// names the product; it counts as 0, and the requisition is not printed with a 309-digit price.
TEST(HugeFigures, InAStoredBaseAreNamedAndNeverPrinted)
{
    DataFolder data;
    BaseBuilder base;
    const int lunch = base.kind("Обед", {"Первое"});
    base.product({"Мясо", "1.7976931348623157e308", "10"}, lunch);
    base.product({"Соль", "12", "0"}, lunch);
    base.dish("Обед", "Первое", {"Гуляш", "25", {"0,2", "0,01"}, true});
    base.save(data.path(), data.key_file(), "01.09.2026");
    base.save(data.path(), data.key_file());

    TestSession session(data);
    ASSERT_EQ(session.ui.messages().size(), 1u) << ::testing::PrintToString(session.ui.messages());
    EXPECT_NE(session.ui.messages()[0].find("Цена продукта «Мясо» (вид меню «Обед»)"), std::string::npos)
        << session.ui.messages()[0];
    EXPECT_EQ(session.editor.requisition().state().total, "3,00");

    session.editor.set_day("01.09.2026");
    session.editor.days().edit_day();
    session.ui.clear_log();
    EXPECT_FALSE(session.editor.run([&] { session.editor.print().make_documents(); }));
    ASSERT_EQ(session.ui.messages().size(), 1u);
    EXPECT_NE(session.ui.messages()[0].find("Цена товара «Мясо» не напечатана"), std::string::npos)
        << session.ui.messages()[0];
    EXPECT_FALSE(data.exists("menu/01.09.2026/Обед/Требование-накладная.html"));
}

// --- two windows on one base ---------------------------------------------------------------------

// Two data folders whose base/data.mnx link to one shared base: the later «Сохранить» used to
// drop the other's new product without a word.
struct SharedBase
{
    SharedBase()
    {
        write_lunch(first);
        fs::create_directories(share);
        fs::rename(first.file("base/data.mnx"), shared);
        fs::create_symlink(shared, first.file("base/data.mnx"));
        fs::create_symlink(shared, second.file("base/data.mnx"));
    }
    DataFolder first;
    DataFolder second;
    fs::path share = first.path() / "share";
    fs::path shared = share / "data.mnx";
};

TEST(ChangedBase, ASaveOverAChangeMadeElsewhereAsksAndNoKeepsTheOtherWork)
{
    SharedBase base;
    TestSession mine(base.first);
    TestSession theirs(base.second);
    // They add a product and save.
    theirs.editor.requisition().state().product_entry = "Сахар";
    theirs.editor.requisition().add_product();
    theirs.editor.days().save();
    const std::string their_bytes = base.first.read("share/data.mnx");

    // I change the unit and save: asked, and «Нет» leaves their work on disk.
    mine.editor.requisition().edit_cell(kReqUnit, 0, "шт");
    mine.ui.clear_log();
    mine.ui.answer({true, false});
    mine.editor.days().save();
    ASSERT_EQ(mine.ui.questions().size(), 2u);
    EXPECT_NE(mine.ui.questions()[1].find(base.shared.string()), std::string::npos) << mine.ui.questions()[1];
    EXPECT_NE(mine.ui.questions()[1].find("Записать ваши данные поверх него?"), std::string::npos);
    // Enter keeps their file: «Нет» is the answer given by default.
    EXPECT_EQ(mine.ui.asked_no_by_default(), (Texts{mine.ui.questions()[1]}));
    ASSERT_EQ(mine.ui.messages().size(), 1u);
    EXPECT_NE(mine.ui.messages()[0].find("Данные не сохранены"), std::string::npos) << mine.ui.messages()[0];
    EXPECT_EQ(base.first.read("share/data.mnx"), their_bytes);
    EXPECT_TRUE(fs::is_symlink(base.first.file("base/data.mnx")));

    // «Да» writes over it, and the next save of mine asks nothing: the file is mine as saved.
    mine.ui.clear_log();
    mine.ui.answer({true, true});
    mine.editor.days().save();
    EXPECT_EQ(mine.ui.questions().size(), 2u);
    EXPECT_EQ(mine.ui.messages(), (Texts{std::string(kSaved)}));
    mine.ui.clear_log();
    mine.editor.days().save();
    EXPECT_EQ(mine.ui.questions(), (Texts{"Сохранить данные?"}));
    EXPECT_EQ(mine.ui.messages(), (Texts{std::string(kSaved)}));
}

// A day's base changed by hand (or restored from a copy) while the day is open is asked about the same way.
TEST(ChangedBase, ADayChangedSinceItWasOpenedIsAskedAbout)
{
    DataFolder data;
    write_lunch(data);
    write_lunch(data, "01.09.2026");
    TestSession session(data);
    session.editor.set_day("01.09.2026");
    session.editor.days().edit_day();
    const std::string copy = data.read("base/01.09.2026/data.mnx");
    fs::remove(data.file("base/01.09.2026/data.mnx"));
    data.write("base/01.09.2026/data.mnx", copy);  // the same bytes, but another file
    session.ui.clear_log();
    session.ui.answer({true, false});

    session.editor.days().save();

    EXPECT_EQ(session.ui.questions().size(), 2u);
    EXPECT_NE(session.ui.questions().back().find("01.09.2026"), std::string::npos);
    EXPECT_FALSE(session.ui.messages().empty());
    EXPECT_NE(session.ui.messages().back().find("Данные не сохранены"), std::string::npos);
}

TEST(ChangedBase, TheSingleCopyLockCoversASharedBaseNotOnlyTheDataFolder)
{
    SharedBase base;
    auto first = InstanceLock::acquire(base.first.path());
    ASSERT_TRUE(first.has_value());
    try {
        InstanceLock::acquire(base.second.path());
        ADD_FAILURE() << "a second copy opened the shared base";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find(base.shared.string()), std::string::npos) << error.what();
    }
    first.reset();
    EXPECT_TRUE(InstanceLock::acquire(base.second.path()).has_value());

    // A base of the folder's own takes no lock file beside it, and another folder linked to it
    // is refused just the same.
    DataFolder own;
    write_lunch(own);
    auto own_lock = InstanceLock::acquire(own.path());
    EXPECT_TRUE(own_lock.has_value());
    EXPECT_EQ(own.entries("base"), (Texts{"data.mnx"}));
    DataFolder linked;
    fs::create_symlink(own.file("base/data.mnx"), linked.file("base/data.mnx"));
    EXPECT_THROW(InstanceLock::acquire(linked.path()), Error);
}

}  // namespace
}  // namespace menu::app
