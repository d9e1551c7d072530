// A day for the nutrition tests, small enough to work out by hand. The kind «Льготное 7-11 лет»
// (age 7–11: 2350 ккал, белки 77, жиры 79, углеводы 335 a day) has «Завтрак» (20–25 %), «Обед»
// (30–35 %) and «Буфет» (no meal); «Платное» has no age group.
//
//   Завтрак      yield   раздел      ккал   белки  жиры  углеводы
//   Каша манная  200     гор.блюдо   320    9      10    48        hot dish 150–200: норма
//   Чай          180/10  напиток     60     0,2    0     15        drink 180–200: 190, норма
//   Бутерброд    40/10   закуска     150    6,5    8     10        starter 60–100: 50, мало
//   sums                             530    15,7   18    73        470–587,5 15,4–19,25 15,8–19,75 67–83,75:
//   норма
//
//   Обед         yield   раздел      ккал   белки  жиры  углеводы
//   Борщ         250     1 блюдо     150    5      6     15        first 200–250: норма
//   Котлета      100     2 блюдо     400    15     20    10        second 90–120: норма
//   Пюре         150     гарнир      200    4      7     30        side 150–200: норма
//   Компот       200     напиток     110    0,5    0     27        drink 180–200: норма
//   Хлеб         40      хлеб        95     3      1     20        no course
//   Салат        100     салат       н/д    1      2     3         calories not a number
//   sums                             955    28,5   36    105       705–822,5: много; 23,1–26,95: много;
//                                                                  23,7–27,65: много; 100,5–117,25: норма
//   day                              1485   44,2   54    178       1175–1410: много; 38,5–46,2: норма;
//                                                                  39,5–47,4: много; 167,5–201: норма
//
// `breakfast_below` leaves only the porridge at breakfast: 320 ккал, мало.
#pragma once

#include <string>
#include <vector>

#include "base/base_tables.h"
#include "base_builder.h"

namespace menu::documents::testing {

inline constexpr const char* kNutritionKind = "Льготное 7-11 лет";

struct NutritionDish
{
    std::string name, yield, section, calories, proteins, fats, carbohydrates;
    bool chosen = true;
};

inline fixtures::BaseBuilder nutrition_day(bool breakfast_below = false)
{
    fixtures::BaseBuilder base;
    const int block = base.kind(kNutritionKind, {"Завтрак", "Обед", "Буфет"});
    const int paid = base.kind("Платное", {"Обед"});
    const int bread = base.product("Хлеб");
    base.codes(bread, "10.1", "кг", "1");
    base.price(block, bread, "50");
    base.price(paid, bread, "50");
    const auto put = [&](const std::string& kind, const std::string& section,
                         const std::vector<NutritionDish>& dishes) {
        int slot = base::kFirstSlotCol;
        for (const NutritionDish& dish : dishes) {
            base.dish(kind, section, slot, dish.name, "10", dish.chosen, {{bread, "0,02"}});
            spreadsheet::Sheet& sheet = base.menu_sheet(kind, section);
            sheet.set_cell_text(slot, base::kSlotPriceRow, "12,5");
            sheet.set_cell_text(slot, base::kSlotYieldRow, dish.yield);
            sheet.set_cell_text(slot, base::kSlotSectionRow, dish.section);
            sheet.set_cell_text(slot, base::kSlotCaloriesRow, dish.calories);
            sheet.set_cell_text(slot, base::kSlotProteinsRow, dish.proteins);
            sheet.set_cell_text(slot, base::kSlotFatsRow, dish.fats);
            sheet.set_cell_text(slot, base::kSlotCarbohydratesRow, dish.carbohydrates);
            slot += 2;
        }
    };
    put(kNutritionKind, "Завтрак",
        {{"Каша манная", "200", "гор.блюдо", "320", "9", "10", "48"},
         {"Чай", "180/10", "напиток", "60", "0,2", "0", "15", !breakfast_below},
         {"Бутерброд", "40/10", "закуска", "150", "6,5", "8", "10", !breakfast_below}});
    put(kNutritionKind, "Обед",
        {{"Борщ", "250", "1 блюдо", "150", "5", "6", "15"},
         {"Котлета", "100", "2 блюдо", "400", "15", "20", "10"},
         {"Пюре", "150", "гарнир", "200", "4", "7", "30"},
         {"Компот", "200", "напиток", "110", "0,5", "0", "27"},
         {"Хлеб", "40", "хлеб", "95", "3", "1", "20"},
         {"Салат", "100", "салат", "н/д", "1", "2", "3"},
         {"Рыба", "100", "2 блюдо", "300", "20", "10", "0", false}});
    put(kNutritionKind, "Буфет", {{"Пирожок", "75", "выпечка", "250", "5", "9", "35"}});
    put("Платное", "Обед", {{"Плов", "250", "2 блюдо", "450", "18", "16", "60"}});
    return base;
}

}  // namespace menu::documents::testing
