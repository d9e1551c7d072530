// Feeds arbitrary bytes to the readers of the previous version's text files and checks that the
// tables they fill keep their shape.
//
// Input: two bytes giving the product count for the dish file (little-endian, folded into
// -1 … 1001), then setting.ini, nakladnaya.ini and a price column separated by NUL bytes; the
// rest is the dish file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/base_tables.h"
#include "base/old_base_import.h"

namespace {

using namespace menu::base;

// Aborts rather than using assert, so the conditions still count in a build with NDEBUG and the
// fuzzer records the input as a crash.
void check(bool condition)
{
    if (!condition) std::abort();
}

// Cuts the text before the first NUL off the front of `rest` and drops the NUL itself. Without a
// NUL the whole remainder is the part and `rest` becomes empty, so later calls return empty parts.
std::string_view next_part(std::string_view& rest)
{
    const std::size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return part;
}

// Kind rows and section columns are packed: nothing follows an empty cell.
void check_packed_settings(const Sheet& settings, std::size_t kinds)
{
    check(settings.row_count() == kSettingsRows && settings.col_count() == kSettingsCols);
    for (int k = 0; k < kMaxKinds; ++k) {
        const int row = kFirstKindRow + k;
        const bool kind = k < static_cast<int>(kinds);
        // A name must be present exactly in the first `kinds` rows: a missing name and a surplus
        // one both fail here.
        check(settings.cell_text(0, row).empty() != kind);
        check(settings.cell_text(0, kFirstSignatureRow + k) == settings.cell_text(0, row));
        if (!kind) check(settings.row_is_empty(row) && settings.row_is_empty(kFirstSignatureRow + k));
        bool ended = false;
        for (int s = 1; s <= kMaxSections; ++s) {
            const bool empty = settings.cell_text(s, row).empty();
            // `ended` stays set after the first empty section cell, so a filled cell behind a gap
            // fails.
            check(!(ended && !empty));
            ended = ended || empty;
        }
        for (int c = kSignatureFields + 1; c < kSettingsCols; ++c)
            check(settings.cell_text(c, kFirstSignatureRow + k).empty());
    }
}

// `sheet_index` must name an existing sheet, since the pointer is dereferenced unchecked;
// `products` is the count already clamped to 0 … kMaxProducts.
void check_dishes(const Workbook& book, int sheet_index, int products)
{
    const Sheet& sheet = *book.sheets.sheet(sheet_index);
    check(sheet.row_count() == kMenuRows && sheet.col_count() == kMenuCols);
    bool ended = false;
    for (int i = 0; i < kMenuCols; ++i) {
        const std::string_view name = sheet.cell_text(i, kDishListRow);
        if (name.empty()) {
            ended = true;
            continue;
        }
        // The loop covers all kMenuCols columns, not just kMaxDishes, so a name written past the
        // dish limit is caught as well as one after a gap.
        check(!ended && i < kMaxDishes);
        check(find_dish_slot(book, sheet_index, name) != -1);
    }
    for (int r = kFirstProductRow + products; r < kMenuRows; ++r) check(sheet.row_is_empty(r));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    int dish_products = 0;
    if (rest.size() >= 2) {
        // The remainder runs from 0 to kMaxProducts + 2, so subtracting 1 reaches one step outside
        // the valid range at both ends: bytes 00 00 give -1, and EA 03 (1002) gives 1001.
        dish_products = (data[0] | data[1] << 8) % (kMaxProducts + 3) - 1;
        rest.remove_prefix(2);
    }
    const std::string_view setting_ini = next_part(rest);
    const std::string_view nakladnaya = next_part(rest);
    const std::string_view column = next_part(rest);
    const std::string_view dishes = rest;

    auto book = new_base_book();
    const OldSettings settings = read_old_settings(setting_ini, *book);
    check(settings.kinds.size() <= static_cast<std::size_t>(kMaxKinds));
    int previous_line = 0;
    for (const OldKind& kind : settings.kinds) {
        // `previous_line` starts at 0, so file numbers must be positive and strictly rising, which
        // also rules out duplicates.
        check(!kind.name.empty() && kind.file_number > previous_line);
        previous_line = kind.file_number;
    }
    check_packed_settings(*book->sheets.sheet(kSettingsSheet), settings.kinds.size());

    const int products = read_old_products(nakladnaya, *book);
    check(products >= 0 && products <= kMaxProducts);
    // The product count is kept as text in the first settings cell, and an empty list is stored as
    // 1, not 0.
    check(book->sheets.sheet(kSettingsSheet)->cell_text(0, 0) == std::to_string(products > 0 ? products : 1));

    const Sheet& requisition = *book->sheets.sheet(kRequisitionSheet);
    check(requisition.row_count() == kRequisitionRows);
    check(requisition.col_count() ==
          kRequisitionFixedCols + kBlockWidth * static_cast<int>(settings.kinds.size()));
    // Without kinds the requisition has only its fixed columns, so there is no price column to
    // read into.
    if (!settings.kinds.empty()) {
        read_old_product_column(column, *book, kFirstBlockCol + kBlockPrice, products);
        check(requisition.cell_text(kFirstBlockCol + kBlockPrice, 0).empty());
    }
    // Row 0 is the heading and products take rows 1 to `products`; all below must be untouched.
    for (int r = products + 1; r < kRequisitionRows; ++r) check(requisition.row_is_empty(r));

    // Taken before the append, the sheet count is the index the new sheet will get.
    const int sheet_index = book->sheets.count();
    append_sheet(*book, menu_sheet_title("Обед", "Первое"), kMenuRows, kMenuCols);
    int lines = 0;
    read_old_dishes(dishes, *book->sheets.sheet(sheet_index), dish_products, [&] { ++lines; });
    // The reader gets the raw count, but the checks expect it clamped: -1 counts as 0 and 1001 as
    // 1000.
    const int expected_products = dish_products < 0              ? 0
                                  : dish_products > kMaxProducts ? kMaxProducts
                                                                 : dish_products;
    // Bounds the callback calls by the product count, however long the dish text is.
    check(lines <= expected_products + 6);
    check_dishes(*book, sheet_index, expected_products);
    return 0;
}
