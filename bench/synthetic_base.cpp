/*
 * Fills a new workbook with made-up kinds, sections, products and dishes. The product rows come
 * first, because the menu sheets copy their names from the requisition; then each kind gets its
 * block of prices and its sheets, dish by dish. One generator, seeded from the parameters, runs
 * through it all, so equal parameters give equal texts, and an added or moved draw changes those
 * after it. The computed cells hold random figures that agree with the norms only after a
 * recomputation.
 */
#include "synthetic_base.h"

#include <random>
#include <string>

#include "base/base_tables.h"

namespace menu::bench {

namespace {

// Draws whole kopecks, both bounds included, and places the comma by hand: 2005 becomes "20,05",
// the zero being added for a remainder below 10. The bounds must not be negative.
std::string money(std::mt19937& random, int low, int high)
{
    std::uniform_int_distribution<int> kopecks(low * 100, high * 100);
    const int value = kopecks(random);
    std::string text = std::to_string(value / 100) + ",";
    const int rest = value % 100;
    text += (rest < 10 ? "0" : "") + std::to_string(rest);
    return text;
}

// Pads to three decimals, so 7 becomes "0,007". The upper bound has to stay below 1000, or the
// unsigned padding length would wrap round.
std::string norm(std::mt19937& random)
{
    std::uniform_int_distribution<int> grams(1, 350);
    const int value = grams(random);
    std::string digits = std::to_string(value);
    return "0," + std::string(3 - digits.size(), '0') + digits;
}

}  // namespace

std::unique_ptr<spreadsheet::Workbook> make_synthetic_base(const SyntheticBaseParams& params)
{
    using namespace menu::base;
    std::mt19937 random(params.seed);
    auto book = new_base_book();
    // These two references are used while sheets are appended further down, so appending must
    // leave existing sheets where they are.
    Sheet& settings = *book->sheets.sheet(kSettingsSheet);
    Sheet& requisition = *book->sheets.sheet(kRequisitionSheet);
    write_product_rows(settings, params.products);
    settings.set_cell_text(kUseServerCol, kFieldsRow, "0");
    settings.set_cell_text(kLogoInMenuCol, kFieldsRow, "0");

    for (int p = 0; p < params.products; ++p) {
        const int row = requisition_row(p);
        // Account numbers repeat every nine products: products 0 and 9 both get "105.1".
        requisition.set_cell_text(kAccountCol, row, "105." + std::to_string(p % 9 + 1));
        requisition.set_cell_text(kProductNameCol, row, "Продукт питания № " + std::to_string(p + 1));
        requisition.set_cell_text(kUnitCol, row, p % 3 == 0 ? "шт" : "кг");
        requisition.set_cell_text(kCardCol, row, std::to_string(p + 1));
    }

    std::uniform_real_distribution<double> share(0.0, 1.0);
    // With no products the upper bound would be -1, an invalid range; the norms loop then draws
    // nothing.
    std::uniform_int_distribution<int> product(0, std::max(params.products - 1, 0));
    for (int k = 0; k < params.kinds; ++k) {
        const std::string kind = "Вид меню " + std::to_string(k + 1);
        settings.set_cell_text(kKindNameCol, kFirstKindRow + k, kind);
        // The kind's name stands in both lists at the same offset k, tying its signatures to it.
        settings.set_cell_text(kKindNameCol, kFirstSignatureRow + k, kind);
        for (int f = 1; f <= kSignatureFields; ++f)
            settings.set_cell_text(kFirstSignatureCol + f - 1, kFirstSignatureRow + k,
                                   "Подпись " + std::to_string(f));
        add_kind_block(*book, kind);
        // The block can be looked up only once it has been added; the prices below are placed
        // relative to its column.
        const int block = find_kind_block(*book, kind);
        for (int p = 0; p < params.products; ++p) {
            requisition.set_cell_text(block + kBlockPrice, requisition_row(p), money(random, 20, 900));
            // Markups run through 0, 5, 10 and 15 percent, so product 6 gets 10.
            requisition.set_cell_text(block + kBlockMarkup, requisition_row(p), std::to_string(p % 4 * 5));
        }
        for (int s = 0; s < params.sections; ++s) {
            const std::string section = "Раздел " + std::to_string(s + 1);
            settings.set_cell_text(kFirstSectionCol + s, kFirstKindRow + k, section);
            Sheet& sheet = append_sheet(*book, menu_sheet_title(kind, section), kMenuRows, kMenuCols);
            for (int p = 0; p < params.products; ++p)
                sheet.set_cell_text(kMenuNameCol, menu_row(p),
                                    requisition.cell_text(kProductNameCol, requisition_row(p)));
            for (int i = 0; i < params.dishes; ++i) {
                // Each dish takes two columns, norms in the first and quantities in the second, so
                // dish 199 starts 398 columns after dish 0.
                const int d = kFirstSlotCol + 2 * i;
                const std::string name = "Блюдо " + std::to_string(i + 1) + " (" + section + ")";
                // A share of 0 chooses no dish, and 0.3 about three in ten.
                sheet.set_cell_text(d, kSlotChosenRow, share(random) < params.chosen_share ? "1" : "0");
                sheet.set_cell_text(d, kSlotNameRow, name);
                sheet.set_cell_text(d, kSlotCaloriesRow, std::to_string(100 + i % 300));
                sheet.set_cell_text(d, kSlotPortionsRow, std::to_string(20 + i % 80));
                sheet.set_cell_text(d, kSlotYieldRow, std::to_string(150 + i % 100));
                sheet.set_cell_text(d, kSlotSectionRow, section);
                sheet.set_cell_text(d, kSlotRecipeRow, std::to_string(i % 500 + 1));
                sheet.set_cell_text(d, kSlotProteinsRow, "12,5");
                sheet.set_cell_text(d, kSlotFatsRow, "8,25");
                sheet.set_cell_text(d, kSlotCarbohydratesRow, "40,1");
                // The list of names uses one column per dish, hence i and not d.
                sheet.set_cell_text(i, kDishListRow, name);
                // Norms, with the computed quantities for all portions beside them, as a
                // recomputed base holds them.
                for (int n = 0; n < params.norms && params.products > 0; ++n) {
                    // The same product can be drawn twice for a dish. The later norm then replaces
                    // the earlier one, so a dish holds at most params.norms products.
                    const int row = menu_row(product(random));
                    sheet.set_cell_text(d, row, norm(random));
                    sheet.set_cell_text(d + kSlotQuantityOffset, row, money(random, 1, 30));
                    // These three columns belong to the product's row, not to the dish, so a later
                    // dish with the same product overwrites them.
                    sheet.set_cell_text(kMenuPriceCol, row, money(random, 20, 900));
                    sheet.set_cell_text(kMenuQuantityCol, row, money(random, 1, 90));
                    sheet.set_cell_text(kMenuSumCol, row, money(random, 100, 9000));
                }
                sheet.set_cell_text(d, kSlotPriceRow, money(random, 10, 150));
            }
        }
    }
    return book;
}

}  // namespace menu::bench
