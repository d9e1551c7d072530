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

using spreadsheet::Sheet;
using spreadsheet::Workbook;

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

// A flag of the base (a chosen dish, the server used, the logo in the menu): "1" or "0".
inline constexpr std::string_view kFlagOn = "1";
inline constexpr std::string_view kFlagOff = "0";
constexpr std::string_view flag_text(bool on)
{
    return on ? kFlagOn : kFlagOff;
}
constexpr bool is_flag_on(std::string_view text)
{
    return text == kFlagOn;
}

// Settings sheet.
inline constexpr int kSettingsRows = 42;
inline constexpr int kSettingsCols = 21;
// Row 0: the number of product rows, the colour scheme ("1", "2" or "3" for the colours of its own)
// and the seven colours of the scheme of its own.
inline constexpr int kProductCountCol = 0;
inline constexpr int kProductCountRow = 0;
inline constexpr int kSchemeCol = 1;
inline constexpr int kSchemeRow = 0;
inline constexpr int kFirstColourCol = 2;  // (2,0)…(8,0)
inline constexpr int kColours = 7;         // the colours of a scheme of the canteen's own
inline constexpr int kColourRow = 0;

// The colour scheme as row 0 stores it, by its digit.
enum class ColourScheme
{
    blue = 1,
    grey = 2,
    custom = 3,  // the seven colours of its own
};
std::string_view scheme_text(ColourScheme scheme);  // "1", "2", "3"
// The scheme a stored text names; anything but "2" and "3" is the blue one.
ColourScheme read_scheme(std::string_view text);
// Row 1: the organisation's codes, the server and whether the menu carries the logo.
inline constexpr int kFieldsRow = 1;
inline constexpr int kOkudRequisitionCol = 0;
inline constexpr int kOkudCardCol = 1;
inline constexpr int kOkpoCol = 2;
inline constexpr int kUseServerCol = 3;  // "1" or "0"
inline constexpr int kAddressCol = 4;
inline constexpr int kPortCol = 5;
inline constexpr int kLoginCol = 6;
inline constexpr int kPasswordCol = 7;    // sealed in the stored file, in clear in the workbook
inline constexpr int kLogoInMenuCol = 8;  // "1" or "0"
// Rows of the kinds and of their signatures: the kind's name in column 0, then its sections
// (1…20) or its signature fields (1…14).
inline constexpr int kFirstKindRow = 2;        // (0, k+2) kind name, (1…20, k+2) its sections
inline constexpr int kFirstSignatureRow = 22;  // (0, k+22) kind name, (1…14, k+22) its signatures
inline constexpr int kKindNameCol = 0;
inline constexpr int kFirstSectionCol = 1;    // section s (0-based) in column s+1
inline constexpr int kFirstSignatureCol = 1;  // signature field n (1…14) in column n
// The signature fields of a kind by their number n, in the order of the row: the captions the
// settings page shows them by are those of the old form.
enum class Signature
{
    receiving_unit = 1,   // Структурное подразделение (получатель)
    sending_unit,         // Структурное подразделение (отправитель)
    activity,             // Вид деятельности
    head_position,        // Должность руководителя
    head_name,            // Руководитель (ФИО)
    requested_by,         // Затребовал (ФИО)
    allowed_by,           // Разрешил (ФИО)
    issued_position,      // Отпустил (должность)
    issued_name,          // Отпустил (ФИО)
    received_position,    // Получил (должность)
    received_name,        // Получил (ФИО)
    calculator_name,      // Калькулятор (ФИО)
    medical_worker_name,  // Медицинский работник (ФИО)
    menu_title,           // Название в меню
};
static_assert(static_cast<int>(Signature::menu_title) == kSignatureFields);
// The position of the field among a kind's signatures, from 0.
constexpr std::size_t signature_index(Signature field)
{
    return static_cast<std::size_t>(field) - 1;
}

// Requisition sheet: row 0 names the kinds over their blocks; product p is row p+1.
inline constexpr int kRequisitionRows = kMaxProducts + 2;
inline constexpr int kAccountCol = 0;
inline constexpr int kProductNameCol = 1;
inline constexpr int kUnitCol = 2;
inline constexpr int kCardCol = 3;
inline constexpr int kBlockTitleRow = 0;
inline constexpr int kFirstRequisitionRow = 1;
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
// Slot d holds a dish's header and its norms by product; column d+1 the quantities of its portions.
inline constexpr int kSlotQuantityOffset = 1;
inline constexpr int kDishListRow = 11;
inline constexpr int kFirstProductRow = 12;

// Header rows of a dish slot (column d).
inline constexpr int kSlotChosenRow = 0;  // a flag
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

// The row of product p in the requisition sheet and in a menu sheet.
constexpr int requisition_row(int p)
{
    return kFirstRequisitionRow + p;
}
constexpr int menu_row(int p)
{
    return kFirstProductRow + p;
}

// The number of product rows, settings (0,0): at least 1, as every page reads it.
int product_rows(const Sheet& settings);
// Stores the number of product rows (at least 1) into settings (0,0).
void write_product_rows(Sheet& settings, int rows);
// The names of the menu kinds, settings rows 2–21 from the top, empty rows left out.
std::vector<std::string> kind_names(const Sheet& settings);
// The sections of the kind in settings row k+2, in order, empty cells left out.
std::vector<std::string> section_names(const Sheet& settings, int k);

// A new base workbook holding only the two tables that always exist: the settings sheet (with
// "1" in (0,0)) and the requisition sheet.
std::unique_ptr<Workbook> new_base_book();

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
std::vector<KindSection> kind_sections(const Sheet& settings);
// A pair of `pairs`, other than `pair` itself, whose table would carry the same title: kind "A"
// with section "B)C" and kind "A)B" with section "C" both make "(A)B)C". Two such pairs would
// share one table, and one of them lose its dishes. nullopt when there is none.
std::optional<KindSection> same_title(const std::vector<KindSection>& pairs, const KindSection& pair);
// Says that the two pairs would share one table, naming both and the title.
std::string same_title_message(const KindSection& pair, const KindSection& other);
// Puts "del" in front of the title, so every search by title misses the sheet from now on.
void mark_deleted(Sheet& sheet);

// Appends one sheet at the end with the title and the counts (rows first, then columns).
Sheet& append_sheet(Workbook& book, std::string_view name, int rows, int cols);

// Index of the last menu sheet titled "(" + kind + ")" + section, or -1.
int find_menu_sheet(const Workbook& book, std::string_view kind, std::string_view section);
// Block column of the kind in the requisition sheet (the last match in row 0), or -1.
int find_kind_block(const Workbook& book, std::string_view kind);
// Slot column of the dish in sheet sheet_index, or -1. An empty name finds the first free slot.
int find_dish_slot(const Workbook& book, int sheet_index, std::string_view dish);

// Adds a kind's block of five columns at the right end of the requisition sheet.
void add_kind_block(Workbook& book, std::string_view kind);
// Removes row first within [first, last] of sheet sheet_index: the rows
// below it move up by one and row last is emptied.
void remove_row(Workbook& book, int sheet_index, int first, int last);
// Removes the five columns of the block at block_column from the requisition sheet.
void remove_kind_block(Workbook& book, int block_column);
// Removes the dish slot at slot_column from menu sheet menu_sheet_index. Row 11, the display order of
// the dishes, is kept by the dish commands and left alone here.
void remove_dish_slot(Workbook& book, int menu_sheet_index, int slot_column);

}  // namespace menu::base
