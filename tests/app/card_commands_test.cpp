#include "app/commands/card_commands.h"

#include <ctime>
#include <tuple>

#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/cp1251.h"
#include "base/secret_box.h"
#include "common/error.h"
#include "common/path_text.h"
#include "folder_snapshot.h"

namespace menu::app {
namespace {

using namespace menu::app::testing;
namespace fs = std::filesystem;

struct Dish
{
    std::string name;
    std::string portions;
    std::vector<std::string> norms;  // by product position
    bool chosen = false;
};

// A general base with the kinds Завтрак and Обед; Обед has the sections Первое (the dishes given)
// and Второе, two products with their prices for Обед, the settings codes and Обед's signatures.
void write_card_base(const DataFolder& data, const std::vector<Dish>& dishes)
{
    BaseBuilder base;
    base.field(base::kOkudCardCol, "0330501");
    base.field(base::kOkpoCol, "57463212");
    // The products come before the kinds, so only the requisition sheet names them.
    const int potato = base.product("Картофель");
    const int carrot = base.product("Морковь");
    base.kind("Завтрак", {"Каша"});
    const int lunch = base.kind("Обед", {"Первое", "Второе"});
    base.price(lunch, potato, "50");
    base.price(lunch, carrot, "100");
    for (const char* kind : {"Завтрак", "Обед"})
        for (int n = 1; n <= base::kSignatureFields; ++n)
            base.signature(kind, n, std::string(kind) + " " + std::to_string(n));
    for (std::size_t i = 0; i < dishes.size(); ++i) {
        const Dish& dish = dishes[i];
        const int slot = base.dish("Обед", "Первое", {dish.name, dish.portions, dish.norms, dish.chosen, ""});
        base.menu_sheet("Обед", "Первое")
            .set_cell_text(slot, base::kSlotRecipeRow, "№ " + std::to_string(100 + i));
    }
    base.save(data.path(), data.key_file());
    data.write("organisation.txt", "Школа № 7");
}

// Today at 9:05:03 local time, so the document number is known.
class MorningClock : public Clock
{
  public:
    Date today() const override { return *parse_date_text("31.08.2026"); }
    std::chrono::system_clock::time_point now() const override
    {
        std::tm local{};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 7;
        local.tm_mday = 31;
        local.tm_hour = 9;
        local.tm_min = 5;
        local.tm_sec = 3;
        local.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&local));
    }
};

// A session showing the dish page of (Обед)Первое on 15.09.2026.
struct CardSession
{
    explicit CardSession(DataFolder& data) : editor(data.path(), ui, clock, data.key_file())
    {
        editor.set_day("15.09.2026");
        editor.choose_kind(1);
        editor.show_sub_page(SubPage::dishes);
        ui.clear_log();
    }
    DishPage& page() { return editor.dishes(); }
    ListState& list() { return editor.dishes().state().list; }
    ScriptedUi ui;
    MorningClock clock;
    Session editor;
};

const std::string kFolder = "menu/15.09.2026/Обед/Первое/";

// The section's folder as a message names it.
std::string section_folder(const DataFolder& data)
{
    return path_text(data.file("menu/15.09.2026/Обед/Первое"));
}

// The card as its reader sees it.
std::string card_text(const DataFolder& data, const std::string& file)
{
    return base::cp1251_to_utf8(data.read(kFolder + file));
}

TEST(CardCommands, TheSelectedDishGetsItsCardInTheSectionFolder)
{
    DataFolder data;
    write_card_base(data, {{"Суп", "25", {"0,2", "0,01"}, true}, {"Рагу", "30", {"", "0,01234"}}});
    CardSession s(data);
    const Cells before = cells_of(s.editor.document().book());

    s.list().selected = 1;
    s.page().card_of_selected();

    // Where the card went is said too, so it can be found without a file manager.
    EXPECT_EQ(s.ui.messages(), (Texts{"Калькуляционная карточка сфорирована\r\nФайл «Рагу.html» в папке «" +
                                      section_folder(data) + "»."}));
    EXPECT_EQ(data.entries(kFolder), (Texts{"Рагу.html"}));
    const std::string card = card_text(data, "Рагу.html");
    // What the window showed is what the card holds: the kind's signatures, the codes, the day,
    // the number made of the day and the time, the figures of the refreshed sheet.
    EXPECT_NE(card.find("<b>Школа № 7</b>"), std::string::npos);
    EXPECT_NE(card.find("<b>Обед 1</b>"), std::string::npos);
    EXPECT_NE(card.find("<td>Код<br>0330501<br>57463212<br><br><br>№ 101<br><br></td></tr>"),
              std::string::npos);
    EXPECT_NE(card.find("<td>1509202690503</td>\r\n<td>15.09.2026</td>"), std::string::npos);
    EXPECT_NE(
        card.find("<td>Морковь</td>\r\n<td></td>\r\n<td>0,01234</td>\r\n<td>100,00</td>\r\n<td>1,23</td>"),
        std::string::npos);
    EXPECT_EQ(card.find("Картофель"), std::string::npos);
    EXPECT_NE(card.find("<td>36,90</td></tr>"), std::string::npos);  // 30 × 1,23
    EXPECT_NE(card.find("<td>УТВЕРЖДАЮ<br>Обед 4<br></td>"), std::string::npos);
    EXPECT_EQ(cells_of(s.editor.document().book()), before);
    EXPECT_FALSE(s.ui.busy_now());

    // Made again, the card replaces the earlier one.
    s.page().card_of_selected();
    EXPECT_EQ(data.entries(kFolder), (Texts{"Рагу.html"}));
}

