/*
 * Keeps the food group and waste of products in a tab-separated text file, and checks the same two
 * values when a person types them. Reading and typing share the checks but differ on failure: a
 * bad line is set aside with its reason and reading goes on, while a bad typed value throws.
 * Lookups fall back to a guess from the product's name, so a refused line leaves its product with
 * that guess.
 */
#include "app/product_groups.h"

#include "app/nutrition_settings.h"
#include "base/atomic_file.h"
#include "catalogue/figure_bounds.h"
#include "catalogue/food_groups.h"
#include "catalogue/number_text.h"
#include "common/error.h"
#include "common/path_text.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

// Why the group cannot stand; empty when it can.
std::string group_problem(std::string_view group)
{
    // An empty group is valid and means none.
    if (group.empty() || catalogue::food_group_index(group)) return {};
    return "группы «" + std::string(group) + "» нет в суточном наборе";
}

std::string waste_problem(std::string_view waste)
{
    const auto value = catalogue::parse_number(waste);
    if (!value) return "отход «" + std::string(waste) + "» не число";
    if (*value < 0 || *value > catalogue::kLargestWaste)
        return "отход «" + std::string(waste) + "» не от 0 до " +
               catalogue::bound_text(catalogue::kLargestWaste) + " %";
    return {};
}

// A tab or line break inside a name would split its line into other fields or lines when the file
// is read back.
bool storable(std::string_view name)
{
    return !name.empty() && name.find_first_of("\t\r\n") == std::string_view::npos;
}

}  // namespace

ProductFood ProductGroups::of(std::string_view product) const
{
    // An entry with an empty group is found here and returned as it is, so the guess below never
    // overrides a chosen "none".
    const auto found = products.find(product);
    if (found != products.end()) return found->second;
    return {std::string(catalogue::guess_food_group(product)), 0};
}

ProductGroupsReading read_product_groups_file(const fs::path& data_folder)
{
    ProductGroupsReading reading;
    for (const SettingsLine& line : read_settings_lines(data_folder / kProductGroupsFileName)) {
        const std::vector<std::string>& f = line.fields;
        std::string why;
        // The count comes first because the later branches index f[0] to f[2]. The chain stops at
        // the first problem, so one reason is given per line.
        if (f.size() != 3)
            why = "нужно 3 поля через табуляцию (продукт, группа, отход), а их " + std::to_string(f.size());
        else if (f[0].empty())
            why = "продукт не назван";
        else if (why = group_problem(f[1]); why.empty())
            why = waste_problem(f[2]);
        if (!why.empty()) {
            reading.refused.push_back(refused_line(line, why));
            continue;
        }
        // Of two lines for the same product, the later one wins. The waste has already passed
        // parse_number() in waste_problem().
        reading.groups.products[f[0]] = {f[1], catalogue::read_number(f[2])};
    }
    return reading;
}

std::string refused_product_lines_report(const fs::path& data_folder, const std::vector<std::string>& refused)
{
    if (refused.empty()) return {};
    std::string report = "В файле групп продуктов «" + path_text(data_folder / kProductGroupsFileName) +
                         "» не приняты строки, вместо них — группа по названию продукта и отход 0:";
    for (const std::string& line : refused) report += "\r\n– " + line;
    return report;
}

// The whole file is rewritten from the map, in order of product name, so comments added by hand
// are not carried over. Names that are not storable are left out.
void write_product_groups(const fs::path& data_folder, const ProductGroups& groups)
{
    std::string text = "# Редактор меню: группа суточного набора и отход (%) по продуктам\n";
    for (const auto& [product, food] : groups.products)
        if (storable(product))
            text += product + "\t" + food.group + "\t" + catalogue::short_figure_text(food.waste) + "\n";
    base::write_file_atomically(data_folder / kProductGroupsFileName, text);
}

ProductFood product_food_from_texts(std::string_view group, std::string_view waste)
{
    if (const std::string problem = group_problem(group); !problem.empty())
        throw Error("Группа продукта: " + problem);
    // A field left blank means no waste: "" becomes "0" and passes the check.
    const std::string typed = waste.empty() ? std::string("0") : std::string(waste);
    // Only whether there is a problem matters here; the person gets this fuller text instead. "-5"
    // and "abc" both end up here, "25" goes on and is stored as 25.
    if (!waste_problem(typed).empty())
        throw Error("Отход «" + typed +
                    "» должен быть числом от 0 до 99: это процент массы брутто, который "
                    "уходит при холодной обработке.");
    return {std::string(group), catalogue::read_number(typed)};
}

}  // namespace menu::app
