#include "catalogue/food_groups.h"

#include <algorithm>
#include <cmath>

#include "common/letter_case.h"
#include "common/utf8.h"

namespace menu::catalogue {

namespace {

constexpr std::array<FoodGroup, kFoodGroupCount> kGroups{{
    {"Хлеб ржаной", "г", 80, 120},
    {"Хлеб пшеничный", "г", 150, 200},
    {"Мука пшеничная", "г", 15, 20},
    {"Крупы, бобовые", "г", 45, 50},
    {"Макаронные изделия", "г", 15, 20},
    {"Картофель", "г", 187, 187},
    {"Овощи", "г", 280, 320},
    {"Фрукты свежие", "г", 185, 185},
    {"Сухофрукты", "г", 15, 20},
    {"Соки, напитки витаминизированные", "мл", 200, 200},
    {"Мясо", "г", 70, 78},
    {"Птица", "г", 35, 53},
    {"Субпродукты", "г", 30, 40},
    {"Рыба", "г", 58, 77},
    {"Молоко", "мл", 300, 350},
    {"Кисломолочная продукция", "мл", 150, 180},
    {"Творог", "г", 50, 60},
    {"Сыр", "г", 10, 12},
    {"Сметана", "г", 10, 10},
    {"Масло сливочное", "г", 30, 35},
    {"Масло растительное", "г", 15, 18},
    {"Яйцо", "шт", 1, 1},
    {"Сахар", "г", 30, 35},
    {"Кондитерские изделия", "г", 10, 15},
    {"Чай", "г", 0.6, 1},
    {"Какао", "г", 1.2, 1.2},
    {"Кофейный напиток", "г", 1, 1},
    {"Дрожжи", "г", 1, 1},
    {"Соль", "г", 5, 7},
}};

// The words that tell a group. Every word of a pattern must be a word of the name, in any
// order; a word ending in "*" is the beginning of one («кур*» is «курица», «куриное»), any
// other the whole word («сыр» and not «сырники»). The rules are tried in this order, so the
// name whose words two groups share goes to the first: «курага» to the dried fruit before
// «кур*» makes it a bird, «печенье» to the confectionery before «печен*» makes it liver, «сок
// томатный» to the juices before «томат*» makes it a vegetable, «яйцо куриное» to the eggs and «печень
// куриная» to the offal before «кур*» makes either a bird, «мясо кур» to the poultry.
struct NameRule
{
    std::string_view group;
    std::vector<std::string_view> patterns;
};

const std::vector<NameRule>& name_rules()
{
    static const std::vector<NameRule> rules{
        {"Кондитерские изделия",
         {"печенье", "печенья", "вафл*", "пряник*", "зефир*", "пастил*", "мармелад*"}},
        {"Сухофрукты", {"изюм*", "кураг*", "чернослив*", "сухофрукт*", "компотн* смес*"}},
        {"Соки, напитки витаминизированные", {"сок", "соки", "нектар*"}},
        {"Кофейный напиток", {"кофейн* напит*"}},
        {"Кисломолочная продукция", {"кефир*", "ряженк*", "йогурт*", "снежок*", "бифидок*"}},
        {"Масло сливочное", {"масл* сливочн*"}},
        {"Масло растительное", {"масл* подсолнечн*", "масл* растительн*", "масл* оливков*"}},
        {"Молоко", {"молоко"}},
        {"Творог", {"творог*"}},
        {"Сыр", {"сыр"}},
        {"Сметана", {"сметан*"}},
        {"Хлеб ржаной", {"хлеб* ржан*"}},
        {"Хлеб пшеничный", {"хлеб* пшеничн*", "батон*"}},
        {"Мука пшеничная", {"мука"}},
        {"Крупы, бобовые", {"круп*", "рис", "горох*", "пшено", "хлопья", "фасол*", "чечевиц*"}},
        {"Макаронные изделия", {"макарон*", "вермишел*", "лапш*"}},
        {"Картофель", {"картоф*"}},
        {"Яйцо", {"яйц*"}},
        {"Субпродукты", {"печен*", "язык*", "сердц*"}},
        {"Птица", {"кур*", "цыпл*", "индейк*", "индюш*"}},
        {"Мясо", {"говядин*", "свинин*", "баранин*", "мясо"}},
        {"Рыба", {"минта*", "хек", "треск*", "горбуш*", "рыба", "рыбн*", "филе рыб*"}},
        {"Овощи",
         {"морков*", "лук", "капуст*", "свекл*", "огур*", "помидор*", "томат*", "кабачк*", "перец", "зелень",
          "чеснок*", "горошек*"}},
        {"Фрукты свежие", {"яблок*", "груш*", "банан*", "апельсин*", "мандарин*", "киви", "лимон*"}},
        {"Сахар", {"сахар*"}},
        {"Чай", {"чай"}},
        {"Какао", {"какао"}},
        {"Дрожжи", {"дрожж*"}},
        {"Соль", {"соль"}},
    };
    return rules;
}

bool is_letter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= 0x430 && c <= 0x44F) || c == 0x451;
}

