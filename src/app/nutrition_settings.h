// Who eats what, and the canteen's own nutrition norms: the age group of each menu kind, the meal
// of each section, and the norms where the canteen changed them. They are not part of the base:
// they are kept in a small UTF-8 text file of the data folder, shared by the general base and
// every day, so the base keeps its format.
//
//   # comment
//   возраст<TAB>Льготное 7-11 лет<TAB>7-11
//   приём<TAB>Льготное 7-11 лет<TAB>Завтрак<TAB>завтрак
//   потребность<TAB>7-11<TAB>2350<TAB>77<TAB>79<TAB>335
//   доля<TAB>завтрак<TAB>20<TAB>25
//   масса<TAB>первое<TAB>7-11<TAB>200<TAB>250
//   слово<TAB>гор.блюдо<TAB>горячее блюдо
//   набор<TAB>Хлеб ржаной<TAB>80<TAB>120
//   отклонение<TAB>5
//
// A kind or section without a line has the age group or meal its name tells. Norm lines change
// the defaults; the words, when there are any, replace the default words.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/food_groups.h"
#include "catalogue/nutrition.h"
#include "documents/nutrition_check.h"
#include "spreadsheet/workbook.h"

namespace menu::app {

inline constexpr std::string_view kNutritionFileName = "nutrition.txt";

struct NutritionSettings
{
    std::map<std::string, catalogue::AgeGroup, std::less<>> ages;                       // by kind
    std::map<std::pair<std::string, std::string>, catalogue::Meal, std::less<>> meals;  // by kind, section
    catalogue::NutritionNorms norms = catalogue::default_norms();
    catalogue::DailySet daily_set = catalogue::default_daily_set();

    catalogue::AgeGroup age(std::string_view kind) const;  // the one stored, or the one guessed
    catalogue::Meal meal(std::string_view kind, std::string_view section) const;
    bool operator==(const NutritionSettings&) const = default;
};

// The short codes of the file: «7-11», «завтрак», «первое». Nothing for a code the file should
// not hold.
std::string_view age_code(catalogue::AgeGroup group);
std::string_view meal_code(catalogue::Meal meal);
std::string_view course_code(catalogue::Course course);

// The settings of the file, and every line of it that was not taken, with why: «строка 3
// «доля | обед | 3 000 | 35»: «3 000» не число». The file is UTF-8 (a byte-order mark first is
// passed over) or else Windows-1251; a figure beyond the norms dialog's bounds is not taken.
struct NutritionReading
{
    NutritionSettings settings;
    std::vector<std::string> refused;
};
NutritionReading read_nutrition_file(const std::filesystem::path& data_folder);
// Defaults when the file does not exist; lines that cannot be read are passed over.
NutritionSettings read_nutrition_settings(const std::filesystem::path& data_folder);
// What the person is told of the lines not taken, once; empty when every line was.
std::string refused_lines_report(const std::filesystem::path& data_folder,
                                 const std::vector<std::string>& refused);
// Writes the age group and meal of every kind and section (guessed ones too, so they stay as
// they are when the names change) and the norms that differ from the defaults. Throws
// menu::Error when the file cannot be written.
void write_nutrition_settings(const std::filesystem::path& data_folder, const NutritionSettings& settings);

// The lines of a settings file of the data folder that say something (no blank line, no «#»
// comment), read as UTF-8 (a byte-order mark first passed over) or else Windows-1251: each with
// its number and its fields between the tabs. Nothing when there is no such file.
struct SettingsLine
{
    int number = 0;
    std::string text;
    std::vector<std::string> fields;
};
std::vector<SettingsLine> read_settings_lines(const std::filesystem::path& file);
// A line not taken as a message names it: «строка 3 «доля | обед | 3 000 | 35»: «3 000» не
// число».
std::string refused_line(const SettingsLine& line, const std::string& why);

// The norms as the norms dialog shows and takes them: every figure as text, ranges as "low" and
// "high", the course words as word and course code.
struct NormsTexts
{
    // By age group: ккал, белки, жиры, углеводы.
    std::array<std::array<std::string, 4>, catalogue::kAgeGroups.size()> need;
    // By meal: low, high (per cent).
    std::array<std::array<std::string, 2>, catalogue::kMeals.size()> share;
    // By course: low and high of each age group in turn.
    std::array<std::array<std::string, 2 * catalogue::kAgeGroups.size()>, catalogue::kCourses.size()> mass;
    std::vector<std::array<std::string, 2>> words;  // word, course code; empty rows are skipped
    // By group of the daily set: 7–11 and 12+; and the allowed deviation (per cent).
    std::array<std::array<std::string, 2>, catalogue::kFoodGroupCount> daily_set;
    std::string allowed_deviation;
    bool operator==(const NormsTexts&) const = default;
};
NormsTexts norms_texts(const catalogue::NutritionNorms& norms, const catalogue::DailySet& set);
// Throws menu::Error naming the figure that is not a number (or is negative), a range whose low
// end lies above its high end, or a course code that is not one of course_code's.
catalogue::NutritionNorms norms_from_texts(const NormsTexts& texts);
// Throws menu::Error naming the figure of the daily set that is not a positive number.
catalogue::DailySet daily_set_from_texts(const NormsTexts& texts);

// The age group and the meals of the kind's sections, as the base's settings list them.
documents::KindEaters kind_eaters(const NutritionSettings& settings, const spreadsheet::Workbook& book,
                                  std::string_view kind);

}  // namespace menu::app
