/*
 * Fills a period of dates with menus taken in turn from a cycle of earlier days, then checks the
 * report, the bases written and the files that must stay untouched. canteen() builds one base, and
 * PlanFolder saves a general base with meat at 300 beside ten cycle days with meat at 250, so a
 * price in a made day tells where it came from. The tests of the filling itself call fill_period
 * and read the result back from disk; the last two go through PlanCommands in a TestSession, which
 * may ask a question first. Bases have to be saved before the plan runs, since it works from the
 * folder.
 */
#include "app/commands/plan_commands.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/session.h"
#include "app_fixture.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "common/error.h"
#include "folder_snapshot.h"

namespace menu::app {
namespace {

namespace fs = std::filesystem;
using namespace menu::app::testing;
using catalogue::ChosenDish;

// The ten school days of the cycle: Monday 07.09.2026 to Friday 18.09.2026.
constexpr const char* kCycle[] = {"07.09.2026", "08.09.2026", "09.09.2026", "10.09.2026", "11.09.2026",
                                  "14.09.2026", "15.09.2026", "16.09.2026", "17.09.2026", "18.09.2026"};

// The result of the parse is dereferenced without a check, so the text must be a valid date in the
// form 07.09.2026.
Date date(const char* text)
{
    return *parse_date_text(text);
}

// What cycle day d (1…10) chooses: Борщ on odd days, Щи on even ones, Котлета every day, Пюре on
// every third; each with 10 + d portions.
std::vector<ChosenDish> cycle_choices(int d)
{
    // The portions make the ten days distinguishable: days 1 and 7 choose the same dishes but have
    // 11 and 17 portions, so a comparison with cycle_choices(d) fails if the wrong day was copied.
    const std::string portions = std::to_string(10 + d);
    std::vector<ChosenDish> chosen{{"Обед", "Первое", d % 2 ? "Борщ" : "Щи", portions},
                                   {"Обед", "Второе", "Котлета", portions}};
    // Days 3, 6 and 9. Пюре goes last because the tests compare whole vectors, and canteen() puts
    // it in slot 7, after Котлета in slot 5.
    if (d % 3 == 0) chosen.push_back({"Обед", "Второе", "Пюре", portions});
    return chosen;
}

// The canteen: the kind «Обед» with «Первое» and «Второе», meat at `meat_price`. A cycle day
// (d > 0) has its choices; the general base (d = 0) has Пюре chosen for 1 portion, which no new
// day may keep.
BaseBuilder canteen(int d, const std::string& meat_price, bool with_shchi = true)
{
    BaseBuilder base;
    const int block = base.kind("Обед", {"Первое", "Второе"});
    // The order of the products matters: meat comes first and is read below as requisition_row(0),
    // potato as requisition_row(1).
    const int meat = base.product("Мясо");
    const int potato = base.product("Картофель");
    base.codes(meat, "10.1", "кг", "1");
    base.codes(potato, "10.1", "кг", "2");
    // The meat price is what tells bases apart: 250 in a cycle day, 300 in the general base, 999
    // in a day someone made on their own. Potato costs 40 in each of them.
    base.price(block, meat, meat_price);
    base.price(block, potato, "40");
    // Every base gets the same dishes (Щи may be left out); d decides which of them are ticked and
    // for how many portions.
    const std::vector<ChosenDish> chosen = d > 0 ? cycle_choices(d) : std::vector<ChosenDish>{};
    const auto choice = [&](const std::string& dish) {
        for (const ChosenDish& c : chosen)
            if (c.dish == dish) return std::make_pair(true, c.portions);
        // Reached by dishes that are not among the choices. They are put in unticked with 1
        // portion, except Пюре when d is 0, which is ticked.
        return std::make_pair(d == 0 && dish == "Пюре", std::string("1"));
    };
    const auto put = [&](const std::string& section, int slot, const std::string& dish,
                         const std::map<int, std::string>& norms) {
        const auto [is_chosen, portions] = choice(dish);
        base.dish("Обед", section, slot, dish, portions, is_chosen, norms);
    };
    // The norms are kilograms for one portion, written with a decimal comma: 11 portions of Борщ
    // take 0,55 kg of meat and 1,1 kg of potato.
    put("Первое", 5, "Борщ", {{meat, "0,05"}, {potato, "0,1"}});
    // Leaving Щи out of the general base alone gives a dish that the even cycle days still choose
    // but a new day cannot get.
    if (with_shchi) put("Первое", 7, "Щи", {{potato, "0,12"}});
    put("Второе", 5, "Котлета", {{meat, "0,1"}});
    put("Второе", 7, "Пюре", {{potato, "0,15"}});
    return base;
}

// A data folder with the general base (meat at 300 now) and the ten cycle days (made when meat
// cost 250).
struct PlanFolder
{
    explicit PlanFolder(bool general_with_shchi = true)
    {
        canteen(0, "300", general_with_shchi).save(data.path(), data.key_file());
        // Cycle days count from 1 and the array from 0, hence d - 1. The date names the folder
        // under base/ that the day is saved in.
        for (int d = 1; d <= 10; ++d) canteen(d, "250").save(data.path(), data.key_file(), kCycle[d - 1]);
    }

