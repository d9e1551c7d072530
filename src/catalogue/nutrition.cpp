/*
 * Reads an age group, a meal or a course out of free text, supplies the starting table of norms
 * and holds figures against ranges. Each guess looks for numbers or lower-cased words and lets the
 * first rule that fits decide, so the order of the tests and of the word table matters.
 * NutritionNorms keeps its figures in arrays laid out in the order of kAgeGroups, kMeals and
 * kCourses, and its accessors turn an enumerator into a place there. judge and figure_text round
 * alike to two decimals, so a verdict agrees with the printed figure.
 */
#include "catalogue/nutrition.h"

#include <algorithm>
#include <cstdio>

#include "catalogue/dishes.h"
#include "catalogue/number_text.h"
#include "common/letter_case.h"

namespace menu::catalogue {

namespace {

// A value the array does not hold, such as none, gives N, one past the last place; the at() calls
// of the NutritionNorms accessors then throw std::out_of_range.
template <class Enum, std::size_t N>
std::size_t index_in(const std::array<Enum, N>& all, Enum value)
{
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), value) - all.begin());
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// True when `word` stands in `text` at the start of a word of it: «фрукты» has «фрукт», but
// «1 блюдо» is no part of «11 блюдо», nor a course word of another word's middle. The bytes of a
// Cyrillic letter are all beyond ASCII, so only an ASCII byte that is no letter or digit ends a word.
bool has_word(std::string_view text, std::string_view word)
{
    // A hit inside a word does not end the search: «1 блюдо» is found in «11 блюдо» at byte 1,
    // after a digit, so the search goes on from byte 2 and finds nothing. An empty word would
    // match at 0, which is why course_of_lowered skips it.
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        if (at == 0) return true;
        const auto before = static_cast<unsigned char>(text[at - 1]);
        const bool letter = before >= 0x80 || (before >= '0' && before <= '9') ||
                            (before >= 'a' && before <= 'z') || (before >= 'A' && before <= 'Z');
        if (!letter) return true;
    }
    return false;
}

// The digits of the text with everything else turned into blanks, for reading ages: «7-11» and
// «7–11» alike.
std::string digits_and_blanks(std::string_view text)
{
    std::string out;
    for (const char c : text) out += (c >= '0' && c <= '9') ? c : ' ';
    return out;
}

}  // namespace

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// group is added.
std::string_view age_group_name(AgeGroup group)
{
    switch (group) {
        case AgeGroup::none:
            return "нет";
        case AgeGroup::from_1_to_3:
            return "1–3 лет";
        case AgeGroup::from_3_to_7:
            return "3–7 лет";
        case AgeGroup::from_7_to_11:
            return "7–11 лет";
        case AgeGroup::from_12:
            return "12 лет и старше";
    }
    return {};
}

std::string_view meal_name(Meal meal)
{
    switch (meal) {
        case Meal::none:
            return "нет";
        case Meal::breakfast:
            return "Завтрак";
        case Meal::second_breakfast:
            return "Второй завтрак";
        case Meal::lunch:
            return "Обед";
        case Meal::afternoon_snack:
            return "Полдник";
        case Meal::dinner:
            return "Ужин";
        case Meal::second_dinner:
            return "Второй ужин";
    }
    return {};
}

std::string_view course_name(Course course)
{
    switch (course) {
        case Course::none:
            return "нет";
        case Course::hot_dish:
            return "Горячее блюдо завтрака";
        case Course::starter:
            return "Закуска";
        case Course::first:
            return "Первое блюдо";
        case Course::second:
            return "Второе блюдо";
        case Course::side:
            return "Гарнир";
        case Course::drink:
            return "Третье блюдо (напиток)";
        case Course::fruit:
            return "Фрукты";
    }
    return {};
}