// Dishes whose names differ only in characters a file name drops, and one whose name is too long
// for a file name beside its temporary name: every dish gets a card of its own, whether all are
// written at once or one by one.
TEST(CardCommands, EveryDishGetsACardOfItsOwn)
{
    std::string long_name;
    for (int i = 0; i < 128; ++i) long_name += "Ж";
    DataFolder data;
    write_card_base(data, {{"Каша «Геркулес» молочная", "25", {"0,2"}, true},
                           {"Каша \"Геркулес» молочная", "25", {"0,1"}, true},
                           {long_name, "10", {"0,3"}},
                           {long_name + " с маслом", "10", {"0,3"}}});
    CardSession s(data);

    s.page().cards_of_all();

    const std::string stem = long_name.substr(0, 236);
    const Texts files{long_name.substr(0, 232) + " (2).html", stem + ".html",
                      "Каша Геркулес» молочная (2).html", "Каша Геркулес» молочная.html"};
    EXPECT_EQ(data.entries(kFolder), files);
    EXPECT_NE(card_text(data, "Каша Геркулес» молочная (2).html").find("Каша \"Геркулес» молочная"),
              std::string::npos);
    EXPECT_EQ(s.ui.messages(), (Texts{"Карточек записано: 4, в папку «" + section_folder(data) + "»."}));

    // One by one, each dish writes the card it wrote among all.
    fs::remove_all(data.file(kFolder));
    s.list().selected = 1;
    s.page().card_of_selected();
    EXPECT_EQ(data.entries(kFolder), (Texts{"Каша Геркулес» молочная (2).html"}));
}

TEST(CardCommands, TheSelectedDishNeedsItsPortionsAndASlot)
{
    DataFolder data;
    write_card_base(data, {{"Суп", "", {"0,2"}}, {"Рагу", "30", {"0,1"}}});
    CardSession s(data);

    s.page().card_of_selected();  // nothing selected
    EXPECT_TRUE(s.ui.messages().empty());

    s.list().selected = 0;
    s.page().card_of_selected();
    EXPECT_EQ(s.ui.messages(),
              (Texts{"У выбранного блюда отсутствует цена за 1п или не указано количество порций"}));

    s.ui.clear_log();
    s.list().items[1].caption = "Нет такого";  // the list names a dish the sheet lacks
    s.list().selected = 1;
    s.page().card_of_selected();
    EXPECT_EQ(s.ui.messages(), (Texts{"Вы не выбрали блюдо"}));
    EXPECT_FALSE(data.exists("menu/15.09.2026"));
}

TEST(CardCommands, TickedAndAllDishesTellWhatWasWrittenWhereAndWhatWasSkipped)
{
    DataFolder data;
    write_card_base(data, {{"Чай/сахар", "10", {"0,01"}, true},
                           {"Компот «Вишня»", "", {"0,1"}, true},
                           {"Борщ", "20", {"0,3"}, false}});
    CardSession s(data);

    s.page().cards_of_ticked();
    EXPECT_EQ(data.entries(kFolder), (Texts{"Чайсахар.html"}));
    EXPECT_EQ(s.ui.messages(),
              (Texts{"Калькуляционная карточка сфорирована\r\nТе блюда, у которых отсутствует "
                     "цена за 1п или не указано количество порций, не были расчитаны\r\n"
                     "Карточек записано: 1, в папку «" +
                     section_folder(data) + "»."}));

    s.ui.clear_log();
    s.page().cards_of_all();
    EXPECT_EQ(data.entries(kFolder), (Texts{"Борщ.html", "Чайсахар.html"}));
    EXPECT_EQ(s.ui.messages().size(), 1u);

    // With every dish complete only what was written is said; with none ticked nothing is written.
    s.ui.clear_log();
    s.list().items[1].sub_items[1] = "5";
    s.page().cards_of_all();
    EXPECT_EQ(data.entries(kFolder), (Texts{"Борщ.html", "Компот Вишня».html", "Чайсахар.html"}));
    EXPECT_EQ(s.ui.messages(), (Texts{"Карточек записано: 3, в папку «" + section_folder(data) + "»."}));
    s.ui.clear_log();
    s.page().unchoose_all();
    fs::remove_all(data.file("menu"));
    s.page().cards_of_ticked();
    EXPECT_FALSE(data.exists("menu"));
    EXPECT_EQ(s.ui.messages(), (Texts{"Не отмечено ни одного блюда: карточки не записаны."}));
    EXPECT_FALSE(s.ui.busy_now());
}

