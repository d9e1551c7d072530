// The food group and the cold-processing waste of each product, as the canteen set them. They
// are not part of the base: a small text file of the data folder beside nutrition.txt keeps them,
// shared by the general base and every day, one line per product the canteen changed:
//
//   # comment
//   Молоко 3,2%<TAB>Молоко<TAB>0
//   Сырники п/ф<TAB><TAB>0
//   Картофель<TAB>Картофель<TAB>25
//
// A product without a line has the group its name tells and no waste; an empty group is none,
// said once and not guessed again. A line for a product the base no longer has is kept.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace menu::app {

inline constexpr std::string_view kProductGroupsFileName = "products.txt";

struct ProductFood
{
    std::string group;  // a name of catalogue::food_groups, or empty for none
    double waste = 0;   // per cent
    bool operator==(const ProductFood&) const = default;
};

struct ProductGroups
{
    std::map<std::string, ProductFood, std::less<>> products;  // by the product's name

    // The one set, or the group the name tells and no waste.
    ProductFood of(std::string_view product) const;
    bool operator==(const ProductGroups&) const = default;
};

struct ProductGroupsReading
{
    ProductGroups groups;
    std::vector<std::string> refused;  // as refused_line gives them
};
ProductGroupsReading read_product_groups_file(const std::filesystem::path& data_folder);
// What the person is told of the lines not taken, once; empty when every line was.
std::string refused_product_lines_report(const std::filesystem::path& data_folder,
                                         const std::vector<std::string>& refused);
// Throws menu::Error when the file cannot be written.
void write_product_groups(const std::filesystem::path& data_folder, const ProductGroups& groups);

// The group and the waste as typed for a product: the group one of the daily set's (or empty
// for none), the waste a number from 0 to 99. Throws menu::Error saying what is wrong.
ProductFood product_food_from_texts(std::string_view group, std::string_view waste);

}  // namespace menu::app