AgeGroup guess_age_group(std::string_view kind)
{
    // The numbers of the name, as «7-11», «7–11 лет» or «12 лет и старше» give them.
    std::vector<int> numbers;
    const std::string digits = digits_and_blanks(kind);
    // -1 means that no number is open, so a run of blanks, such as the three that the bytes of an
    // en dash leave, adds nothing. The blank appended to the digits closes a number at the very
    // end: «7-11» gives 7 and 11.
    int value = -1;
    for (const char c : digits + ' ') {
        if (c == ' ') {
            if (value >= 0) numbers.push_back(value);
            value = -1;
        } else {
            // The cap keeps a long run of digits from overflowing int. Once reached, 1000 stays
            // 1000 whatever digits follow, and it equals no age tested below.
            value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), 1000);
        }
    }
    const auto has = [&](int n) { return std::find(numbers.begin(), numbers.end(), n) != numbers.end(); };
    // The youngest group that fits wins: 3, 7 and 11 together give 3–7. Both ends must be present,
    // except that 12 alone is enough for the oldest group.
    if (has(1) && has(3)) return AgeGroup::from_1_to_3;
    if (has(3) && has(7)) return AgeGroup::from_3_to_7;
    if (has(7) && has(11)) return AgeGroup::from_7_to_11;
    if (has(12) || (has(11) && has(18))) return AgeGroup::from_12;
    return AgeGroup::none;
}

Meal guess_meal(std::string_view section)
{
    const std::string name = lower_case(section);
    // This matters for breakfast and dinner alone: «2-й ужин» is the second dinner, while «Второй
    // обед» stays lunch. A name with two meals goes to the one tested first.
    const bool second = contains(name, "второй") || contains(name, "2-й");
    if (contains(name, "завтрак")) return second ? Meal::second_breakfast : Meal::breakfast;
    if (contains(name, "обед")) return Meal::lunch;
    if (contains(name, "полдник")) return Meal::afternoon_snack;
    if (contains(name, "ужин")) return second ? Meal::second_dinner : Meal::dinner;
    return Meal::none;
}

const Nutrients& NutritionNorms::need(AgeGroup group) const
{
    return daily_need.at(index_in(kAgeGroups, group));
}
// The reference leads into the array itself; default_norms fills the table by assigning through
// it.
Nutrients& NutritionNorms::need(AgeGroup group)
{
    return daily_need.at(index_in(kAgeGroups, group));
}
const Range& NutritionNorms::share(Meal meal) const
{
    return meal_share.at(index_in(kMeals, meal));
}
Range& NutritionNorms::share(Meal meal)
{
    return meal_share.at(index_in(kMeals, meal));
}
// The outer array goes by course and the inner one by age group.
const Range& NutritionNorms::mass(Course course, AgeGroup group) const
{
    return portion_mass.at(index_in(kCourses, course)).at(index_in(kAgeGroups, group));
}
Range& NutritionNorms::mass(Course course, AgeGroup group)
{
    return portion_mass.at(index_in(kCourses, course)).at(index_in(kAgeGroups, group));
}

NutritionNorms default_norms()
{
    NutritionNorms norms;
    // The daily need: calories, proteins, fats, carbohydrates.
    norms.need(AgeGroup::from_1_to_3) = {1400, 42, 47, 203};
    norms.need(AgeGroup::from_3_to_7) = {1800, 54, 60, 261};
    norms.need(AgeGroup::from_7_to_11) = {2350, 77, 79, 335};
    norms.need(AgeGroup::from_12) = {2720, 90, 92, 383};
    // The share of each meal, per cent.
    norms.share(Meal::breakfast) = {20, 25};
    norms.share(Meal::second_breakfast) = {5, 10};
    norms.share(Meal::lunch) = {30, 35};
    norms.share(Meal::afternoon_snack) = {10, 15};
    norms.share(Meal::dinner) = {25, 30};
    norms.share(Meal::second_dinner) = {5, 10};
    // The mass of a portion, g, for 1–3, 3–7, 7–11 and 12 years and older.
    const auto masses = [&](Course course, std::array<Range, 4> by_age) {
        // by_age follows the order of kAgeGroups and has four places. A group added there needs a
        // larger array here and one more range in each row below.
        for (std::size_t a = 0; a < kAgeGroups.size(); ++a) norms.mass(course, kAgeGroups[a]) = by_age[a];
    };
    masses(Course::hot_dish, {{{130, 150}, {150, 200}, {150, 200}, {200, 250}}});
    masses(Course::starter, {{{30, 40}, {50, 60}, {60, 100}, {100, 150}}});
    masses(Course::first, {{{150, 180}, {180, 200}, {200, 250}, {250, 300}}});
    masses(Course::second, {{{50, 60}, {70, 80}, {90, 120}, {100, 120}}});
    masses(Course::side, {{{110, 120}, {130, 150}, {150, 200}, {180, 230}}});
    masses(Course::drink, {{{150, 180}, {180, 200}, {180, 200}, {180, 200}}});
    // With equal ends, judge finds a value within the range only if it rounds to that very figure.
    masses(Course::fruit, {{{95, 95}, {100, 100}, {100, 100}, {100, 100}}});
    // The usual words of a dish's «Раздел», the longer before the shorter they contain.
    norms.course_words = {
        {"гор.напиток", Course::drink},   {"гор. напиток", Course::drink},
        {"напиток", Course::drink},       {"третье", Course::drink},
        {"3 блюдо", Course::drink},       {"гор.блюдо", Course::hot_dish},
        {"гор. блюдо", Course::hot_dish}, {"горячее блюдо", Course::hot_dish},
        {"закуска", Course::starter},     {"1 блюдо", Course::first},
        {"первое", Course::first},        {"2 блюдо", Course::second},
        {"второе", Course::second},       {"гарнир", Course::side},
        {"фрукт", Course::fruit},
    };
    return norms;
}

