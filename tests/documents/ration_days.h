// Two days of a small canteen for the ration statement, worked out by hand.
//
// Products (unit, waste): Картофель (кг, 25 %), Молоко 3,2% (л), Яйцо куриное (шт), Сырники п/ф
// (кг, no group), Морковь (кг, 20 %), Хлеб пшеничный (кг), Соль (кг, never used).
//
// «Льготное 7-11 лет»: «Завтрак» and «Обед», 22,5 + 32,5 = 55 % of the set for 7–11.
//   01.09  Завтрак: Каша молочная (молоко 0,15 л; 300 ккал, 10 г белков), Омлет (яйцо 1, молоко 0,05 л),
//                   Сырники (сырники 0,1 кг)
//          Обед:    Пюре (картофель 0,2 кг, хлеб 0,0825 кг; 250 ккал, 5 г белков),
//                   Суп, not chosen (картофель 0,1 кг, морковь 0,02 кг)
//   02.09  Завтрак: Каша молочная (молоко 0,2 л; 400 ккал, 12 г белков), Омлет not chosen
//          Обед:    Пюре (картофель 0,1 кг, хлеб 0,0825 кг; 250 ккал, 5 г белков), Рагу (морковь 0,05 кг)
//
//   group       norm 55 %        01.09   02.09   average   deviation
//   Молоко      300 × 0,55 = 165  200     200     200       +21,2 много
//   Картофель   187 × 0,55 = 102,85 150   75      112,5     +9,4 много
//   Овощи       280 × 0,55 = 154  0       40      20        -87,0 мало
//   Хлеб пшен.  150 × 0,55 = 82,5 82,5    82,5    82,5      0,0 норма
//   Яйцо        1 × 0,55 = 0,55   1       0       0,5       -9,1 мало
//   Мясо        70 × 0,55 = 38,5  0       0       0         -100,0 мало
//   ккал        1175–1410         550     650     600       мало
//   белки       38,5–46,2         15      17      16        мало
//
// «Завтрак 12+» (12 years and older): only «Завтрак», 22,5 % of the set for 12+: Каша молочная
// (молоко 0,2 л) both days: 350 × 0,225 = 78,75 against 200, +154,0 много; Хлеб ржаной
// 120 × 0,225 = 27 against 0, -100,0.
#pragma once

#include <string>

#include "base/base_tables.h"
#include "base_builder.h"

namespace menu::documents::testing {

inline constexpr const char* kRationKind = "Льготное 7-11 лет";
inline constexpr const char* kBreakfastKind = "Завтрак 12+";

// Day 1 or 2 of the two.
inline fixtures::BaseBuilder ration_day(int day)
{
    fixtures::BaseBuilder base;
    const int block = base.kind(kRationKind, {"Завтрак", "Обед"});
    const int breakfast = base.kind(kBreakfastKind, {"Завтрак"});
    const auto product = [&](const std::string& name, const std::string& unit) {
        const int p = base.product(name);
        base.codes(p, "10.1", unit, "1");
        base.price(block, p, "10");
        base.price(breakfast, p, "10");
        return p;
    };
    const int potato = product("Картофель", "кг");
    const int milk = product("Молоко 3,2%", "л");
    const int egg = product("Яйцо куриное", "шт");
    const int cheesecakes = product("Сырники п/ф", "кг");
    const int carrot = product("Морковь", "кг");
    const int bread = product("Хлеб пшеничный", "кг");
    product("Соль", "кг");
    // The price, energy, proteins, fats and carbohydrates of a portion.
    const auto figures = [&](const std::string& kind, const std::string& section, int slot,
                             const std::string& calories, const std::string& proteins) {
        spreadsheet::Sheet& sheet = base.menu_sheet(kind, section);
        sheet.set_cell_text(slot, base::kSlotPriceRow, "12,5");  // a section of the day's menu
        sheet.set_cell_text(slot, base::kSlotCaloriesRow, calories);
        sheet.set_cell_text(slot, base::kSlotProteinsRow, proteins);
        sheet.set_cell_text(slot, base::kSlotFatsRow, "10");
        sheet.set_cell_text(slot, base::kSlotCarbohydratesRow, "40");
    };
    const int first = base::kFirstSlotCol;
    if (day == 1) {
        base.dish(kRationKind, "Завтрак", first, "Каша молочная", "10", true, {{milk, "0,15"}});
        figures(kRationKind, "Завтрак", first, "300", "10");
        base.dish(kRationKind, "Завтрак", first + 2, "Омлет", "10", true, {{egg, "1"}, {milk, "0,05"}});
        base.dish(kRationKind, "Завтрак", first + 4, "Сырники", "10", true, {{cheesecakes, "0,1"}});
        base.dish(kRationKind, "Обед", first, "Пюре", "10", true, {{potato, "0,2"}, {bread, "0,0825"}});
        figures(kRationKind, "Обед", first, "250", "5");
        base.dish(kRationKind, "Обед", first + 2, "Суп", "10", false, {{potato, "0,1"}, {carrot, "0,02"}});
    } else {
        base.dish(kRationKind, "Завтрак", first, "Каша молочная", "10", true, {{milk, "0,2"}});
        figures(kRationKind, "Завтрак", first, "400", "12");
        base.dish(kRationKind, "Завтрак", first + 2, "Омлет", "10", false, {{egg, "1"}, {milk, "0,05"}});
        base.dish(kRationKind, "Обед", first, "Пюре", "10", true, {{potato, "0,1"}, {bread, "0,0825"}});
        figures(kRationKind, "Обед", first, "250", "5");
        base.dish(kRationKind, "Обед", first + 2, "Рагу", "10", true, {{carrot, "0,05"}});
    }
    base.dish(kBreakfastKind, "Завтрак", first, "Каша молочная", "10", true, {{milk, "0,2"}});
    base.signature(kRationKind, 13, "Иванова И. И.");
    return base;
}

}  // namespace menu::documents::testing
