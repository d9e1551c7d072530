// The tables of the base: where every datum sits in the workbook, and the primitives that
// find and reshape the tables. Meaning is fixed by position; this header is the one place
// that names the positions.
//
//   sheet 0  "Настройки"             settings, menu kinds and sections, signatures
//   sheet 1  "Требование-накладная"  products and, per menu kind, a block of five columns
//   sheet 2… "(" kind ")" section   the dishes of one section of one kind
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/workbook.h"

namespace menu::base {

using spreadsheet::TSheet;
using spreadsheet::TWorkbook;

inline constexpr int kSettingsSheet = 0;
inline constexpr int kRequisitionSheet = 1;
inline constexpr int kFirstMenuSheet = 2;

inline constexpr std::string_view kSettingsTitle = "Настройки";
inline constexpr std::string_view kRequisitionTitle = "Требование-накладная";
// A menu sheet of a deleted kind or section keeps its cells until the next save under this prefix.
inline constexpr std::string_view kDeletedPrefix = "del";

inline constexpr int kMaxKinds = 20;
inline constexpr int kMaxSections = 20;
inline constexpr int kMaxProducts = 1000;
inline constexpr int kMaxDishes = 200;
inline constexpr int kSignatureFields = 14;

// Settings sheet.
inline constexpr int kSettingsRows = 42;
inline constexpr int kSettingsCols = 21;
inline constexpr int kFirstKindRow = 2;        // (0, k+2) kind name, (1…20, k+2) its sections
inline constexpr int kFirstSignatureRow = 22;  // (0, k+22) kind name, (1…14, k+22) its signatures

// Requisition sheet.
inline constexpr int kRequisitionRows = kMaxProducts + 2;
inline constexpr int kRequisitionFixedCols = 4;
inline constexpr int kBlockWidth = 5;
inline constexpr int kFirstBlockCol = 4;
// Offsets inside a kind's block.
inline constexpr int kBlockRequested = 0;
inline constexpr int kBlockIssued = 1;
inline constexpr int kBlockPrice = 2;
inline constexpr int kBlockSum = 3;
inline constexpr int kBlockMarkup = 4;

// Menu sheets.
inline constexpr int kMenuRows = 1013;
inline constexpr int kMenuCols = 405;
inline constexpr int kFirstSlotCol = 5;
inline constexpr int kLastSlotCol = kFirstSlotCol + 2 * (kMaxDishes - 1);  // 403
inline constexpr int kDishListRow = 11;
inline constexpr int kFirstProductRow = 12;

// Header rows of a dish slot (column d).
inline constexpr int kSlotChosenRow = 0;
inline constexpr int kSlotPriceRow = 1;
inline constexpr int kSlotNameRow = 2;
inline constexpr int kSlotCaloriesRow = 3;
inline constexpr int kSlotPortionsRow = 4;
inline constexpr int kSlotYieldRow = 5;
inline constexpr int kSlotSectionRow = 6;
inline constexpr int kSlotRecipeRow = 7;
inline constexpr int kSlotProteinsRow = 8;
inline constexpr int kSlotFatsRow = 9;
inline constexpr int kSlotCarbohydratesRow = 10;

// Product columns of a menu sheet.
inline constexpr int kMenuPositionCol = 0;
inline constexpr int kMenuNameCol = 1;
inline constexpr int kMenuPriceCol = 2;
inline constexpr int kMenuQuantityCol = 3;
inline constexpr int kMenuSumCol = 4;

// A new base workbook holding only the two tables that always exist: the settings sheet (with
// "1" in (0,0)) and the requisition sheet.
std::unique_ptr<TWorkbook> new_base_book();

// The documents of a kind's output folder that belong to no section. A section's own document is
// named after the section, so a section of one of these names would overwrite that document or
// be overwritten by it.
inline constexpr std::string_view kMenuDocumentName = "Меню";
inline constexpr std::string_view kRequisitionDocumentName = "Требование-накладная";
// Why a section may not bear this name; empty when it may.
std::string reserved_section_refusal(std::string_view section);

// "(" + kind + ")" + section.
std::string menu_sheet_title(std::string_view kind, std::string_view section);
bool is_deleted_title(std::string_view title);

// A menu kind and one of its sections: the pair a menu table belongs to.
struct KindSection
{
    std::string kind;
    std::string section;
    bool operator==(const KindSection&) const = default;
};
// Every pair of the settings sheet, kind by kind, each kind's sections in order.
std::vector<KindSection> kind_sections(const TSheet& settings);
// A pair of `pairs`, other than `pair` itself, whose table would carry the same title: kind "A"
// with section "B)C" and kind "A)B" with section "C" both make "(A)B)C". Two such pairs would
// share one table, and one of them lose its dishes. nullopt when there is none.
std::optional<KindSection> same_title(const std::vector<KindSection>& pairs, const KindSection& pair);
// Says that the two pairs would share one table, naming both and the title.
std::string same_title_message(const KindSection& pair, const KindSection& other);
// Puts "del" in front of the title, so every search by title misses the sheet from now on.
void mark_deleted(TSheet& sheet);

// Appends one sheet at the end with the title and the counts (rows first, then columns).
TSheet& XlSheetCreate(TWorkbook& book, std::string_view name, int Rcol, int CCol);

// Index of the last menu sheet titled "(" + razdel + ")" + podrazdel, or -1.
int XlPoiskSheet(const TWorkbook& book, std::string_view razdel, std::string_view podrazdel);
// Block column of the kind in the requisition sheet (the last match in row 0), or -1.
int XlPoiskNacen(const TWorkbook& book, std::string_view razdel);
// Slot column of the dish in sheet num_sh, or -1. An empty name finds the first free slot.
int XlPoiskNumBlud(const TWorkbook& book, int num_sh, std::string_view name_blud);

// Adds a kind's block of five columns at the right end of the requisition sheet.
void XlCreateStolbcNakl(TWorkbook& book, std::string_view razdel);
// Removes row nach_diapazon within [nach_diapazon, kon_diapazon] of sheet num_sh: the rows
// below it move up by one and row kon_diapazon is emptied.
void XlDeleteRowBase(TWorkbook& book, int num_sh, int nach_diapazon, int kon_diapazon);
// Removes the five columns of the block at num_stolb from the requisition sheet.
void XlDeleteColBase_Treb(TWorkbook& book, int num_stolb);
// Removes the dish slot at num_stolb from menu sheet num_sheet. Row 11, the display order of
// the dishes, is kept by the dish commands and left alone here.
void XlDeleteColBase_Sheet(TWorkbook& book, int num_sheet, int num_stolb);

}  // namespace menu::base