Course course_of(std::string_view section_text, const std::vector<CourseWord>& words)
{
    return course_of_lowered(section_text, lowered(words));
}

// The words are compared as they stand with a lower-cased text, so one that still has a capital
// letter would not be found; lowered prepares them.
Course course_of_lowered(std::string_view section_text, const std::vector<CourseWord>& lowered_words)
{
    if (section_text.empty()) return Course::none;
    const std::string text = lower_case(section_text);
    // The order of the table decides, not the place in the text: with the default words «гарнир, 2
    // блюдо» gives second, since «2 блюдо» is listed before «гарнир».
    for (const CourseWord& word : lowered_words)
        if (!word.word.empty() && has_word(text, word.word)) return word.course;
    return Course::none;
}

std::vector<CourseWord> lowered(const std::vector<CourseWord>& words)
{
    std::vector<CourseWord> result = words;
    for (CourseWord& word : result) word.word = lower_case(word.word);
    return result;
}

std::optional<double> yield_grams(std::string_view yield)
{
    double sum = 0;
    bool any = false;
    // Takes one part per turn: «150/5» adds 150, drops the first four bytes, then finds no slash,
    // adds 5 and stops at 155.
    while (true) {
        const std::size_t slash = yield.find('/');
        const auto part = parse_number(yield.substr(0, slash));
        // One bad part voids the whole yield. An empty part is no number, so «», «150/» and
        // «150//5» all give nothing.
        if (!part || *part < 0) return std::nullopt;
        sum += *part;
        any = true;
        if (slash == std::string_view::npos) break;
        yield.remove_prefix(slash + 1);
    }
    if (!any) return std::nullopt;
    return sum;
}

std::string_view verdict_name(Verdict verdict)
{
    switch (verdict) {
        case Verdict::within:
            return "норма";
        case Verdict::low:
            return "мало";
        case Verdict::high:
            return "много";
    }
    return {};
}

Verdict judge(double value, const Range& range)
{
    const double shown = round_half_away(value, 2);
    if (shown < round_half_away(range.low, 2)) return Verdict::low;
    if (shown > round_half_away(range.high, 2)) return Verdict::high;
    return Verdict::within;
}

std::string figure_text(double value)
{
    char text[64];
    // Adding 0.0 turns a negative zero into a plain one, so a tiny negative value such as -0.004
    // prints as 0,00 and not as -0,00.
    std::snprintf(text, sizeof text, "%.2f", round_half_away(value, 2) + 0.0);
    std::string result = text;
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

std::string short_figure_text(double value)
{
    // The two decimals guarantee a comma that stops the loop, so zeros of the integer part stay:
    // «470,00» becomes «470,» and then «470», and «587,50» becomes «587,5».
    std::string text = figure_text(value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == ',') text.pop_back();
    return text;
}

}  // namespace menu::catalogue
