/*
 * Checks the ration statement, which compares the food issued to a kind of menu with its share of
 * a daily set. Each test reads the worked days of ration_days.h through read_ration_day, giving it
 * the eaters' age and meals and a lookup of food group and waste, then passes the days to
 * build_ration_statement with a daily set and norms. The result holds a row per food group with
 * norm, daily amounts, average, deviation and verdict, and beside them the nutrients. Where there
 * is nothing to compare with, the statement reports itself unchecked and gives a reason.
 */
#include "documents/ration_statement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ration_days.h"

namespace menu::documents {
namespace {

using catalogue::AgeGroup;
using catalogue::Meal;
using catalogue::Verdict;
using testing::kBreakfastKind;
using testing::kRationKind;
using testing::ration_day;

// The lookup handed to read_ration_day: the group is guessed from the product's name, the waste is
// a percentage, 0 unless listed. A product without a group gets an empty index and so ends up
// among the ungrouped. Waste is taken off before comparing: 0,2 kg of potatoes less 25 % counts as
// 150 g.
catalogue::ProductRation ration_of(std::string_view product)
{
    // The transparent comparator lets find take a string_view without building a string.
    static const std::map<std::string, double, std::less<>> waste{{"Картофель", 25}, {"Морковь", 20}};
    const auto found = waste.find(product);
    const std::string_view group = catalogue::guess_food_group(product);
    return {group.empty() ? std::nullopt : catalogue::food_group_index(group),
            found != waste.end() ? found->second : 0};
}

// Any name other than kRationKind gets the breakfast-only eaters of 12 and older.
KindEaters eaters_of(std::string_view kind)
{
    if (kind == kRationKind)
        return {AgeGroup::from_7_to_11, {{"Завтрак", Meal::breakfast}, {"Обед", Meal::lunch}}};
    return {AgeGroup::from_12, {{"Завтрак", Meal::breakfast}}};
}

// Builds the statement of both days. The kind must be one of the two in ration_day, since the day
// is dereferenced unchecked; an age other than none replaces the kind's own.
RationStatement statement_of(std::string_view kind, AgeGroup age = AgeGroup::none)
{
    std::vector<RationDay> days;
    for (const int day : {1, 2}) {
        fixtures::BaseBuilder base = ration_day(day);
        KindEaters eaters = eaters_of(kind);
        if (age != AgeGroup::none) eaters.age = age;
        days.push_back(*read_ration_day(base.book(), day == 1 ? "01.09.2026" : "02.09.2026", kind, eaters,
                                        catalogue::default_norms(), ration_of));
    }
    // 03.09 lies in the period but is omitted, so averages divide by the two days read: potatoes
    // (150 + 75) / 2 = 112,5.
    return build_ration_statement(std::string(kind), "01.09.2026", "03.09.2026", days,
                                  {{"03.09.2026", OmittedDay::Reason::no_base, {}}},
                                  catalogue::default_daily_set(), catalogue::default_norms());
}

// Rows stand in the order of the food group index. The reference points into the statement, which
// must outlive it, and the group must be a known one.
const RationRow& row(const RationStatement& statement, std::string_view group)
{
    return statement.rows[*catalogue::food_group_index(group)];
}

struct Expected
{
    const char* group;
    double norm;
    std::vector<double> days;
    double average;
    double deviation;
    Verdict verdict;
};

TEST(RationStatement, EachFigureIsTheHandWorkedOne)
{
    const RationStatement statement = statement_of(kRationKind);
    ASSERT_TRUE(statement.checked());
    EXPECT_EQ(statement.columns, (std::vector<std::string>{"01.09.2026", "02.09.2026"}));
    EXPECT_EQ(statement.share, 55);
    EXPECT_EQ(ration_meals_line(statement), "Режим питания: завтрак, обед — 55 % суточного набора");
    // Every group has its row, used or not: rye bread and salt, the first and last, are not issued
    // on either day.
    ASSERT_EQ(statement.rows.size(), catalogue::kFoodGroupCount);
    EXPECT_EQ(statement.rows.front().group, "Хлеб ржаной");
    EXPECT_EQ(statement.rows.back().group, "Соль");
    const Expected expected[] = {
        {"Молоко", 165, {200, 200}, 200, 21.2, Verdict::high},
        {"Картофель", 102.85, {150, 75}, 112.5, 9.4, Verdict::high},
        {"Овощи", 154, {0, 40}, 20, -87, Verdict::low},
        {"Хлеб пшеничный", 82.5, {82.5, 82.5}, 82.5, 0, Verdict::within},
        {"Яйцо", 0.55, {1, 0}, 0.5, -9.1, Verdict::low},
        {"Мясо", 38.5, {0, 0}, 0, -100, Verdict::low},
    };
    for (const Expected& e : expected) {
        const RationRow& r = row(statement, e.group);
        EXPECT_DOUBLE_EQ(r.norm, e.norm) << e.group;
        ASSERT_EQ(r.days.size(), e.days.size()) << e.group;
        for (std::size_t d = 0; d < e.days.size(); ++d) EXPECT_DOUBLE_EQ(r.days[d], e.days[d]) << e.group;
        EXPECT_DOUBLE_EQ(r.average, e.average) << e.group;
        // The deviation is stored already rounded to one decimal: milk is (200 − 165) / 165 =
        // 21,21 %, held as 21,2.
        EXPECT_DOUBLE_EQ(r.deviation, e.deviation) << e.group;
        EXPECT_EQ(r.verdict, e.verdict) << e.group;
    }
    EXPECT_EQ(row(statement, "Яйцо").unit, "шт");
    EXPECT_EQ(row(statement, "Молоко").unit, "мл");
    EXPECT_FALSE(statement.within());
    // Used, in no group; the carrot of the soup nobody chose is not «used» on the first day,
    // and the salt never is.
    EXPECT_EQ(statement.ungrouped, (std::vector<std::string>{"Сырники п/ф"}));
    ASSERT_EQ(statement.omitted.size(), 1u);
    EXPECT_EQ(signature_of(statement.signatures, Signature::medical_worker_name), "Иванова И. И.");

    ASSERT_EQ(statement.nutrients.size(), 4u);
    EXPECT_EQ(statement.nutrients[0].figure, "ккал");
    // The average of 300 + 250 and 400 + 250 is 600, below the range of 1175 to 1410.
    EXPECT_DOUBLE_EQ(statement.nutrients[0].value, 600);
    EXPECT_EQ(statement.nutrients[0].range, (catalogue::Range{1175, 1410}));
    EXPECT_EQ(statement.nutrients[0].verdict, Verdict::low);
    EXPECT_DOUBLE_EQ(statement.nutrients[1].value, 16);
}

TEST(RationStatement, AKindOfBreakfastOnlyIsHeldAgainstTheBreakfastsShare)
{
    const RationStatement statement = statement_of(kBreakfastKind);
    EXPECT_EQ(ration_meals_line(statement), "Режим питания: завтрак — 22,5 % суточного набора");
    const RationRow& milk = row(statement, "Молоко");
    EXPECT_DOUBLE_EQ(milk.norm, 78.75);
    EXPECT_DOUBLE_EQ(milk.average, 200);
    // (200 − 78,75) / 78,75 is 153,97 %, rounded to 154.
    EXPECT_DOUBLE_EQ(milk.deviation, 154);
    EXPECT_EQ(milk.verdict, Verdict::high);
    EXPECT_DOUBLE_EQ(row(statement, "Хлеб ржаной").norm, 27);
    EXPECT_DOUBLE_EQ(row(statement, "Хлеб ржаной").deviation, -100);
    // Сырники п/ф is issued only to the other kind, so it must not show up here.
    EXPECT_TRUE(statement.ungrouped.empty());
}

TEST(RationStatement, TheAllowedDeviationDecidesAtItsEdge)
{
    // A set of 156 g of wheat bread for 7–11 makes the kind's norm 85,8, and 82,5 is then
    // -3,8 %: within 5 % and within 3,8 %, not within 3,7 %.
    std::vector<RationDay> days;
    for (const int day : {1, 2}) {
        fixtures::BaseBuilder base = ration_day(day);
        days.push_back(*read_ration_day(base.book(), "d", kRationKind, eaters_of(kRationKind),
                                        catalogue::default_norms(), ration_of));
    }
    catalogue::DailySet set = catalogue::default_daily_set();
    // Column 0 of the norms is the 7–11 age group; the change is made to a local copy of the
    // default set.
    set.norms[*catalogue::food_group_index("Хлеб пшеничный")][0] = 156;
    // The exact deviation is -3,846 %, yet an allowance of 3,8 accepts it: the rounded figure is
    // what gets compared, and the edge itself counts as within.
    for (const auto& [allowed, verdict] :
         {std::pair{5.0, Verdict::within}, {3.8, Verdict::within}, {3.7, Verdict::low}}) {
        set.allowed_deviation = allowed;
        const RationStatement statement =
            build_ration_statement(kRationKind, "", "", days, {}, set, catalogue::default_norms());
        const RationRow& bread = row(statement, "Хлеб пшеничный");
        EXPECT_DOUBLE_EQ(bread.norm, 85.8);
        EXPECT_DOUBLE_EQ(bread.deviation, -3.8);
        EXPECT_EQ(bread.verdict, verdict) << allowed;
    }
}

// Four separate causes: an age without a daily set, a kind without meals, no days at all, and an
// unknown kind. The first three still build a statement, only unchecked; the last gives no day to
// build from.
TEST(RationStatement, NothingIsCheckedWithoutADayAnAgeOfTheSetOrAMeal)
{
    const RationStatement young = statement_of(kRationKind, AgeGroup::from_3_to_7);
    EXPECT_FALSE(young.checked());
    EXPECT_NE(ration_unchecked_reason(young).find("для другого суточного набора нет"), std::string::npos);

    fixtures::BaseBuilder base = ration_day(1);
    const KindEaters no_meals{AgeGroup::from_7_to_11, {}};
    const auto day = read_ration_day(base.book(), "01.09.2026", kRationKind, no_meals,
                                     catalogue::default_norms(), ration_of);
    const RationStatement unfed = build_ration_statement(
        kRationKind, "", "", {*day}, {}, catalogue::default_daily_set(), catalogue::default_norms());
    EXPECT_FALSE(unfed.checked());
    EXPECT_EQ(ration_meals_line(unfed), "Режим питания: нет приёмов пищи");

    const RationStatement empty = build_ration_statement(
        kRationKind, "", "", {}, {}, catalogue::default_daily_set(), catalogue::default_norms());
    EXPECT_FALSE(empty.checked());
    EXPECT_FALSE(ration_unchecked_reason(empty).empty());

    EXPECT_FALSE(read_ration_day(base.book(), "01.09.2026", "Нет такого", no_meals,
                                 catalogue::default_norms(), ration_of));
}

// A positive deviation carries a plus, zero carries no sign, and one decimal is written even for
// whole numbers.
TEST(RationStatement, TheDeviationHasItsSign)
{
    EXPECT_EQ(deviation_text(21.2), "+21,2");
    EXPECT_EQ(deviation_text(-87), "-87,0");
    EXPECT_EQ(deviation_text(0), "0,0");
}

}  // namespace
}  // namespace menu::documents