TEST(CardCommands, NoDishNamePutsItsCardOutsideTheSectionFolder)
{
    DataFolder data;
    write_card_base(data, {{"../../../Суп", "10", {"0,1"}}, {"..\\Каша", "10", {"0,1"}}});
    CardSession s(data);

    s.page().cards_of_all();
    EXPECT_EQ(data.entries(kFolder), (Texts{"......Суп.html", "..Каша.html"}));
    EXPECT_EQ(data.entries("menu/15.09.2026/Обед"), (Texts{"Первое"}));
    EXPECT_EQ(data.entries("menu"), (Texts{"15.09.2026"}));
}

TEST(CardCommands, AFailedWriteStopsWithTheSystemsReasonAndKeepsTheCardsBefore)
{
    DataFolder data;
    write_card_base(data, {{"Суп", "10", {"0,1"}}, {"Рагу", "10", {"0,1"}}, {"Каша", "10", {"0,1"}}});
    CardSession s(data);
    s.page().cards_of_all();
    const std::string soup = data.read(kFolder + "Суп.html");
    // A folder where the card of Рагу should go: it cannot be replaced by a file.
    fs::remove(data.file(kFolder + "Рагу.html"));
    fs::create_directories(data.file(kFolder + "Рагу.html/x"));
    fs::remove(data.file(kFolder + "Каша.html"));
    s.ui.clear_log();

    EXPECT_FALSE(s.editor.run([&] { s.page().cards_of_all(); }));
    ASSERT_EQ(s.ui.messages().size(), 1u);
    EXPECT_NE(s.ui.messages()[0].find("Рагу.html"), std::string::npos) << s.ui.messages()[0];
    EXPECT_EQ(data.read(kFolder + "Суп.html"), soup);
    EXPECT_FALSE(data.exists(kFolder + "Каша.html"));
    EXPECT_FALSE(s.ui.busy_now());

    // A section folder that cannot be made.
    fs::remove_all(data.file("menu"));
    data.write("menu/15.09.2026/Обед", "not a folder");
    s.ui.clear_log();
    s.list().selected = 0;
    EXPECT_FALSE(s.editor.run([&] { s.page().card_of_selected(); }));
    ASSERT_EQ(s.ui.messages().size(), 1u);
    EXPECT_TRUE(s.ui.messages()[0].starts_with("Не удалось создать папку")) << s.ui.messages()[0];
}

TEST(CardCommands, AfterSortingTheCodesAreThoseOfTheProductsOnTheLines)
{
    DataFolder data;
    write_card_base(data, {{"Суп", "10", {"0,2", "0,1"}}});
    CardSession s(data);
    s.editor.show_sub_page(SubPage::requisition);
    // Яблоко, Морковь: the sort exchanges the two.
    s.editor.requisition().rename_product(0, "Яблоко");
    s.editor.requisition().sort_products_by_name();
    s.editor.show_sub_page(SubPage::dishes);
    s.list().selected = 0;
    s.page().card_of_selected();

    const std::string card = card_text(data, "Суп.html");
    EXPECT_NE(card.find("<td>1</td>\r\n<td>Морковь</td>\r\n<td>0</td>\r\n<td>0,10000</td>"),
              std::string::npos)
        << card;
    EXPECT_NE(card.find("<td>2</td>\r\n<td>Яблоко</td>\r\n<td>1</td>\r\n<td>0,20000</td>"),
              std::string::npos);
}

TEST(CardCommands, TimeOfDayAsRussianSettingsShowIt)
{
    EXPECT_EQ(CardCommands::time_text(9, 5, 3), "9:05:03");
    EXPECT_EQ(CardCommands::time_text(23, 59, 0), "23:59:00");
    EXPECT_EQ(CardCommands::time_text(0, 0, 0), "0:00:00");
}

}  // namespace
}  // namespace menu::app

namespace menu::app {
namespace {

// A link where the day's, the kind's or the section's folder belongs is removed and a folder made
// in its place: the cards stay in the data folder, the folder the link pointed to as it was.
TEST(CardCommands, CardsFollowNoLinkOutOfTheDataFolder)
{
    for (const std::string linked :
         {"menu/15.09.2026", "menu/15.09.2026/Обед", "menu/15.09.2026/Обед/Первое"}) {
        DataFolder data;
        write_card_base(data, {{"Суп", "25", {"0,2", "0,01"}, true}, {"Рагу", "30", {"", "0,01234"}}});
        DataFolder elsewhere;
        elsewhere.write("kept.txt", "the canteen's own");
        const FolderSnapshot before = folder_snapshot(elsewhere.path());
        fs::create_directories(data.file(linked).parent_path());
        fs::create_directory_symlink(elsewhere.path(), data.file(linked));
        CardSession s(data);

        s.page().cards_of_all();

        EXPECT_EQ(folder_snapshot(elsewhere.path()), before) << linked;
        EXPECT_FALSE(fs::is_symlink(data.file(linked))) << linked;
        EXPECT_EQ(data.entries(kFolder), (Texts{"Рагу.html", "Суп.html"})) << linked;
    }
}

}  // namespace
}  // namespace menu::app