    PlanRequest request(const char* from, const char* to) const
    {
        // The start, the six-day week, the holidays and the replacing keep their defaults here; a
        // test that needs another value sets it on the returned request.
        PlanRequest request;
        request.from = date(from);
        request.to = date(to);
        request.cycle_first = date("07.09.2026");
        request.cycle_last = date("18.09.2026");
        return request;
    }

    // Goes straight to fill_period, with no window, so no question is asked even when days are to
    // be replaced.
    PlanResult fill(const PlanRequest& request) { return fill_period(data.path(), request, data.key_file()); }

    // Opens the saved container again, so the tests see what really reached the disk.
    std::unique_ptr<Workbook> day(const char* day) const
    {
        base::SecretBox secrets(data.key_file());
        return base::load_base_container(base::base_file(data.path(), day), secrets);
    }

    DataFolder data;
    ScriptedUi ui;
    FixedClock clock{"01.10.2026"};
};

std::vector<std::string> lines(const PlanResult& result)
{
    std::vector<std::string> lines;
    // Skipped days get a line too, so the result has one line for each date of the period, in
    // order.
    for (const PlannedDay& day : result.days) lines.push_back(planned_day_line(day));
    return lines;
}

TEST(PlanCommands, FillsTheSchoolDaysInTurnPastAWeekendAHolidayAndADayThatExists)
{
    PlanFolder folder;
    // Thursday 08.10 has a menu of its own already.
    canteen(7, "999").save(folder.data.path(), folder.data.key_file(), "08.10.2026");
    // Taken after 08.10 was saved, so that day's menu is among the files that must not change.
    const FolderSnapshot before = folder_snapshot(folder.data.file("base"));
    PlanRequest request = folder.request("05.10.2026", "16.10.2026");
    request.holidays = {date("07.10.2026")};

    const PlanResult result = folder.fill(request);

    // Weekends and the holiday use up no cycle day, but a school day that already has a menu does.
    // Cycle day 2 falls on 06.10, the holiday on 07.10 takes none, 08.10 uses up day 3 without
    // being written, and 09.10 goes on with day 4.
    EXPECT_EQ(lines(result),
              (std::vector<std::string>{
                  "05.10.2026 ← день цикла 1 (07.09.2026)",
                  "06.10.2026 ← день цикла 2 (08.09.2026)",
                  "07.10.2026: пропущен, праздничный день",
                  "08.10.2026: пропущен, меню уже есть (день цикла 3 (09.09.2026) не перенесён)",
                  "09.10.2026 ← день цикла 4 (10.09.2026)",
                  "10.10.2026: пропущен, выходной",
                  "11.10.2026: пропущен, выходной",
                  "12.10.2026 ← день цикла 5 (11.09.2026)",
                  "13.10.2026 ← день цикла 6 (14.09.2026)",
                  "14.10.2026 ← день цикла 7 (15.09.2026)",
                  "15.10.2026 ← день цикла 8 (16.09.2026)",
                  "16.10.2026 ← день цикла 9 (17.09.2026)",
              }));
    EXPECT_TRUE(result.every_day_made);
    // The three figures do not add up to the 12 dates of the period: the holiday and the two
    // weekend days are skipped without being counted.
    EXPECT_EQ(plan_summary(result), "Создано дней: 8, оставлено как есть: 1, не создано: 0");
    EXPECT_TRUE(missing_dish_lines(result).empty());
    for (const PlannedDay& day : result.days) {
        // A skipped day either has no base to open or has one that was not filled from the cycle,
        // so only made days are compared.
        if (day.outcome != PlannedDay::Outcome::made) continue;
        EXPECT_EQ(catalogue::chosen_dishes(*folder.day(date_text(day.day).c_str())),
                  cycle_choices(day.cycle_day))
            << date_text(day.day);
    }
    // The general base, the cycle days and the day that existed are as they were; nothing but
    // the made days was added.
    const FolderSnapshot after = folder_snapshot(folder.data.file("base"));
    // at() throws when a file is gone, so a deleted base fails the test just as a changed one
    // does.
    for (const auto& [file, bytes] : before) EXPECT_EQ(after.at(file), bytes) << file;
    EXPECT_EQ(after.size(), before.size() + 2 * 8);  // a folder and its base for each day made
    EXPECT_FALSE(folder.data.exists("base/07.10.2026"));
    EXPECT_FALSE(folder.data.exists("base/10.10.2026"));
}

TEST(PlanCommands, StartsAtTheCycleDayNamedAndWrapsAroundAfterTheLast)
{
    PlanFolder folder;
    PlanRequest request = folder.request("05.10.2026", "23.10.2026");
    request.start = 4;

    const PlanResult result = folder.fill(request);

    std::vector<int> turns;
    for (const PlannedDay& day : result.days)
        if (day.outcome == PlannedDay::Outcome::made) turns.push_back(day.cycle_day);
    // Three weeks from Monday 05.10 give 15 school days: seven turns from 4 to 10, then eight from
    // 1 to 8. The eighth of them is 14.10, which is why that date is compared with cycle day 1
    // below.
    EXPECT_EQ(turns, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(catalogue::chosen_dishes(*folder.day("14.10.2026")), cycle_choices(1));
}

TEST(PlanCommands, SixSchoolDaysMakeSaturdayToo)
{
    PlanFolder folder;
    PlanRequest request = folder.request("09.10.2026", "12.10.2026");
    // 09.10 is a Friday. With six days Saturday takes cycle day 2, Sunday is still skipped, and
    // Monday goes on with 3; with five days Monday would have had 2.
    request.six_days = true;

    EXPECT_EQ(lines(folder.fill(request)), (std::vector<std::string>{
                                               "09.10.2026 ← день цикла 1 (07.09.2026)",
                                               "10.10.2026 ← день цикла 2 (08.09.2026)",
                                               "11.10.2026: пропущен, выходной",
                                               "12.10.2026 ← день цикла 3 (09.09.2026)",
                                           }));
}

TEST(PlanCommands, ADayHasTheGeneralBasesPricesAndFiguresNotThoseOfItsCycleDay)
{
    PlanFolder folder;
    folder.fill(folder.request("05.10.2026", "05.10.2026"));

    const auto day = folder.day("05.10.2026");
    const Sheet& requisition = *day->sheets.sheet(base::kRequisitionSheet);
    // The column where the block of «Обед» starts in the made day; the price, the amount issued
    // and the sum are read at offsets from it.
    const int block = base::find_kind_block(*day, "Обед");
    EXPECT_EQ(requisition.cell_text(block + base::kBlockPrice, base::requisition_row(0)), "300");
    // Cycle day 1: Борщ and Котлета, 11 portions each: meat 11 × (0,05 + 0,1) = 1,65 kg at 300;
    // potato 11 × 0,1 = 1,1 kg at 40. The kind is recomputed as printing recomputes it.
    EXPECT_EQ(requisition.cell_text(block + base::kBlockIssued, base::requisition_row(0)), "1,650");
    // 1,65 × 300 = 495. At the cycle day's own price of 250 the sum would be 412,50, so this also
    // shows which price was used in the computation.
    EXPECT_EQ(requisition.cell_text(block + base::kBlockSum, base::requisition_row(0)), "495,00");
    // 1,1 × 40 = 44. Had the general base's tick on Пюре been kept for its 1 portion, 0,15 kg more
    // potato would make it 50,00.
    EXPECT_EQ(requisition.cell_text(block + base::kBlockSum, base::requisition_row(1)), "44,00");
}

TEST(PlanCommands, ADishTheGeneralBaseNoLongerHasIsNamedAndTheDayIsMadeWithoutIt)
{
    PlanFolder folder(/*general_with_shchi*/ false);

    const PlanResult result = folder.fill(folder.request("05.10.2026", "06.10.2026"));

    // A dish that could not be carried over does not count as a day not made; it is reported
    // apart, in missing_dish_lines.
    EXPECT_TRUE(result.every_day_made);
    // 05.10 has no line here: cycle day 1 chooses Борщ, which the general base still has.
    EXPECT_EQ(missing_dish_lines(result),
              (std::vector<std::string>{"Не перенесены блюда:",
                                        "06.10.2026 (день цикла 2): «Щи» — вид меню «Обед», раздел «Первое»: "
                                        "такого блюда нет в общей базе"}));
    EXPECT_EQ(catalogue::chosen_dishes(*folder.day("06.10.2026")),
              (std::vector<ChosenDish>{{"Обед", "Второе", "Котлета", "12"}}));
}

TEST(PlanCommands, ReplacingMakesAnExistingDayAnewButNeverACycleDay)
{
    PlanFolder folder;
    canteen(5, "999").save(folder.data.path(), folder.data.key_file(), "21.09.2026");
    // The bytes are kept because 18.09 is both in the period and the last day of the cycle, so
    // replace = true must not reach it.
    const std::string cycle_day = folder.data.read("base/18.09.2026/data.mnx");
    PlanRequest request = folder.request("18.09.2026", "22.09.2026");
    request.start = 10;
    request.replace = true;
    // The cycle day is never made anew, so the question does not name it.
    EXPECT_EQ(existing_school_days(folder.data.path(), request), (std::vector<Date>{date("21.09.2026")}));

    // 18.09 uses up cycle day 10 although it is left alone, so the next school day, 21.09, wraps
    // round to day 1.
    EXPECT_EQ(lines(folder.fill(request)), (std::vector<std::string>{
                                               "18.09.2026: пропущен, меню уже есть (день цикла 10 "
                                               "(18.09.2026) не перенесён)",
                                               "19.09.2026: пропущен, выходной",
                                               "20.09.2026: пропущен, выходной",
                                               "21.09.2026 ← день цикла 1 (07.09.2026)",
                                               "22.09.2026 ← день цикла 2 (08.09.2026)",
                                           }));
    EXPECT_EQ(folder.data.read("base/18.09.2026/data.mnx"), cycle_day);
    // The day held the choices of cycle day 5 before; now it has those of day 1, so it was really
    // made anew.
    EXPECT_EQ(catalogue::chosen_dishes(*folder.day("21.09.2026")), cycle_choices(1));
}

// A period over its own cycle, whose range has a school day without a menu (10.09): that day
// was once made from the cycle, so the cycle grew by a day and every later plan shifted. The
// cycle is what it was before the first day is made, and every line names the day it used.
TEST(PlanCommands, APeriodOverItsCycleLeavesTheCycleAsItWas)
{
    PlanFolder folder;
    // The cycle consists of the days in its range that have a menu. Without 10.09 it has nine, and
    // 11.09 moves up from fifth to fourth.
    fs::remove_all(folder.data.file("base/10.09.2026"));
    PlanRequest request = folder.request("07.09.2026", "23.09.2026");
    ASSERT_EQ(cycle_days(folder.data.path(), request.cycle_first, request.cycle_last).size(), 9u);
    const FolderSnapshot before = folder_snapshot(folder.data.file("base"));

    // The second pass meets 21.09 to 23.09 as the first one made them and replaces them, so the
    // lines come out the same both times. The cycle's own days are kept in both passes.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        request.replace = replace;
        // Inside the cycle a date is paired with itself. 10.09 has no menu and takes no turn, so
        // 11.09 is day 4 and 18.09 is day 9; after that 21.09 starts again at day 1.
        EXPECT_EQ(lines(folder.fill(request)),
                  (std::vector<std::string>{
                      "07.09.2026: пропущен, меню уже есть (день цикла 1 (07.09.2026) не перенесён)",
                      "08.09.2026: пропущен, меню уже есть (день цикла 2 (08.09.2026) не перенесён)",
                      "09.09.2026: пропущен, меню уже есть (день цикла 3 (09.09.2026) не перенесён)",
                      "10.09.2026: пропущен, внутри цикла (с 07.09.2026 по 18.09.2026), меню дня нет",
                      "11.09.2026: пропущен, меню уже есть (день цикла 4 (11.09.2026) не перенесён)",
                      "12.09.2026: пропущен, выходной",
                      "13.09.2026: пропущен, выходной",
                      "14.09.2026: пропущен, меню уже есть (день цикла 5 (14.09.2026) не перенесён)",
                      "15.09.2026: пропущен, меню уже есть (день цикла 6 (15.09.2026) не перенесён)",
                      "16.09.2026: пропущен, меню уже есть (день цикла 7 (16.09.2026) не перенесён)",
                      "17.09.2026: пропущен, меню уже есть (день цикла 8 (17.09.2026) не перенесён)",
                      "18.09.2026: пропущен, меню уже есть (день цикла 9 (18.09.2026) не перенесён)",
                      "19.09.2026: пропущен, выходной",
                      "20.09.2026: пропущен, выходной",
                      "21.09.2026 ← день цикла 1 (07.09.2026)",
                      "22.09.2026 ← день цикла 2 (08.09.2026)",
                      "23.09.2026 ← день цикла 3 (09.09.2026)",
                  }));
        EXPECT_FALSE(folder.data.exists("base/10.09.2026"));
        EXPECT_EQ(cycle_days(folder.data.path(), request.cycle_first, request.cycle_last).size(), 9u);
        FolderSnapshot after = folder_snapshot(folder.data.file("base"));
        // The three days made after the cycle are taken out, folders and files alike, so that
        // whatever is left has to equal the snapshot from before.
        std::erase_if(after, [](const auto& entry) {
            return entry.first.starts_with("21.09") || entry.first.starts_with("22.09") ||
                   entry.first.starts_with("23.09");
        });
        EXPECT_TRUE(after == before) << "the cycle's days changed";
    }
    EXPECT_EQ(catalogue::chosen_dishes(*folder.day("23.09.2026")), cycle_choices(3));

    // A period that starts inside the cycle takes up the cycle where its own day stands.
    PlanRequest later = folder.request("16.09.2026", "24.09.2026");
    // 21.09 to 23.09 exist by now from the loop above; without replacing they would be reported as
    // skipped.
    later.replace = true;
    const std::vector<std::string> tail = lines(folder.fill(later));
    // The start was not set, yet the first line names day 7: it follows from the place of 16.09 in
    // the cycle, not from counting on from 1.
    EXPECT_EQ(tail[0], "16.09.2026: пропущен, меню уже есть (день цикла 7 (16.09.2026) не перенесён)");
    // The lines go by date from 16.09, so index 5 is 21.09 and index 8 is 24.09. 18.09 is day 9,
    // the last, and Monday 21.09 takes day 1.
    EXPECT_EQ(tail[5], "21.09.2026 ← день цикла 1 (07.09.2026)");
    EXPECT_EQ(tail[8], "24.09.2026 ← день цикла 4 (11.09.2026)");
}

TEST(PlanCommands, ALaterDayOfTheSameCycleDayCopiesTheFirstUnlessThatOneWasChangedMeanwhile)
{
    PlanFolder folder;
    // 05.10 to 20.10: cycle days 1 and 2 come again on 19.10 and 20.10. While the plan runs,
    // someone saves a menu of their own on 05.10.
    const auto told = [&](const PlannedDay& day) {
        // fill_period calls this while it runs. Once 05.10 is reported, its base is overwritten
        // with other choices and another price, before 19.10 needs cycle day 1 again.
        if (day.day == date("05.10.2026"))
            canteen(7, "999").save(folder.data.path(), folder.data.key_file(), "05.10.2026");
    };

    const PlanResult result = fill_period(folder.data.path(), folder.request("05.10.2026", "20.10.2026"),
                                          folder.data.key_file(), {}, told);

    EXPECT_TRUE(result.every_day_made);
    // Equal to the byte: nobody touched 06.10, so the later day of the same cycle day is a copy of
    // it.
    EXPECT_EQ(folder.data.read("base/20.10.2026/data.mnx"), folder.data.read("base/06.10.2026/data.mnx"));
    // 19.10 is made anew from the general base, not copied from the changed 05.10.
    const auto day = folder.day("19.10.2026");
    // A copy of the changed 05.10 would have 17 portions, those of cycle day 7, instead of 11.
    EXPECT_EQ(catalogue::chosen_dishes(*day), cycle_choices(1));
    const int block = base::find_kind_block(*day, "Обед");
    EXPECT_EQ(day->sheets.sheet(base::kRequisitionSheet)
                  ->cell_text(block + base::kBlockSum, base::requisition_row(0)),
              "495,00");
}

TEST(PlanCommands, AWrongRequestIsRefusedBeforeAnyDayIsMade)
{
    // One request per rule: the period turned round, a period too long, the cycle turned round, a
    // cycle without menus, and a start just past either end. From 05.10.2026 to 06.10.2027 is 367
    // days with both ends counted, one more than allowed.
    const struct
    {
        const char* from;
        const char* to;
        const char* cycle_first;
        const char* cycle_last;
        int start;
        const char* refusal;
    } cases[] = {
        {"16.10.2026", "05.10.2026", "07.09.2026", "18.09.2026", 1,
         "Первый день периода 16.10.2026 позже последнего 05.10.2026"},
        {"05.10.2026", "06.10.2027", "07.09.2026", "18.09.2026", 1,
         "Слишком длинный период: с 05.10.2026 по 06.10.2027 — за один раз не больше 366 дней"},
        {"05.10.2026", "16.10.2026", "18.09.2026", "07.09.2026", 1,
         "Первый день цикла 18.09.2026 позже последнего 07.09.2026"},
        {"05.10.2026", "16.10.2026", "19.09.2026", "04.10.2026", 1,
         "С 19.09.2026 по 04.10.2026 нет ни одного дня с меню: циклу не из чего состоять. Сначала составьте "
         "меню дней цикла."},
        {"05.10.2026", "16.10.2026", "07.09.2026", "18.09.2026", 11,
         "Начальный день цикла 11 вне цикла: в нём дни с 1 по 10"},
        {"05.10.2026", "16.10.2026", "07.09.2026", "18.09.2026", 0,
         "Начальный день цикла 0 вне цикла: в нём дни с 1 по 10"},
    };
    // One folder serves all the cases. The snapshot compared after the loop therefore catches a
    // day written by any of them.
    PlanFolder folder;
    const FolderSnapshot before = folder_snapshot(folder.data.file("base"));
    for (const auto& c : cases) {
        PlanRequest request = folder.request(c.from, c.to);
        request.cycle_first = date(c.cycle_first);
        request.cycle_last = date(c.cycle_last);
        request.start = c.start;
        try {
            folder.fill(request);
            ADD_FAILURE() << "not refused: " << c.refusal;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), c.refusal);
        }
    }
    EXPECT_EQ(folder_snapshot(folder.data.file("base")), before);
}

