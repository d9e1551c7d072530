// Who eats what and the canteen's norms, kept beside the base; the dish page's check, and the
// question before the menu leaves the canteen.
#include <filesystem>
#include <string>

#include "../documents/nutrition_day.h"
#include "app/nutrition_settings.h"
#include "app/session.h"
#include "app_fixture.h"
#include "base/cp1251.h"
#include "common/error.h"
#include "common/path_text.h"

namespace menu::app {
namespace {

namespace fs = std::filesystem;
using namespace menu::app::testing;
using catalogue::AgeGroup;
using catalogue::Meal;
using documents::testing::kNutritionKind;
using documents::testing::nutrition_day;

// The date open_day gets. The food file's name comes from it: 01.09.2026 gives 2026-09-01-sm.xlsx.
constexpr const char* kDay = "01.09.2026";

// The hand-worked day opened for editing, its kind «Льготное 7-11 лет» chosen.
std::unique_ptr<TestSession> open_nutrition_day(DataFolder& data, bool breakfast_below = false)
{
    auto session = open_day(data, nutrition_day(breakfast_below), kDay);
    const auto& kinds = session->editor.canteen().kinds.items;
    // choose_kind takes a position in the list, not a name, so the kind is looked up first. The
    // fixture must contain kNutritionKind: for a missing name std::find returns end() and the
    // position would be one past the last kind.
    session->editor.choose_kind(
        static_cast<int>(std::find(kinds.begin(), kinds.end(), kNutritionKind) - kinds.begin()));
    // Opening the day and choosing the kind leave their own notices; they are dropped so that a
    // test sees what its own steps cause.
    session->ui.clear_log();
    return session;
}

TEST(NutritionSettings, AreKeptBesideTheBaseAndReadBackAsWritten)
{
    DataFolder data;
    NutritionSettings settings;
    EXPECT_EQ(read_nutrition_settings(data.path()), settings);  // no file: the defaults
    // The group is stored under the exact name of the kind, and a meal under the pair of kind and
    // section, so the same section name may mean another meal in another kind.
    settings.ages["Льготное 7-11 лет"] = AgeGroup::from_7_to_11;
    settings.ages["Платное"] = AgeGroup::none;  // said once, not guessed again
    settings.meals[{"Льготное 7-11 лет", "Обед ГПД"}] = Meal::lunch;
    settings.norms.share(Meal::lunch) = {30, 37.5};
    settings.norms.need(AgeGroup::from_12).calories = 2800;
    // This replaces the whole word list. The comparison after reading therefore also fails if
    // words other than «суп» are added on the way back.
    settings.norms.course_words = {{"суп", catalogue::Course::first}};
    write_nutrition_settings(data.path(), settings);

    EXPECT_EQ(read_nutrition_settings(data.path()), settings);
    const std::string file = data.read("nutrition.txt");
    // Fields are parted by tabs and the fraction has a decimal comma: 37.5 set in code must stand
    // in the file as 37,5.
    EXPECT_NE(file.find("доля\tобед\t30\t37,5\n"), std::string::npos) << file;
    // Only what differs from the defaults is written.
    EXPECT_EQ(file.find("доля\tзавтрак"), std::string::npos) << file;

    // Lines that cannot be read are passed over, the rest stays.
    data.write("nutrition.txt", file + "доля\tобед\tмного\t35\nвозраст\tСад\t5-6\nмусор\n");
    // The added «доля обед» line names a share that was already read as 30–37,5. Equality shows
    // that a line refused for «много» does not touch the earlier value, and that its good «до» of
    // 35 is not taken by itself.
    EXPECT_EQ(read_nutrition_settings(data.path()), settings);
}

// nutrition.txt is edited by hand: every line not taken is named with why, the rest stays, and
// the defaults stand in for what was not taken. A figure beyond the norms dialog's bounds is not
// taken either: a need of 1e308 made the ranges «inf–inf».
TEST(NutritionSettings, EveryHandEditedLineNotTakenIsNamedWithWhy)
{
    // Each case breaks one line in one way: a space inside a number, spaces instead of tabs, a
    // missing field, a figure beyond its bound, a negative one, a range turned round, a word
    // outside its list. 1e308 does parse as a number, so it is the bound of 10 000 that stops it,
    // not the number check.
    const struct
    {
        const char* line;
        // The whole refusal, compared to the letter. It quotes the line with « | » for each tab,
        // so a place where spaces were typed instead of a tab can be told apart.
        const char* why;
    } cases[] = {
        {"потребность\t7-11\t3 000\t77\t79\t335",
         "строка 2 «потребность | 7-11 | 3 000 | 77 | 79 | 335»: «3 000» не число"},
        {"доля обед 30 35",
         "строка 2 «доля обед 30 35»: строка начинается не со слова возраст, приём, "
         "потребность, доля, масса, слово, набор или отклонение"},
        {"доля\tобед 30\t35", "строка 2 «доля | обед 30 | 35»: нужно 4 полей через табуляцию, а их 3"},
        {"потребность\t7-11\t1e308\t77\t79\t335",
         "строка 2 «потребность | 7-11 | 1e308 | 77 | 79 | 335»: «1e308» больше 10 000"},
        {"потребность\t7-11\t2350\t77\t1001\t335",
         "строка 2 «потребность | 7-11 | 2350 | 77 | 1001 | 335»: «1001» больше 1 000"},
        {"доля\tобед\t30\t1e300", "строка 2 «доля | обед | 30 | 1e300»: «1e300» больше 100"},
        {"доля\tобед\t-5\t35", "строка 2 «доля | обед | -5 | 35»: «-5» меньше нуля"},
        {"доля\tобед\t40\t35", "строка 2 «доля | обед | 40 | 35»: «от» 40 больше, чем «до» 35"},
        {"масса\tпервое\t7-11\t200\t6000",
         "строка 2 «масса | первое | 7-11 | 200 | 6000»: «6000» больше 5 000"},
        {"возраст\tСад\t5-6",
         "строка 2 «возраст | Сад | 5-6»: возраст «5-6» не из списка (1-3, 3-7, 7-11, 12+, нет)"},
        {"слово\tсуп\tпохлёбка",
         "строка 2 «слово | суп | похлёбка»: блюдо «похлёбка» не из списка (горячее "
         "блюдо, закуска, первое, второе, гарнир, напиток, фрукты)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        DataFolder data;
        data.write("nutrition.txt", std::string("# нормы\n") + c.line + "\r\nдоля\tзавтрак\t21\t26\n");
        const NutritionReading reading = read_nutrition_file(data.path());
        // Exactly one refusal: neither the comment line before nor the good line after may be
        // reported.
        EXPECT_EQ(reading.refused, (std::vector<std::string>{c.why}));
        // Defaults plus the one good line. A refused line that had stored some of its fields
        // before the bad one was met, such as 30 before 1e300, would break this equality.
        NutritionSettings expected;
        expected.norms.share(Meal::breakfast) = {21, 26};  // the line after it is taken
        EXPECT_EQ(reading.settings, expected);
        for (const AgeGroup group : catalogue::kAgeGroups)
            EXPECT_LE(reading.settings.norms.need(group).calories, catalogue::kLargestDailyCalories);
    }
}

// A byte-order mark before the first line and a file saved as Windows-1251 are read as the words
// they are, not passed over.
TEST(NutritionSettings, AFileWithAByteOrderMarkOrInWindows1251IsReadAsWritten)
{
    const std::string lines = "доля\tобед\t30\t37,5\nвозраст\tЛьготное 7-11 лет\t12+\n";
    for (const std::string& bytes : {"\xEF\xBB\xBF" + lines, base::utf8_to_cp1251(lines)}) {
        DataFolder data;
        data.write("nutrition.txt", bytes);
        const NutritionReading reading = read_nutrition_file(data.path());
        // GoogleTest evaluates the streamed part only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(reading.refused.empty()) << reading.refused.front();
        EXPECT_EQ(reading.settings.norms.share(Meal::lunch), (catalogue::Range{30, 37.5}));
        // The name itself suggests 7–11 and the line says 12+, so from_12 can come only from the
        // line, with its Cyrillic name decoded correctly.
        EXPECT_EQ(reading.settings.age("Льготное 7-11 лет"), AgeGroup::from_12);
    }
}

TEST(NutritionSettings, TheWindowNamesTheLinesNotTakenOnceAtTheStart)
{
    DataFolder data;
    // The file must exist before the session is made, because it is read at the start. There is no
    // comment line here, so the refused lines are numbered 1 and 2.
    data.write("nutrition.txt", "потребность\t7-11\t1e308\t77\t79\t335\nдоля\tобед\tмного\t35\n");
    TestSession session(data);
    // After the greeting of a first start, once.
    ASSERT_EQ(session.ui.messages().size(), 2u);
    EXPECT_EQ(session.ui.messages().back(),
              ("В файле норм «" + path_text(data.file("nutrition.txt")) +
               "» не приняты строки, вместо них — нормы по умолчанию:\r\n"
               "– строка 1 «потребность | 7-11 | 1e308 | 77 | 79 | 335»: «1e308» больше 10 000\r\n"
               "– строка 2 «доля | обед | много | 35»: «много» не число"));
    // Both lines were refused, so what the editor holds equals settings that were never read from
    // a file.
    EXPECT_EQ(session.editor.nutrition(), NutritionSettings{});
}

TEST(NutritionSettings, ANameWithoutALineHasWhatItsNameTells)
{
    // With no entry in the maps, the group and the meal are worked out from the names: «7-11» in
    // the kind, «Полдник» in the section.
    NutritionSettings settings;
    EXPECT_EQ(settings.age("Льготное 7-11 лет"), AgeGroup::from_7_to_11);
    EXPECT_EQ(settings.meal("Платное", "Полдник"), Meal::afternoon_snack);
    // An entry of none is not the same as no entry: it wins over the name and switches the guess
    // off.
    settings.meals[{"Платное", "Полдник"}] = Meal::none;
    EXPECT_EQ(settings.meal("Платное", "Полдник"), Meal::none);
}

TEST(NutritionSettings, TheNormsDialogsTextsAreReadOrRefusedByName)
{
    NormsTexts texts = norms_texts(catalogue::default_norms(), catalogue::default_daily_set());
    // The unspoilt texts must convert back without loss; otherwise a refusal below could come from
    // something other than the spoilt field.
    EXPECT_EQ(norms_from_texts(texts), catalogue::default_norms());
    EXPECT_EQ(daily_set_from_texts(texts), catalogue::default_daily_set());
    const struct
    {
        // A lambda without captures converts to this plain function pointer. It spoils a single
        // entry, and the refusal shows which one the indexes mean: need[2][0] is 7–11 лет, ккал;
        // share[2][1] is «Обед», до.
        void (*spoil)(NormsTexts&);
        const char* refusal;
    } cases[] = {
        {[](NormsTexts& t) { t.need[2][0] = "много"; },
         "Суточная потребность 7–11 лет, ккал: «много» — нужно неотрицательное число"},
        {[](NormsTexts& t) {
             t.share[0] = {"30", "25"};
         },
         "Доля приёма «Завтрак»: «от» 30 больше, чем «до» 25"},
        {[](NormsTexts& t) { t.mass[2][0] = "-1"; },
         "Масса порции «Первое блюдо», 1–3 лет, от: «-1» — нужно неотрицательное число"},
        {[](NormsTexts& t) { t.need[2][0] = "1e308"; },
         "Суточная потребность 7–11 лет, ккал: «1e308» — больше допустимого, не больше 10 000"},
        {[](NormsTexts& t) { t.share[2][1] = "1e300"; },
         "Доля приёма «Обед», до: «1e300» — больше допустимого, не больше 100"},
        {[](NormsTexts& t) {
             t.words.push_back({"суп", "похлёбка"});
         },
         "Слово раздела «суп»: блюдо «похлёбка» не из списка (горячее блюдо, закуска, первое, второе, "
         "гарнир, "
         "напиток, фрукты)"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that an earlier case's bad field is not the one refused.
        NormsTexts spoilt = texts;
        c.spoil(spoilt);
        try {
            norms_from_texts(spoilt);
            // Reached only when nothing was thrown; without it a text wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << "not refused: " << c.refusal;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), c.refusal);
        }
    }
}

TEST(NutritionCommands, TheDishPageShowsEachMealAndTheDayAndFollowsATick)
{
    DataFolder data;
    auto session = open_nutrition_day(data, /*breakfast_below*/ true);
    Session& editor = session->editor;
    editor.show_sub_page(SubPage::dishes);
    editor.choose_section(0);  // «Завтрак»
    // A reference, not a copy: the checks after the ticks read the updated state through it.
    const DishPageState& page = editor.dishes().state();
    ASSERT_EQ(page.nutrition.size(), 3u);
    EXPECT_EQ(page.nutrition[0].caption, "Завтрак");
    // The last member tells whether the figure is within its range: 320 is below 470, hence false.
    // The bounds equal 20 % and 25 % of 2350 ккал.
    EXPECT_EQ(page.nutrition[0].figures[0],
              (NutritionFigure{"320 ккал", "Норма 470–587,5 ккал (7–11 лет)", false}));
    EXPECT_EQ(page.nutrition[2].caption, "За день");
    // A dish whose calories are not a number is named with its meal, so the reader knows that the
    // total lacks it.
    EXPECT_EQ(page.nutrition_note, "Не учтено: Обед: «Салат» — калорийность «н/д» не число");

    // Ticking the tea and the sandwich brings the breakfast to 530 ккал, within its range; the
    // sandwich's 50 g is then marked in the list.
    session->ui.clear_log();
    // The two ticks add 210 ккал together, 320 + 210 = 530, which lies between 470 and 587,5 and
    // turns the flag to true.
    editor.dishes().set_dish_chosen(1, true);
    editor.dishes().set_dish_chosen(2, true);
    EXPECT_EQ(page.nutrition[0].figures[0],
              (NutritionFigure{"530 ккал", "Норма 470–587,5 ккал (7–11 лет)", true}));
    EXPECT_EQ(editor.dishes().item_look(2).mass_warning, "Выход 50 г при норме 60–100 г (7–11 лет)");
    EXPECT_TRUE(editor.dishes().item_look(0).mass_warning.empty());
    EXPECT_NE(std::find(session->ui.notices().begin(), session->ui.notices().end(), "dish_nutrition reset"),
              session->ui.notices().end());
    // The sandwich's row is told of its mark; the list as a whole is not.
    const Texts list_notices = session->ui.notices_of(editor.dishes().parts().dish_list);
    // The log holds notices as text, so a change is searched for by its to_string form.
    const auto told = [&](const Change& change) {
        return std::find(list_notices.begin(), list_notices.end(), to_string(change)) != list_notices.end();
    };
    EXPECT_TRUE(told(Change::row(editor.dishes().parts().dish_list, 2)));
    EXPECT_FALSE(told(Change::rows(editor.dishes().parts().dish_list, 0)));

    // Bread, whose «Раздел» names no course, has no mass norm, and its hint says so; no mark.
    editor.choose_section(1);  // «Обед»
    ASSERT_EQ(page.list.items[4].caption, "Хлеб");
    EXPECT_TRUE(editor.dishes().item_look(4).mass_warning.empty());
    EXPECT_EQ(
        editor.dishes().item_look(4).mass_note,
        "Масса порции не проверяется: поле «Раздел» блюда не называет блюдо, для которого правила задают "
        "массу («Нормы…» → «Слова разделов»)");
    EXPECT_TRUE(editor.dishes().item_look(0).mass_note.empty());  // Борщ: «1 блюдо»
}

TEST(NutritionCommands, AKindWithoutAnAgeGroupSaysWhyNothingIsChecked)
{
    DataFolder data;
    auto session = open_nutrition_day(data);
    Session& editor = session->editor;
    editor.show_sub_page(SubPage::dishes);
    // Makes sure there are figures to lose, so that the emptiness checked later is due to the age
    // group.
    ASSERT_FALSE(editor.dishes().state().nutrition.empty());
    editor.kinds().select_kind(0);
    ASSERT_EQ(editor.kinds().selected_age_group(), AgeGroup::from_7_to_11);
    editor.kinds().set_age_group(AgeGroup::none);
    EXPECT_TRUE(editor.dishes().state().nutrition.empty());
    EXPECT_EQ(editor.dishes().state().nutrition_note,
              "Нормы питания не проверяются: у вида меню не указан возраст (страница «Настройки»)");
    // The choice is in the file at once, with no separate save, and as an explicit «нет»: without
    // a line the group would be guessed from the name again.
    EXPECT_NE(data.read("nutrition.txt").find("возраст\tЛьготное 7-11 лет\tнет\n"), std::string::npos);
}

TEST(NutritionCommands, TheFoodFileAndThePublicationAskFirstWhenTheMenuIsOutsideItsNorms)
{
    DataFolder data;
    auto session = open_nutrition_day(data, /*breakfast_below*/ true);
    Session& editor = session->editor;
    fs::create_directories(data.file("site"));
    // The folder is set before the No and not again before the Yes, so the empty «site» after the
    // first attempt is due to the answer, not to a missing folder.
    session->ui.answer({false});
    session->ui.choose_folder(data.file("site"));

    editor.food().save_for_site();

    ASSERT_EQ(session->ui.questions().size(), 1u);
    const std::string& question = session->ui.questions().front();
    EXPECT_TRUE(question.starts_with("Завтрак: 320 ккал при норме 470–587,5;\r\n")) << question;
    EXPECT_TRUE(question.ends_with(". Записать всё равно?")) << question;
    EXPECT_TRUE(data.entries("site").empty());  // No: nothing written, no folder asked for

    session->ui.clear_log();
    session->ui.answer({true});
    editor.food().save_for_site();
    EXPECT_EQ(data.entries("site"), (Texts{"2026-09-01-sm.xlsx"}));

    // The publication asks the same before it connects (to a server that is set).
    SettingsState& settings = editor.settings_state();
    settings.use_server = true;
    settings.address = "127.0.0.1";
    settings.port = "9";
    session->ui.clear_log();
    // Yes to the first question leads on to the one about the norms, which gets No. Exactly two
    // questions show that the refusal ends the publication.
    session->ui.answer({true, false});
    editor.publication().publish();
    ASSERT_EQ(session->ui.questions().size(), 2u);
    EXPECT_TRUE(session->ui.questions()[1].ends_with(". Опубликовать всё равно?"));
}

}  // namespace
}  // namespace menu::app
