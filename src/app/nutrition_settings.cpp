/*
 * Turns a tab-separated text file into menu ages, meals and nutrition norms, and back again, and
 * converts the same norms to and from the texts of a dialog. Reading splits the file into numbered
 * lines, and each goes through one class that either stores its values or answers with the reason
 * for a refusal, so one bad line does not stop the rest. The dialog path is stricter: it throws at
 * the first wrong text and returns nothing. Both directions share the same keywords, code
 * functions and number formatting, so a change to any of these changes what existing files mean.
 */
#include "app/nutrition_settings.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "base/atomic_file.h"
#include "base/cp1251.h"
#include "catalogue/figure_bounds.h"
#include "catalogue/number_text.h"
#include "common/error.h"
#include "common/path_text.h"
#include "documents/day_source.h"

namespace menu::app {

namespace fs = std::filesystem;
using catalogue::AgeGroup;
using catalogue::Course;
using catalogue::Meal;

namespace {

// The first field of a line, compared byte for byte after the file has become UTF-8, so «Возраст»
// with a capital is not this key. The writer uses the same constants. Renaming one makes the
// reader refuse the lines already saved under the old word.
constexpr std::string_view kAgeKey = "возраст";
constexpr std::string_view kMealKey = "приём";
constexpr std::string_view kNeedKey = "потребность";
constexpr std::string_view kShareKey = "доля";
constexpr std::string_view kMassKey = "масса";
constexpr std::string_view kWordKey = "слово";
constexpr std::string_view kSetKey = "набор";
constexpr std::string_view kDeviationKey = "отклонение";

// Splits at every tab and keeps empty fields, because the count of fields decides whether a line
// is accepted. Spaces around a field stay part of it.
std::vector<std::string> fields_of(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline gives no field after a final tab: «слово», tab, «суп», tab would come out as two
    // fields. The empty third one is added here, so the count matches the tabs typed.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

// Finds the value by asking code_of for the code of each candidate, so the table of codes exists
// once and serves both directions. An unknown code gives nullopt, which differs from the valid
// value none.
template <class Enum, std::size_t N>
std::optional<Enum> from_code(std::string_view code, const std::array<Enum, N>& all,
                              std::string_view (*code_of)(Enum))
{
    // The code «нет» is tested apart from the list and is a successful result. Callers that need a
    // real group, meal or course must refuse none themselves.
    if (code == code_of(Enum::none)) return Enum::none;
    for (const Enum value : all)
        if (code_of(value) == code) return value;
    return std::nullopt;
}

// Gives nothing both for text that is no number and for a negative number, so the caller has one
// message for the two. Zero passes.
std::optional<double> figure(const std::string& text)
{
    const auto value = catalogue::parse_number(text);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

// A name that can stand in a field of a line.
bool storable(std::string_view name)
{
    // A tab inside a name would shift the fields after it and a line break would split the line in
    // two, so the writer leaves out entries with such names. At the next read they have no stored
    // value.
    return !name.empty() && name.find_first_of("\t\r\n") == std::string_view::npos;
}

// The one formatting used for the figures of both the file and the dialog.
std::string number(double value)
{
    return catalogue::short_figure_text(value);
}

}  // namespace

// These strings are file format as well as text for messages: from_code compares against them when
// a file is read. Changing one makes saved lines with the old code unreadable.
std::string_view age_code(AgeGroup group)
{
    switch (group) {
        case AgeGroup::none:
            return "нет";
        case AgeGroup::from_1_to_3:
            return "1-3";
        case AgeGroup::from_3_to_7:
            return "3-7";
        case AgeGroup::from_7_to_11:
            return "7-11";
        case AgeGroup::from_12:
            return "12+";
    }
    // Reached only by a value that is no enumerator. The switch has no default, so a compiler can
    // warn when a new enumerator lacks a code.
    return {};
}

// The codes contain spaces, as in «второй завтрак», which is harmless because only tabs separate
// fields.
std::string_view meal_code(Meal meal)
{
    switch (meal) {
        case Meal::none:
            return "нет";
        case Meal::breakfast:
            return "завтрак";
        case Meal::second_breakfast:
            return "второй завтрак";
        case Meal::lunch:
            return "обед";
        case Meal::afternoon_snack:
            return "полдник";
        case Meal::dinner:
            return "ужин";
        case Meal::second_dinner:
            return "второй ужин";
    }
    return {};
}

// Besides the file, the dialog's word rows hold these codes, and norms_from_texts reads them back.
std::string_view course_code(Course course)
{
    switch (course) {
        case Course::none:
            return "нет";
        case Course::hot_dish:
            return "горячее блюдо";
        case Course::starter:
            return "закуска";
        case Course::first:
            return "первое";
        case Course::second:
            return "второе";
        case Course::side:
            return "гарнир";
        case Course::drink:
            return "напиток";
        case Course::fruit:
            return "фрукты";
    }
    return {};
}

// A stored value wins even when it is none: a line ending in «нет» switches the guess off for that
// kind. Only a kind without an entry is guessed from its name.
AgeGroup NutritionSettings::age(std::string_view kind) const
{
    const auto found = ages.find(kind);
    return found != ages.end() ? found->second : catalogue::guess_age_group(kind);
}

// The stored meal belongs to the kind and section together, so the same section name can mean
// different meals in two kinds. The guess looks at the section name alone.
Meal NutritionSettings::meal(std::string_view kind, std::string_view section) const
{
    const auto found = meals.find(std::make_pair(std::string(kind), std::string(section)));
    return found != meals.end() ? found->second : catalogue::guess_meal(section);
}

namespace {

// The codes of a list for a message: «1-3, 3-7, 7-11, 12+, нет».
template <class Enum, std::size_t N>
std::string codes_of(const std::array<Enum, N>& all, std::string_view (*code_of)(Enum), bool with_none)
{
    std::string codes;
    for (const Enum value : all) codes += (codes.empty() ? "" : ", ") + std::string(code_of(value));
    if (with_none) codes += ", " + std::string(code_of(Enum::none));
    return codes;
}

// Why a figure of the norms cannot stand: no number, below zero, or beyond `largest`; empty
// when it can.
std::string figure_problem(const std::string& text, double largest)
{
    // The order matters for the wording: the sign and the bound can be tested only once the text
    // is known to be a number. A figure equal to `largest` is accepted.
    const auto value = catalogue::parse_number(text);
    if (!value) return "«" + text + "» не число";
    if (*value < 0) return "«" + text + "» меньше нуля";
    if (*value > largest) return "«" + text + "» больше " + catalogue::bound_text(largest);
    return {};
}

// One line of the file taken into the settings, or why it was not.
class LineReading
{
  public:
    // Keeps references to both arguments, so they must outlive this object. Words go to a list of
    // their own because the reader has to know whether there were any before it replaces the
    // defaults.
    LineReading(NutritionSettings& settings, std::vector<catalogue::CourseWord>& words)
        : settings_(settings), words_(words)
    {
    }

    // Chooses the branch by the first field, checks the field count before touching any other
    // index, and returns an empty string when the line is taken. The list must not be empty, since
    // front() is read at once; read_settings_lines guarantees that by dropping blank lines. When
    // two lines set the same figure, the later one wins.
    std::string take(const std::vector<std::string>& f)
    {
        const std::string& key = f.front();
        if (key == kAgeKey) {
            if (const std::string wrong = count(f, 3); !wrong.empty()) return wrong;
            // Here «нет» is a legitimate answer, stored as none. The norm lines below refuse it,
            // because a norm must belong to a real group.
            const auto group = from_code(f[2], catalogue::kAgeGroups, age_code);
            if (!group) return unknown_age(f[2]);
            settings_.ages[f[1]] = *group;
        } else if (key == kMealKey) {
            if (const std::string wrong = count(f, 4); !wrong.empty()) return wrong;
            const auto meal = from_code(f[3], catalogue::kMeals, meal_code);
            if (!meal) return unknown_meal(f[3]);
            settings_.meals[{f[1], f[2]}] = *meal;
        } else if (key == kNeedKey) {
            if (const std::string wrong = count(f, 6); !wrong.empty()) return wrong;
            const auto group = from_code(f[1], catalogue::kAgeGroups, age_code);
            if (!group || *group == AgeGroup::none) return unknown_age(f[1]);
            // The four figures are collected first and assigned together, so a need is replaced
            // whole or not at all: with a bad third figure the first two are dropped too.
            double values[4];
            for (std::size_t n = 0; n < 4; ++n) {
                // The first figure is calories and has its own bound; the other three share the
                // nutrient bound.
                const double largest =
                    n == 0 ? catalogue::kLargestDailyCalories : catalogue::kLargestDailyNutrient;
                if (const std::string wrong = figure_problem(f[2 + n], largest); !wrong.empty()) return wrong;
                values[n] = catalogue::read_number(f[2 + n]);
            }
            settings_.norms.need(*group) = {values[0], values[1], values[2], values[3]};
        } else if (key == kShareKey) {
            if (const std::string wrong = count(f, 4); !wrong.empty()) return wrong;
            const auto meal = from_code(f[1], catalogue::kMeals, meal_code);
            if (!meal || *meal == Meal::none) return unknown_meal(f[1]);
            catalogue::Range range;
            // The range is filled through the last argument and may be used only when the answer
            // is empty.
            if (const std::string wrong = range_problem(f[2], f[3], catalogue::kLargestShare, range);
                !wrong.empty())
                return wrong;
            settings_.norms.share(*meal) = range;
        } else if (key == kMassKey) {
            if (const std::string wrong = count(f, 5); !wrong.empty()) return wrong;
            const auto course = from_code(f[1], catalogue::kCourses, course_code);
            if (!course || *course == Course::none) return unknown_course(f[1]);
            const auto group = from_code(f[2], catalogue::kAgeGroups, age_code);
            if (!group || *group == AgeGroup::none) return unknown_age(f[2]);
            catalogue::Range range;
            if (const std::string wrong = range_problem(f[3], f[4], catalogue::kLargestPortionMass, range);
                !wrong.empty())
                return wrong;
            settings_.norms.mass(*course, *group) = range;
        } else if (key == kWordKey) {
            if (const std::string wrong = count(f, 3); !wrong.empty()) return wrong;
            const auto course = from_code(f[2], catalogue::kCourses, course_code);
            if (!course || *course == Course::none) return unknown_course(f[2]);
            if (f[1].empty()) return "слово пустое";
            // Words add up in file order instead of replacing one another, so a repeated word
            // gives two entries.
            words_.push_back({f[1], *course});
        } else if (key == kSetKey) {
            if (const std::string wrong = count(f, 4); !wrong.empty()) return wrong;
            // The group is found by its name in the daily set, not by a code, and the writer puts
            // the same name out.
            const auto group = catalogue::food_group_index(f[1]);
            if (!group) return "группы продуктов «" + f[1] + "» нет в суточном наборе";
            for (std::size_t column = 0; column < 2; ++column) {
                if (const std::string wrong =
                        positive_problem(f[2 + column], catalogue::kLargestDailySetFigure);
                    !wrong.empty())
                    return wrong;
                settings_.daily_set.norms[*group][column] = catalogue::read_number(f[2 + column]);
            }
        } else if (key == kDeviationKey) {
            if (const std::string wrong = count(f, 2); !wrong.empty()) return wrong;
            if (const std::string wrong = positive_problem(f[1], catalogue::kLargestAllowedDeviation);
                !wrong.empty())
                return wrong;
            settings_.daily_set.allowed_deviation = catalogue::read_number(f[1]);
        } else {
            // The keywords are spelled out by hand in this message, so a new key has to be added
            // here as well as in the branches above.
            return "строка начинается не со слова возраст, приём, потребность, доля, масса, слово, набор или "
                   "отклонение";
        }
        return {};
    }

  private:
    // Adds a strict lower limit to figure_problem: «-1» is reported as below zero, «0» as not
    // above zero.
    static std::string positive_problem(const std::string& text, double largest)
    {
        if (std::string wrong = figure_problem(text, largest); !wrong.empty()) return wrong;
        if (catalogue::read_number(text) <= 0) return "«" + text + "» не больше нуля";
        return {};
    }
    // The keyword counts as a field: an age line needs 3, which are the key, the kind and the
    // code.
    static std::string count(const std::vector<std::string>& f, std::size_t wanted)
    {
        if (f.size() == wanted) return {};
        return "нужно " + std::to_string(wanted) + " полей через табуляцию, а их " + std::to_string(f.size());
    }
    static std::string unknown_age(const std::string& code)
    {
        return "возраст «" + code + "» не из списка (" + codes_of(catalogue::kAgeGroups, age_code, true) +
               ")";
    }
    static std::string unknown_meal(const std::string& code)
    {
        return "приём пищи «" + code + "» не из списка (" + codes_of(catalogue::kMeals, meal_code, true) +
               ")";
    }
    static std::string unknown_course(const std::string& code)
    {
        return "блюдо «" + code + "» не из списка (" + codes_of(catalogue::kCourses, course_code, false) +
               ")";
    }
    // Checks each end alone, then their order. Equal ends pass; 35 and 20 give «от» 35 больше, чем
    // «до» 20. `range` is already written when the order is found wrong.
    static std::string range_problem(const std::string& low, const std::string& high, double largest,
                                     catalogue::Range& range)
    {
        if (std::string wrong = figure_problem(low, largest); !wrong.empty()) return wrong;
        if (std::string wrong = figure_problem(high, largest); !wrong.empty()) return wrong;
        range = {catalogue::read_number(low), catalogue::read_number(high)};
        if (range.low > range.high) return "«от» " + low + " больше, чем «до» " + high;
        return {};
    }

    NutritionSettings& settings_;
    std::vector<catalogue::CourseWord>& words_;
};

// A line as a message shows it: its fields between « | », so that spaces typed for tabs show.
std::string shown_line(const std::string& line)
{
    std::string shown;
    // Both branches are made std::string because the two results of ?: must have a common type.
    for (const char ch : line) shown += ch == '\t' ? std::string(" | ") : std::string(1, ch);
    return shown;
}

}  // namespace

std::vector<SettingsLine> read_settings_lines(const fs::path& file)
{
    std::vector<SettingsLine> lines;
    std::error_code ec;
    // The overload with an error code does not throw: a missing file, a folder or a failed query
    // all give an empty list, which leaves the defaults in force.
    if (!fs::is_regular_file(file, ec)) return lines;
    // Binary mode keeps the bytes as stored, so the conversion below sees the real encoding and
    // line ends are handled here on every platform.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream text(base::text_file_as_utf8(bytes));
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        // Must come before the blank test: a lone carriage return is neither space nor tab, and an
        // empty line of a Windows file would otherwise count as content.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only a «#» in the very first column makes a comment; after a space it is ordinary text.
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#') continue;
        // Split before the text is moved into the result on the next line; afterwards `line` no
        // longer holds it.
        std::vector<std::string> fields = fields_of(line);
        lines.push_back({number, std::move(line), std::move(fields)});
    }
    return lines;
}

std::string refused_line(const SettingsLine& line, const std::string& why)
{
    return "строка " + std::to_string(line.number) + " «" + shown_line(line.text) + "»: " + why;
}

// Starts from the default settings and lets each accepted line change them in file order,
// collecting the reasons for the others.
NutritionReading read_nutrition_file(const fs::path& data_folder)
{
    NutritionReading reading;
    std::vector<catalogue::CourseWord> words;
    LineReading lines(reading.settings, words);
    for (const SettingsLine& line : read_settings_lines(data_folder / kNutritionFileName))
        if (const std::string why = lines.take(line.fields); !why.empty())
            reading.refused.push_back(refused_line(line, why));
    // One accepted word line is enough to drop all default words. When there are none, or all were
    // refused, the defaults stay.
    if (!words.empty()) reading.settings.norms.course_words = std::move(words);
    return reading;
}

NutritionSettings read_nutrition_settings(const fs::path& data_folder)
{
    return read_nutrition_file(data_folder).settings;
}

std::string refused_lines_report(const fs::path& data_folder, const std::vector<std::string>& refused)
{
    if (refused.empty()) return {};
    std::string report = "В файле норм «" + path_text(data_folder / kNutritionFileName) +
                         "» не приняты строки, вместо них — нормы по умолчанию:";
    // The break comes before each line, so the report does not end with an empty one.
    for (const std::string& line : refused) report += "\r\n– " + line;
    return report;
}

void write_nutrition_settings(const fs::path& data_folder, const NutritionSettings& settings)
{
    // Begins with «#», so the reader skips it.
    std::string text = "# Редактор меню: возраст по видам меню, приёмы пищи по разделам, нормы питания\n";
    for (const auto& [kind, group] : settings.ages)
        if (storable(kind))
            text += std::string(kAgeKey) + "\t" + kind + "\t" + std::string(age_code(group)) + "\n";
    for (const auto& [where, meal] : settings.meals)
        if (storable(where.first) && storable(where.second))
            text += std::string(kMealKey) + "\t" + where.first + "\t" + where.second + "\t" +
                    std::string(meal_code(meal)) + "\n";
    // Norms equal to the defaults are not written. A saved file therefore pins only the changed
    // figures, and the rest follow default_norms() if that changes.
    const catalogue::NutritionNorms defaults = catalogue::default_norms();
    const catalogue::NutritionNorms& norms = settings.norms;
    for (const AgeGroup group : catalogue::kAgeGroups)
        if (norms.need(group) != defaults.need(group)) {
            const catalogue::Nutrients& need = norms.need(group);
            // The order of the figures is that of the file line, which take() reads by position:
            // calories, proteins, fats, carbohydrates.
            text += std::string(kNeedKey) + "\t" + std::string(age_code(group)) + "\t" +
                    number(need.calories) + "\t" + number(need.proteins) + "\t" + number(need.fats) + "\t" +
                    number(need.carbohydrates) + "\n";
        }
    for (const Meal meal : catalogue::kMeals)
        if (norms.share(meal) != defaults.share(meal))
            text += std::string(kShareKey) + "\t" + std::string(meal_code(meal)) + "\t" +
                    number(norms.share(meal).low) + "\t" + number(norms.share(meal).high) + "\n";
    for (const Course course : catalogue::kCourses)
        for (const AgeGroup group : catalogue::kAgeGroups)
            if (norms.mass(course, group) != defaults.mass(course, group))
                text += std::string(kMassKey) + "\t" + std::string(course_code(course)) + "\t" +
                        std::string(age_code(group)) + "\t" + number(norms.mass(course, group).low) + "\t" +
                        number(norms.mass(course, group).high) + "\n";
    // The whole list is written even if one word changed, because any word line makes the reader
    // discard the default words.
    if (norms.course_words != defaults.course_words)
        for (const catalogue::CourseWord& word : norms.course_words)
            if (storable(word.word))
                text += std::string(kWordKey) + "\t" + word.word + "\t" +
                        std::string(course_code(word.course)) + "\n";
    const catalogue::DailySet default_set = catalogue::default_daily_set();
    // Both columns go out when either differs, since the reader accepts only a line with both.
    for (std::size_t g = 0; g < catalogue::kFoodGroupCount; ++g)
        if (settings.daily_set.norms[g] != default_set.norms[g])
            text += std::string(kSetKey) + "\t" + std::string(catalogue::food_groups()[g].name) + "\t" +
                    number(settings.daily_set.norms[g][0]) + "\t" + number(settings.daily_set.norms[g][1]) +
                    "\n";
    if (settings.daily_set.allowed_deviation != default_set.allowed_deviation)
        text += std::string(kDeviationKey) + "\t" + number(settings.daily_set.allowed_deviation) + "\n";
    // The full text is ready before the file is touched, so everything is replaced in a single
    // write.
    base::write_file_atomically(data_folder / kNutritionFileName, text);
}

// Rows follow the order of the catalogue lists, and norms_from_texts relies on the same positions.
// A change to the layout must be made in both.
NormsTexts norms_texts(const catalogue::NutritionNorms& norms, const catalogue::DailySet& set)
{
    NormsTexts texts;
    for (std::size_t g = 0; g < catalogue::kFoodGroupCount; ++g)
        texts.daily_set[g] = {number(set.norms[g][0]), number(set.norms[g][1])};
    texts.allowed_deviation = number(set.allowed_deviation);
    for (std::size_t a = 0; a < catalogue::kAgeGroups.size(); ++a) {
        const catalogue::Nutrients& need = norms.need(catalogue::kAgeGroups[a]);
        texts.need[a] = {number(need.calories), number(need.proteins), number(need.fats),
                         number(need.carbohydrates)};
    }
    for (std::size_t m = 0; m < catalogue::kMeals.size(); ++m) {
        const catalogue::Range& share = norms.share(catalogue::kMeals[m]);
        texts.share[m] = {number(share.low), number(share.high)};
    }
    for (std::size_t c = 0; c < catalogue::kCourses.size(); ++c)
        for (std::size_t a = 0; a < catalogue::kAgeGroups.size(); ++a) {
            const catalogue::Range& mass = norms.mass(catalogue::kCourses[c], catalogue::kAgeGroups[a]);
            // Low and high ends alternate along the row: the group with index 2 takes cells 4 and
            // 5.
            texts.mass[c][2 * a] = number(mass.low);
            texts.mass[c][2 * a + 1] = number(mass.high);
        }
    for (const catalogue::CourseWord& word : norms.course_words)
        texts.words.push_back({word.word, std::string(course_code(word.course))});
    return texts;
}

// Takes what norms_texts produces, after editing. The first wrong text throws with the name of its
// cell, so a caller never gets half-read norms.
catalogue::NutritionNorms norms_from_texts(const NormsTexts& texts)
{
    catalogue::NutritionNorms norms;
    // `what` names the cell in the message. The bound itself is allowed, as in the file, so both
    // ways of entry accept the same limits.
    const auto value = [](const std::string& text, const std::string& what, double largest) {
        const auto read = figure(text);
        if (!read) throw Error(what + ": «" + text + "» — нужно неотрицательное число");
        if (*read > largest)
            throw Error(what + ": «" + text + "» — больше допустимого, не больше " +
                        catalogue::bound_text(largest));
        return *read;
    };
    const auto range = [&](const std::string& low, const std::string& high, const std::string& what,
                           double largest) {
        // Braces evaluate their items from left to right, so when both ends are wrong the message
        // is about the low one.
        const catalogue::Range read{value(low, what + ", от", largest), value(high, what + ", до", largest)};
        if (read.low > read.high) throw Error(what + ": «от» " + low + " больше, чем «до» " + high);
        return read;
    };
    constexpr const char* kNutrientNames[] = {"ккал", "белки", "жиры", "углеводы"};
    for (std::size_t a = 0; a < catalogue::kAgeGroups.size(); ++a) {
        const std::string group(catalogue::age_group_name(catalogue::kAgeGroups[a]));
        double figures[4];
        // The index ties three orders together: the cells of the row, the names in kNutrientNames
        // and the members filled below.
        for (std::size_t n = 0; n < 4; ++n)
            figures[n] = value(texts.need[a][n], "Суточная потребность " + group + ", " + kNutrientNames[n],
                               n == 0 ? catalogue::kLargestDailyCalories : catalogue::kLargestDailyNutrient);
        norms.need(catalogue::kAgeGroups[a]) = {figures[0], figures[1], figures[2], figures[3]};
    }
    for (std::size_t m = 0; m < catalogue::kMeals.size(); ++m)
        norms.share(catalogue::kMeals[m]) =
            range(texts.share[m][0], texts.share[m][1],
                  "Доля приёма «" + std::string(catalogue::meal_name(catalogue::kMeals[m])) + "»",
                  catalogue::kLargestShare);
    for (std::size_t c = 0; c < catalogue::kCourses.size(); ++c)
        for (std::size_t a = 0; a < catalogue::kAgeGroups.size(); ++a)
            norms.mass(catalogue::kCourses[c], catalogue::kAgeGroups[a]) =
                range(texts.mass[c][2 * a], texts.mass[c][2 * a + 1],
                      "Масса порции «" + std::string(catalogue::course_name(catalogue::kCourses[c])) + "», " +
                          std::string(catalogue::age_group_name(catalogue::kAgeGroups[a])),
                      catalogue::kLargestPortionMass);
    for (const auto& [word, code] : texts.words) {
        // Only a row with both cells empty is skipped. A word without a code, or a code without a
        // word, is an error.
        if (word.empty() && code.empty()) continue;
        const auto course = from_code(code, catalogue::kCourses, course_code);
        // «нет» is a known code to from_code but names no course, so it is refused along with
        // unknown codes.
        if (word.empty() || !course || *course == Course::none) {
            std::string codes;
            for (const Course known : catalogue::kCourses)
                codes += (codes.empty() ? "" : ", ") + std::string(course_code(known));
            throw Error("Слово раздела «" + word + "»: блюдо «" + code + "» не из списка (" + codes + ")");
        }
        norms.course_words.push_back({word, *course});
    }
    return norms;
}

// Differs from the norms in refusing zero: both the set's figures and the deviation must be above
// it.
catalogue::DailySet daily_set_from_texts(const NormsTexts& texts)
{
    const auto positive = [](const std::string& text, const std::string& what, double largest) {
        const auto read = catalogue::parse_number(text);
        if (!read || *read <= 0) throw Error(what + ": «" + text + "» — нужно положительное число");
        if (*read > largest)
            throw Error(what + ": «" + text + "» — больше допустимого, не больше " +
                        catalogue::bound_text(largest));
        return *read;
    };
    catalogue::DailySet set;
    // Names for the two columns in messages, in the order the columns are stored.
    constexpr const char* kAges[] = {"7–11 лет", "12 лет и старше"};
    for (std::size_t g = 0; g < catalogue::kFoodGroupCount; ++g)
        for (std::size_t column = 0; column < 2; ++column)
            set.norms[g][column] = positive(
                texts.daily_set[g][column],
                "Суточный набор «" + std::string(catalogue::food_groups()[g].name) + "», " + kAges[column],
                catalogue::kLargestDailySetFigure);
    set.allowed_deviation =
        positive(texts.allowed_deviation, "Допустимое отклонение, %", catalogue::kLargestAllowedDeviation);
    return set;
}

documents::KindEaters kind_eaters(const NutritionSettings& settings, const spreadsheet::Workbook& book,
                                  std::string_view kind)
{
    documents::KindEaters eaters;
    eaters.age = settings.age(kind);
    // The sections come from the workbook, not from the stored meals: a section without a line
    // still gets its guessed meal, and a stored section that the workbook does not list for this
    // kind is left out.
    for (const documents::KindSection& section : documents::kind_sections(book, kind))
        eaters.meals[section.name] = settings.meal(kind, section.name);
    return eaters;
}

}  // namespace menu::app