TEST(PlanCommands, TheWindowAsksBeforeReplacingDaysAndNoKeepsThem)
{
    PlanFolder folder;
    canteen(5, "999").save(folder.data.path(), folder.data.key_file(), "06.10.2026");
    const std::string existing = folder.data.read("base/06.10.2026/data.mnx");
    // The answers are used in order: No for the first fill, Yes for the second.
    TestSession session(folder.data, "01.10.2026", {false, true});
    PlanRequest request = folder.request("05.10.2026", "06.10.2026");
    request.replace = true;

    EXPECT_FALSE(PlanCommands(session.editor).fill(request));
    // 05.10 was free and needed no replacing, but No stops the whole plan, not just the days in
    // question.
    EXPECT_FALSE(folder.data.exists("base/05.10.2026"));
    EXPECT_EQ(folder.data.read("base/06.10.2026/data.mnx"), existing);

    const auto result = PlanCommands(session.editor).fill(request);

    // The same question twice: the refused attempt made nothing, so 06.10 is still the one day to
    // be replaced, and 05.10 is not named.
    EXPECT_EQ(session.ui.questions(),
              Texts(2,
                    "Меню на эти дни уже есть и будет создано заново по циклу: 06.10.2026.\r\nДни цикла не "
                    "заменяются. Продолжить?"));
    // Fatal on failure, because the next check dereferences the result.
    ASSERT_TRUE(result);
    EXPECT_EQ(lines(*result), (std::vector<std::string>{"05.10.2026 ← день цикла 1 (07.09.2026)",
                                                        "06.10.2026 ← день цикла 2 (08.09.2026)"}));
    EXPECT_EQ(catalogue::chosen_dishes(*folder.day("06.10.2026")), cycle_choices(2));
    EXPECT_FALSE(session.ui.busy_now());
}

