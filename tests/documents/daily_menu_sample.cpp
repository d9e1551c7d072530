// Writes the documents of a day of 60 chosen dishes in two sections (and a third with nothing
// chosen) into the data folder named on the command line, so that an independent reader can
// check the daily-menu spreadsheet (daily_menu_openpyxl_check.py).
#include <exception>
#include <iostream>
#include <string>

#include "base/base_tables.h"
#include "base_builder.h"
#include "catalogue/calculation.h"
#include "documents/day_documents.h"

// Sets up one kind with three sections in memory, gives the first two 30 dishes each, runs the
// calculation, and only then builds the day's documents and writes them under the folder given as
// the argument. The path that the write returns goes to standard output. The exit code is 2 for a
// wrong number of arguments and 1 for an exception, whose text goes to standard error.
int main(int argc, char** argv)
{
    using namespace menu;
    if (argc != 2) {
        std::cerr << "usage: daily_menu_sample DATA_FOLDER\n";
        return 2;
    }
    try {
        fixtures::BaseBuilder base;
        const int block = base.kind("Обед", {"Завтрак", "Обед", "Полдник"});
        const int bread = base.product("Хлеб");
        base.price(block, bread, "40");
        for (const char* section : {"Завтрак", "Обед"}) {
            for (int i = 0; i < 30; ++i) {
                // Slots lie two columns apart, so i = 29 lands 58 columns past the first slot.
                const int slot = base::kFirstSlotCol + 2 * i;
                const std::string name = std::string(section) + " блюдо " + std::to_string(i + 1);
                // The norm has three decimals for every i, as 10 + i stays within 10 to 39:
                // "0,010" for the first dish, "0,039" for the last.
                base.dish("Обед", section, slot, name, "10", true, {{bread, "0,0" + std::to_string(10 + i)}});
                spreadsheet::Sheet& sheet = base.menu_sheet("Обед", section);
                sheet.set_cell_text(slot, base::kSlotYieldRow, std::to_string(100 + i));
                sheet.set_cell_text(slot, base::kSlotCaloriesRow, "150,5");
                sheet.set_cell_text(slot, base::kSlotSectionRow, "гор.блюдо");
                sheet.set_cell_text(slot, base::kSlotRecipeRow, "54-" + std::to_string(i + 1));
                sheet.set_cell_text(slot, base::kSlotProteinsRow, "5,5");
                sheet.set_cell_text(slot, base::kSlotFatsRow, "6");
                sheet.set_cell_text(slot, base::kSlotCarbohydratesRow, "20,25");
            }
        }
        // The false leaves this dish unchosen, so the third section holds a dish but none for the
        // day.
        base.dish("Обед", "Полдник", base::kFirstSlotCol, "Кефир", "10", false, {{bread, "0,01"}});
        catalogue::kind_figures(base.book(), "Обед");

        const documents::DayKind day{"01.09.2026", "Обед", block, base.products()};
        const documents::DocumentSettings settings{"МБОУ «СОШ № 5» & филиал", "0504202", "0330501", "123",
                                                   false};
        const auto built = documents::build_day_documents(base.book(), day, settings);
        std::cout << documents::write_day_documents(argv[1], day, built).string() << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