// The words of a name in small letters, ё read as е: what lies between anything but letters.
std::vector<std::u32string> words_of(std::string_view name)
{
    std::vector<std::u32string> words;
    std::u32string word;
    for (char32_t c : decode_utf8(lower_case(name))) {
        if (c == 0x451) c = 0x435;
        if (is_letter(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

bool has_word(const std::vector<std::u32string>& words, std::u32string_view pattern)
{
    const bool stem = pattern.ends_with(U'*');
    if (stem) pattern.remove_suffix(1);
    return std::any_of(words.begin(), words.end(), [&](const std::u32string& word) {
        return stem ? word.starts_with(pattern) : word == pattern;
    });
}

bool matches(const std::vector<std::u32string>& words, std::string_view pattern)
{
    const std::vector<std::u32string> needed = [&] {
        std::vector<std::u32string> parts;
        std::u32string part;
        for (const char32_t c : decode_utf8(pattern)) {
            if (c == U' ') {
                parts.push_back(std::move(part));
                part.clear();
            } else {
                part += c;
            }
        }
        parts.push_back(std::move(part));
        return parts;
    }();
    return std::all_of(needed.begin(), needed.end(),
                       [&](const std::u32string& part) { return has_word(words, part); });
}

}  // namespace

const std::array<FoodGroup, kFoodGroupCount>& food_groups()
{
    return kGroups;
}

std::optional<std::size_t> food_group_index(std::string_view name)
{
    for (std::size_t g = 0; g < kGroups.size(); ++g)
        if (kGroups[g].name == name) return g;
    return std::nullopt;
}

std::string_view guess_food_group(std::string_view product)
{
    const std::vector<std::u32string> words = words_of(product);
    for (const NameRule& rule : name_rules())
        for (const std::string_view pattern : rule.patterns)
            if (matches(words, pattern)) return rule.group;
    return {};
}

DailySet default_daily_set()
{
    DailySet set;
    for (std::size_t g = 0; g < kGroups.size(); ++g) set.norms[g] = {kGroups[g].younger, kGroups[g].older};
    return set;
}

std::optional<std::size_t> daily_set_column(AgeGroup group)
{
    if (group == AgeGroup::from_7_to_11) return 0;
    if (group == AgeGroup::from_12) return 1;
    return std::nullopt;
}

double netto(double brutto, std::string_view unit, double waste)
{
    const std::vector<std::u32string> words = words_of(unit);
    const bool thousands =
        !words.empty() && (words.front() == U"кг" || words.front() == U"л" ||
                           words.front().starts_with(U"килограм") || words.front().starts_with(U"литр"));
    return brutto * (thousands ? 1000.0 : 1.0) * (1 - waste / 100);
}

double day_share(const std::vector<Meal>& meals, const NutritionNorms& norms)
{
    double share = 0;
    for (const Meal meal : kMeals)
        if (std::find(meals.begin(), meals.end(), meal) != meals.end())
            share += (norms.share(meal).low + norms.share(meal).high) / 2;
    return std::min(share, 100.0);
}

}  // namespace menu::catalogue
