// The children's nutrition norms a school menu is judged by: the daily need of each age group, the
// share of it each meal brings, and the mass of a portion by course and age. A menu kind has an
// age group, a section a meal, a dish a course read from its own «Раздел» text; the figures of the
// listed dishes are added up per meal and each sum is held against its range.
//
// The defaults are those of the sanitary rules for children's catering; a canteen may change any
// of them and go back to them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace menu::catalogue {

enum class AgeGroup
{
    none,
    from_1_to_3,
    from_3_to_7,
    from_7_to_11,
    from_12,
};
inline constexpr std::array kAgeGroups{AgeGroup::from_1_to_3, AgeGroup::from_3_to_7, AgeGroup::from_7_to_11,
                                       AgeGroup::from_12};

enum class Meal
{
    none,
    breakfast,
    second_breakfast,
    lunch,
    afternoon_snack,
    dinner,
    second_dinner,
};
inline constexpr std::array kMeals{Meal::breakfast,       Meal::second_breakfast, Meal::lunch,
                                   Meal::afternoon_snack, Meal::dinner,           Meal::second_dinner};

// The courses whose portion mass the rules set.
enum class Course
{
    none,
    hot_dish,  // the breakfast's hot dish: каша, овощное, яичное, творожное или мясное блюдо
    starter,   // закуска
    first,     // первое блюдо
    second,    // второе блюдо
    side,      // гарнир
    drink,     // третье блюдо (напиток)
    fruit,
};
inline constexpr std::array kCourses{Course::hot_dish, Course::starter, Course::first, Course::second,
                                     Course::side,     Course::drink,   Course::fruit};

// «1–3 лет», «12 лет и старше», «нет»; the meal as a section is named («Завтрак», «Обед», …);
// the course as the rules name it («Первое блюдо»).
std::string_view age_group_name(AgeGroup group);
std::string_view meal_name(Meal meal);
std::string_view course_name(Course course);

// The age group a kind's name tells («Льготное 7-11 лет» → 7–11), the meal a section's name tells
// («Обед ГПД» → обед); none when the name says nothing of it.
AgeGroup guess_age_group(std::string_view kind);
Meal guess_meal(std::string_view section);

struct Range
{
    double low = 0;
    double high = 0;
    bool operator==(const Range&) const = default;
};

struct Nutrients
{
    double calories = 0;  // ккал
    double proteins = 0;  // г
    double fats = 0;
    double carbohydrates = 0;
    bool operator==(const Nutrients&) const = default;
};

// A word of a dish's «Раздел» text and the course it names.
struct CourseWord
{
    std::string word;
    Course course = Course::none;
    bool operator==(const CourseWord&) const = default;
};

struct NutritionNorms
{
    std::array<Nutrients, kAgeGroups.size()> daily_need{};  // by age group
    std::array<Range, kMeals.size()> meal_share{};          // per cent of the daily need
    std::array<std::array<Range, kAgeGroups.size()>, kCourses.size()> portion_mass{};  // g, course × age
    std::vector<CourseWord> course_words;

    bool operator==(const NutritionNorms&) const = default;

    const Nutrients& need(AgeGroup group) const;
    const Range& share(Meal meal) const;
    const Range& mass(Course course, AgeGroup group) const;
    Nutrients& need(AgeGroup group);
    Range& share(Meal meal);
    Range& mass(Course course, AgeGroup group);
};

NutritionNorms default_norms();

// The largest norms a canteen may set: far above any child's need, as a slip of the keyboard is
// (1e308 for 2350 made the ranges «inf–inf»).
inline constexpr double kLargestDailyCalories = 10'000;  // ккал
inline constexpr double kLargestDailyNutrient = 1'000;   // г
inline constexpr double kLargestShare = 100;             // per cent of the daily need
inline constexpr double kLargestPortionMass = 5'000;     // г

// The course of a dish by its «Раздел» text: the first word of the table found in it at the start
// of a word, in lower case («гор.блюдо» → the hot dish, «1 блюдо» → the first, «фрукты» → fruit);
// none when no word is found («бутерброд», «хлеб бел.»): such a dish has no mass of a portion.
Course course_of(std::string_view section_text, const std::vector<CourseWord>& words);
// The same with the words already in lower case, for a check that reads many dishes.
Course course_of_lowered(std::string_view section_text, const std::vector<CourseWord>& lowered_words);
std::vector<CourseWord> lowered(const std::vector<CourseWord>& words);

// The yield of a dish in grams: a number, or parts joined by "/" added up («150/5» → 155,
// «200/15» → 215); nothing when it is not such a text.
std::optional<double> yield_grams(std::string_view yield);

enum class Verdict
{
    within,
    low,
    high,
};
// «норма», «мало», «много».
std::string_view verdict_name(Verdict verdict);

// The value against the range as the documents print figures: each rounded to two decimals.
Verdict judge(double value, const Range& range);

// Two decimals and a decimal comma: 470 → «470,00».
std::string figure_text(double value);
// The same without the zeros that say nothing, as a sentence shows it: «470», «587,5».
std::string short_figure_text(double value);

}  // namespace menu::catalogue
