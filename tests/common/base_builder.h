// Small bases built in code for the tests of every layer: kinds with their blocks and signatures,
// sections with their menu sheets, products with prices and codes, dishes with norms, the fields
// of the settings; written where the editor looks for them, the general base or a day's. Every
// position comes from base_tables.h.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/secret_box.h"
#include "spreadsheet/workbook.h"

namespace menu::fixtures {

using spreadsheet::Sheet;
using spreadsheet::Workbook;

// A dish as a test lists it: its norms by product position.
struct Dish
{
    std::string name;
    std::string portions;
    std::vector<std::string> norms;  // by product position
    bool chosen = false;
    std::string yield = "250";
};

// A product as a test lists it: its price and markup in one kind.
struct Product
{
    std::string name;
    std::string price;
    std::string markup;
};

class BaseBuilder
{
  public:
    BaseBuilder() : book_(base::new_base_book()) {}

    // Adds a kind (its name in the kinds and the signatures) with its block and the menu sheets
    // of its sections; returns the block column.
    int kind(const std::string& name, const std::vector<std::string>& sections)
    {
        const int k = static_cast<int>(kinds_.size());
        kinds_.push_back(name);
        settings().set_cell_text(base::kKindNameCol, base::kFirstKindRow + k, name);
        settings().set_cell_text(base::kKindNameCol, base::kFirstSignatureRow + k, name);
        base::add_kind_block(*book_, name);
        for (std::size_t s = 0; s < sections.size(); ++s) {
            settings().set_cell_text(base::kFirstSectionCol + static_cast<int>(s), base::kFirstKindRow + k,
                                     sections[s]);
            base::append_sheet(*book_, base::menu_sheet_title(name, sections[s]), base::kMenuRows,
                               base::kMenuCols);
        }
        return base::find_kind_block(*book_, name);
    }

    // Signature field n (1…14) of a kind added before.
    void signature(const std::string& kind, int n, const std::string& text)
    {
        const auto k = std::find(kinds_.begin(), kinds_.end(), kind) - kinds_.begin();
        settings().set_cell_text(base::kFirstSignatureCol + n - 1,
                                 base::kFirstSignatureRow + static_cast<int>(k), text);
    }

    // A field of the settings' row of fields, by its column (base::kOkpoCol, base::kUseServerCol, …).
    void field(int col, const std::string& text) { settings().set_cell_text(col, base::kFieldsRow, text); }

    // Adds a product (name into the requisition sheet and every menu sheet there is by now, and
    // the count of products); returns its position.
    int product(const std::string& name)
    {
        const int p = products_++;
        requisition().set_cell_text(base::kProductNameCol, base::requisition_row(p), name);
        for (int i = base::kFirstMenuSheet; i < book_->sheets.count(); ++i)
            book_->sheets.sheet(i)->set_cell_text(base::kMenuNameCol, base::menu_row(p), name);
        base::write_product_rows(settings(), products_);
        return p;
    }

    // Adds the product with its price and markup in the kind's block; returns its position.
    int product(const Product& product, int block)
    {
        const int p = this->product(product.name);
        price(block, p, product.price, product.markup);
        return p;
    }

    // A name in the product column of the requisition sheet alone: no menu sheet and no count
    // learn of it, so a test can mark a base and tell it from another by that cell.
    void requisition_name(int p, const std::string& name)
    {
        requisition().set_cell_text(base::kProductNameCol, base::requisition_row(p), name);
    }

    void price(int block, int p, const std::string& price, const std::string& markup = {})
    {
        requisition().set_cell_text(block + base::kBlockPrice, base::requisition_row(p), price);
        requisition().set_cell_text(block + base::kBlockMarkup, base::requisition_row(p), markup);
    }

    // The account, unit and card number of a product in the requisition sheet.
    void codes(int p, const std::string& account, const std::string& unit, const std::string& card)
    {
        requisition().set_cell_text(base::kAccountCol, base::requisition_row(p), account);
        requisition().set_cell_text(base::kUnitCol, base::requisition_row(p), unit);
        requisition().set_cell_text(base::kCardCol, base::requisition_row(p), card);
    }

