// Small bases built in code for the calculation and product tests: kinds with their blocks,
// sections with their menu sheets, products with prices, dishes with norms.
#pragma once

#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "base/base_tables.h"
#include "spreadsheet/workbook.h"

namespace menu::catalogue::testing {

using spreadsheet::TSheet;
using spreadsheet::TWorkbook;

class BaseBuilder
{
  public:
    BaseBuilder() : book_(base::new_base_book()) {}

    // Adds a kind with its block and the menu sheets of its sections; returns the block column.
    int kind(const std::string& name, const std::vector<std::string>& sections)
    {
        TSheet& settings = *book_->Sheets.Sheet(base::kSettingsSheet);
        const int k = kinds_++;
        settings.SetCellText(0, base::kFirstKindRow + k, name);
        settings.SetCellText(0, base::kFirstSignatureRow + k, name);
        base::XlCreateStolbcNakl(*book_, name);
        for (std::size_t s = 0; s < sections.size(); ++s) {
            settings.SetCellText(1 + static_cast<int>(s), base::kFirstKindRow + k, sections[s]);
            base::XlSheetCreate(*book_, base::menu_sheet_title(name, sections[s]), base::kMenuRows,
                                base::kMenuCols);
        }
        return base::XlPoiskNacen(*book_, name);
    }

    // Adds a product (name into the requisition sheet and every menu sheet); returns its position.
    int product(const std::string& name)
    {
        const int p = products_++;
        requisition().SetCellText(1, p + 1, name);
        for (int i = base::kFirstMenuSheet; i < book_->Sheets.Count(); ++i)
            book_->Sheets.Sheet(i)->SetCellText(base::kMenuNameCol, base::kFirstProductRow + p, name);
        book_->Sheets.Sheet(base::kSettingsSheet)->SetCellText(0, 0, std::to_string(std::max(products_, 1)));
        return p;
    }

    void price(int block, int p, const std::string& price, const std::string& markup = {})
    {
        requisition().SetCellText(block + base::kBlockPrice, p + 1, price);
        requisition().SetCellText(block + base::kBlockMarkup, p + 1, markup);
    }

    // Puts a dish into the slot: name, portions, chosen mark, and its norms by product position.
    void dish(const std::string& kind, const std::string& section, int slot, const std::string& name,
              const std::string& portions, bool chosen, const std::map<int, std::string>& norms)
    {
        TSheet& sheet = menu_sheet(kind, section);
        sheet.SetCellText(slot, base::kSlotChosenRow, chosen ? "1" : "0");
        sheet.SetCellText(slot, base::kSlotNameRow, name);
        sheet.SetCellText(slot, base::kSlotPortionsRow, portions);
        int position = 0;
        while (!sheet.CellText(position, base::kDishListRow).empty()) ++position;
        sheet.SetCellText(position, base::kDishListRow, name);
        for (const auto& [p, norm] : norms) sheet.SetCellText(slot, base::kFirstProductRow + p, norm);
    }

    TSheet& menu_sheet(const std::string& kind, const std::string& section)
    {
        return *book_->Sheets.Sheet(base::XlPoiskSheet(*book_, kind, section));
    }
    int sheet_index(const std::string& kind, const std::string& section) const
    {
        return base::XlPoiskSheet(*book_, kind, section);
    }
    TSheet& requisition() { return *book_->Sheets.Sheet(base::kRequisitionSheet); }
    TWorkbook& book() { return *book_; }
    int products() const { return products_; }
    std::unique_ptr<TWorkbook> take() { return std::move(book_); }

  private:
    std::unique_ptr<TWorkbook> book_;
    int kinds_ = 0;
    int products_ = 0;
};

// Every non-empty cell text of a sheet, as (col, row, text), in row-major order.
inline std::vector<std::tuple<int, int, std::string>> cell_texts(const TSheet& sheet)
{
    std::vector<std::tuple<int, int, std::string>> cells;
    sheet.ForEachStoredCell([&](int col, int row, const spreadsheet::TCell& cell) {
        if (!cell.Data.empty()) cells.emplace_back(col, row, cell.Data);
    });
    return cells;
}

// Copies the cell texts of every sheet (titles and counts included) into a new workbook.
inline std::unique_ptr<TWorkbook> copy_book(const TWorkbook& source)
{
    auto copy = std::make_unique<TWorkbook>();
    for (int i = 0; i < source.Sheets.Count(); ++i) copy->Sheets.Add().Assign(*source.Sheets.Sheet(i));
    return copy;
}

}  // namespace menu::catalogue::testing
