// A small day built in code for the document tests: the kind «Обед» with three sections (two
// with dishes chosen, one with nothing chosen), three products, and a dish whose price of one
// portion rounds at the third decimal. The kind is recomputed as the print command does.
#pragma once

#include <string>

#include "base/base_tables.h"
#include "base_builder.h"
#include "catalogue/calculation.h"
#include "documents/day_source.h"

namespace menu::documents::testing {

// The lists in the constructor fill these fields by position, and they are all strings, so the
// compiler accepts two swapped values. {"250", "120,5", "суп", "54-1", "5,2", "6", "10,4"} gives
// yield 250, calories 120,5, proteins 5,2, fats 6 and carbohydrates 10,4.
struct DishTexts
{
    std::string yield, calories, section, recipe, proteins, fats, carbohydrates;
};

class SmallDay
{
  public:
    explicit SmallDay(bool signed_title = true)
    {
        // Products come first: the codes, prices and dishes below refer to them by the numbers
        // returned here.
        meat = base.product("Мясо");
        potato = base.product("Картофель");
        salt = base.product("Соль");
        base.codes(meat, "10.1", "кг", "12");
        base.codes(potato, "10.1", "кг", "13");
        base.codes(salt, "10.2", "кг", "14");
        // The mark-up of 10 % turns 250 into the 275 that the cutlet's price below is worked out
        // from; the other two products are given no mark-up.
        base.price(block, meat, "250", "10");
        base.price(block, potato, "35,5");
        base.price(block, salt, "12");

        // By the same reckoning one portion costs 0,05 × 275 + 0,1 × 35,5 = 13,75 + 3,55 = 17,30,
        // so rounding does not show in this dish.
        base.dish("Обед", "Первое", 5, "Борщ", "25", true, {{meat, "0,05"}, {potato, "0,1"}});
        texts("Первое", 5, {"250", "120,5", "суп", "54-1", "5,2", "6", "10,4"});
        base.dish("Обед", "Первое", 7, "Щи", "25", false, {{potato, "0,12"}});
        texts("Первое", 7, {"250", "90", "суп", "54-2", "3", "4", "8"});
        // 275 × 0,00494 = 1,3585: the price of one portion rounds at its third decimal.
        base.dish("Обед", "Второе", 5, "Котлета", "25", true, {{meat, "0,00494"}});
        texts("Второе", 5, {"90", "232", "гор.блюдо", "54-3", "14", "15,5", "9"});
        // The only dish with 30 portions; the others have 25, so a count taken from a neighbouring
        // dish gives a different figure.
        base.dish("Обед", "Второе", 7, "Пюре", "30", true, {{potato, "0,15"}});
        texts("Второе", 7, {"150", "138,75", "гарнир", "54-4", "3", "5", "20"});
        // Salt is used in this dish alone, and the dish is not chosen.
        base.dish("Обед", "Третье", 5, "Кисель", "25", false, {{salt, "0,001"}});
        texts("Третье", 5, {"200", "80", "напиток", "54-5", "0", "0", "20"});

        const char* signatures[14] = {"Пищеблок",         "Склад",
                                      "Питание учащихся", "Директор",
                                      "Иванова И. И.",    "Петрова П. П.",
                                      "Сидорова С. С.",   "Кладовщик",
                                      "Кузнецова К. К.",  "Повар",
                                      "Смирнова А. А.",   "Орлова О. О.",
                                      "Волкова В. В.",    "Обед для 1-4 классов"};
        // Signatures are numbered from 1 and the array from 0. The condition groups as
        // (signed_title || n != 14), so signed_title = false blanks the 14th text only and leaves
        // the first 13.
        for (int n = 1; n <= 14; ++n)
            base.signature("Обед", n, signed_title || n != 14 ? signatures[n - 1] : "");

        // Comes last because the figures rest on the prices and dishes entered above. A test that
        // edits base later has to call recalculate() itself.
        recalculate();
    }

    void recalculate() { catalogue::kind_figures(base.book(), "Обед"); }

    DayKind day() const { return {"01.09.2026", "Обед", block, base.products()}; }
    static DocumentSettings settings(bool logo = true)
    {
        return {"МБОУ «СОШ № 5»", "0504202", "0330501", "12345678", logo};
    }
    const spreadsheet::Workbook& book() { return base.book(); }

    // Must stay declared before block: members are initialised in the order of declaration, and
    // the initialiser of block already calls base. Both are ready when the constructor's body
    // starts, while the products hold -1 until it assigns them.
    fixtures::BaseBuilder base;
    int block = base.kind("Обед", {"Первое", "Второе", "Третье"});
    int meat = -1;
    int potato = -1;
    int salt = -1;

  private:
    // The slot is the column of the dish on its section's sheet, so it must be the one given to
    // base.dish() just before.
    void texts(const std::string& section, int slot, const DishTexts& t)
    {
        spreadsheet::Sheet& sheet = base.menu_sheet("Обед", section);
        sheet.set_cell_text(slot, base::kSlotYieldRow, t.yield);
        sheet.set_cell_text(slot, base::kSlotCaloriesRow, t.calories);
        sheet.set_cell_text(slot, base::kSlotSectionRow, t.section);
        sheet.set_cell_text(slot, base::kSlotRecipeRow, t.recipe);
        sheet.set_cell_text(slot, base::kSlotProteinsRow, t.proteins);
        sheet.set_cell_text(slot, base::kSlotFatsRow, t.fats);
        sheet.set_cell_text(slot, base::kSlotCarbohydratesRow, t.carbohydrates);
    }
};

}  // namespace menu::documents::testing