// The days get the general base as saved: a price changed on the screen is offered to be saved
// first, and «Отмена» makes no day.
TEST(PlanCommands, TheWindowOffersToSaveTheGeneralBaseFirst)
{
    PlanFolder folder;
    TestSession session(folder.data, "01.10.2026");
    const PlanRequest request = folder.request("05.10.2026", "05.10.2026");
    // Row 0 is the meat. The new price is on the screen only; the file still has 300, and the plan
    // works from the saved base.
    session.editor.requisition().edit_cell(kReqPrice, 0, "99");
    session.ui.clear_log();

    session.ui.answer_save({SaveAnswer::cancel});
    // «Отмена» gives an empty result, the same as No to replacing days.
    EXPECT_FALSE(PlanCommands(session.editor).fill(request));
    EXPECT_EQ(session.ui.questions(), (Texts{"Общая база изменена и не сохранена.\r\nСохранить изменения "
                                             "перед заполнением периода по циклу?"}));
    EXPECT_FALSE(folder.data.exists("base/05.10.2026"));

    session.ui.answer_save({SaveAnswer::save});
    ASSERT_TRUE(PlanCommands(session.editor).fill(request));
    const auto day = folder.day("05.10.2026");
    // 99 instead of 300 shows the order: the general base was saved first and the day was made
    // from it afterwards. The column comes from the open session and fits the made day too, as
    // both have «Обед» as their one kind.
    EXPECT_EQ(day->sheets.sheet(base::kRequisitionSheet)
                  ->cell_text(session.editor.selection().kind_block_col + base::kBlockPrice,
                              base::requisition_row(0)),
              "99");
}

}  // namespace
}  // namespace menu::app