    // Puts a dish into the slot: name, portions, chosen mark, and its norms by product position;
    // its name goes to the next free place of the section's list.
    void dish(const std::string& kind, const std::string& section, int slot, const std::string& name,
              const std::string& portions, bool chosen, const std::map<int, std::string>& norms)
    {
        Sheet& sheet = menu_sheet(kind, section);
        sheet.set_cell_text(slot, base::kSlotChosenRow, chosen ? "1" : "0");
        sheet.set_cell_text(slot, base::kSlotNameRow, name);
        sheet.set_cell_text(slot, base::kSlotPortionsRow, portions);
        int position = 0;
        while (!sheet.cell_text(position, base::kDishListRow).empty()) ++position;
        sheet.set_cell_text(position, base::kDishListRow, name);
        for (const auto& [p, norm] : norms) sheet.set_cell_text(slot, base::menu_row(p), norm);
    }

    // Puts the dish, with its yield, into the section's next free slot (5, 7, …); returns the slot.
    int dish(const std::string& kind, const std::string& section, const Dish& dish)
    {
        Sheet& sheet = menu_sheet(kind, section);
        int slot = base::kFirstSlotCol;
        while (!sheet.cell_text(slot, base::kSlotNameRow).empty()) slot += 2;
        std::map<int, std::string> norms;
        for (std::size_t p = 0; p < dish.norms.size(); ++p) norms[static_cast<int>(p)] = dish.norms[p];
        this->dish(kind, section, slot, dish.name, dish.portions, dish.chosen, norms);
        sheet.set_cell_text(slot, base::kSlotYieldRow, dish.yield);
        return slot;
    }

    // Writes the base to base/<day>/data.mnx of the data folder (base/data.mnx without a day),
    // the password sealed with the key file.
    void save(const std::filesystem::path& data_folder, const std::filesystem::path& key_file,
              const std::string& day = {}) const
    {
        base::SecretBox secrets(key_file);
        std::filesystem::create_directories(base::base_folder(data_folder, day));
        base::save_base(*book_, base::base_file(data_folder, day), secrets);
    }

    Sheet& menu_sheet(const std::string& kind, const std::string& section)
    {
        return *book_->sheets.sheet(base::find_menu_sheet(*book_, kind, section));
    }
    int sheet_index(const std::string& kind, const std::string& section) const
    {
        return base::find_menu_sheet(*book_, kind, section);
    }
    Sheet& settings() { return *book_->sheets.sheet(base::kSettingsSheet); }
    Sheet& requisition() { return *book_->sheets.sheet(base::kRequisitionSheet); }
    Workbook& book() { return *book_; }
    int products() const { return products_; }
    std::unique_ptr<Workbook> take() { return std::move(book_); }

  private:
    std::unique_ptr<Workbook> book_;
    std::vector<std::string> kinds_;
    int products_ = 0;
};

// Every non-empty cell text of a sheet, as (col, row, text), in row-major order.
inline std::vector<std::tuple<int, int, std::string>> cell_texts(const Sheet& sheet)
{
    std::vector<std::tuple<int, int, std::string>> cells;
    sheet.for_each_stored_cell(
        [&](int col, int row, std::string_view text) { cells.emplace_back(col, row, text); });
    return cells;
}

// Every stored cell of the workbook, as (sheet, col, row, text), to tell that a command changed
// nothing.
using Cells = std::vector<std::tuple<int, int, int, std::string>>;
inline Cells cells_of(const Workbook& book)
{
    Cells cells;
    for (int s = 0; s < book.sheets.count(); ++s)
        book.sheets.sheet(s)->for_each_stored_cell(
            [&](int col, int row, std::string_view text) { cells.emplace_back(s, col, row, text); });
    return cells;
}

// Every table of the workbook, its title and its stored text, to tell whether a command changed
// anything.
inline std::vector<std::string> tables_of(const Workbook& book)
{
    std::vector<std::string> tables;
    for (int i = 0; i < book.sheets.count(); ++i) {
        const Sheet& sheet = *book.sheets.sheet(i);
        tables.push_back(sheet.title + "\n" + base::sheet_text(sheet));
    }
    return tables;
}

}  // namespace menu::fixtures
