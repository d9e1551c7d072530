/*
 * Edits the products as rows that the requisition sheet and the live menu sheets share: a product
 * has the same position in each, and a change of name, place or number of products is made in all
 * of them. live_menu_sheets picks the menu sheets, and reorder_rows does the moving for both
 * swap_products and reorder_products. sorted_by_name changes nothing itself; it returns an order
 * that reorder_products can take. utf16_less, fed by Utf16Units, decides that order.
 */
#include "catalogue/products.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "base/base_tables.h"
#include "catalogue/dishes.h"
#include "catalogue/number_text.h"
#include "common/letter_case.h"
#include "common/utf8.h"

namespace menu::catalogue {

namespace {

using namespace menu::base;

// Gives the rows [first, first + count) of the sheet the order: row first + k takes the cells that
// row first + order[k] had. One pass collects the stored cells, so the sheet's size does not matter.
void reorder_rows(Sheet& sheet, int first, const std::vector<int>& order)
{
    // The places in order count from 0 at row first, not from the top of the sheet. They must form
    // a permutation: a place left out would lose its cells, since the rows are overwritten from
    // the copies.
    const int count = static_cast<int>(order.size());
    // The texts are copied out first: replacing a row lets go of the texts it held.
    std::vector<std::vector<std::pair<int, std::string>>> rows(order.size());
    sheet.for_each_stored_cell([&](int col, int row, std::string_view text) {
        if (row >= first && row < first + count)
            rows[static_cast<std::size_t>(row - first)].emplace_back(col, text);
    });
    std::vector<Sheet::RowCell> cells;
    for (int k = 0; k < count; ++k) {
        const auto from = static_cast<std::size_t>(order[static_cast<std::size_t>(k)]);
        // A row that keeps its place is not rewritten, so a swap of two distant products replaces
        // just two rows.
        if (from == static_cast<std::size_t>(k)) continue;
        cells.clear();
        for (const auto& [col, text] : rows[from]) cells.push_back({col, text});
        sheet.replace_row(first + k, cells);
    }
}

// The UTF-16 code units of a UTF-8 text, one at a time, read leniently: a byte that starts no
// sequence of the right shape counts as the code point of its own value.
class Utf16Units
{
  public:
    explicit Utf16Units(std::string_view text) : text_(text) {}

    // The text may be read to its end while the second half of a surrogate pair is still due, so
    // both are checked. 0 can mark "nothing due" because such a half is at least 0xDC00.
    bool done() const { return pending_ == 0 && pos_ >= text_.size(); }

    std::uint16_t next()
    {
        if (pending_ != 0) {
            const std::uint16_t unit = pending_;
            pending_ = 0;
            return unit;
        }
        const std::uint32_t cp = next_code_point();
        if (cp < 0x10000) return static_cast<std::uint16_t>(cp);
        // A code point beyond 0xFFFF becomes two units: for U+1F600 v is 0xF600, which gives
        // 0xD83D now and 0xDE00 on the next call.
        const std::uint32_t v = cp - 0x10000;
        pending_ = static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF));
        return static_cast<std::uint16_t>(0xD800 + (v >> 10));
    }

  private:
    std::uint32_t next_code_point()
    {
        const Utf8Sequence sequence = utf8_sequence_at(text_, pos_, Utf8Reading::lenient);
        pos_ += sequence.length;
        return sequence.code;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::uint16_t pending_ = 0;
};

}  // namespace

void write_product_rows(Workbook& book, int rows)
{
    // The base:: prefix tells the function that works on a sheet from this one of the same name.
    // Without a settings sheet nothing is written.
    if (Sheet* settings = book.sheets.sheet(kSettingsSheet)) base::write_product_rows(*settings, rows);
}

// The result holds positions in ascending order, so it is good only until sheets are added,
// removed or moved.
std::vector<int> live_menu_sheets(const Workbook& book)
{
    std::vector<int> sheets;
    for (int i = kFirstMenuSheet; i < book.sheets.count(); ++i)
        if (!is_deleted_title(book.sheets.sheet(i)->title)) sheets.push_back(i);
    return sheets;
}

std::vector<std::string> kind_names(const Workbook& book)
{
    const Sheet* settings = book.sheets.sheet(kSettingsSheet);
    return settings ? base::kind_names(*settings) : std::vector<std::string>{};
}

void write_product_name(Workbook& book, int p, std::string_view name)
{
    if (Sheet* requisition = book.sheets.sheet(kRequisitionSheet))
        requisition->set_cell_text(kProductNameCol, requisition_row(p), name);
    for (const int i : live_menu_sheets(book))
        book.sheets.sheet(i)->set_cell_text(kMenuNameCol, kFirstProductRow + p, name);
}

// The row goes from all these sheets in one call; were one left out, its later rows would stand
// beside the wrong products. The row count in the settings and the account numbers have their own
// functions, write_product_rows and number_accounts.
void delete_product(Workbook& book, int p)
{
    if (const Sheet* requisition = book.sheets.sheet(kRequisitionSheet))
        remove_row(book, kRequisitionSheet, requisition_row(p), requisition->row_count() - 1);
    for (const int i : live_menu_sheets(book))
        remove_row(book, i, menu_row(p), book.sheets.sheet(i)->row_count() - 1);
}

// swap_products and reorder_products move the account cell along with its row, so the numbers run
// out of order until they are written afresh here.
void number_accounts(Workbook& book, int product_count)
{
    Sheet* requisition = book.sheets.sheet(kRequisitionSheet);
    if (!requisition) return;
    for (int p = 0; p < product_count; ++p)
        requisition->set_cell_text(kAccountCol, requisition_row(p), std::to_string(p + 1));
}

void swap_products(Workbook& book, int n1, int n2)
{
    if (n1 == n2 || n1 < 0 || n2 < 0) return;
    const int low = std::min(n1, n2);
    const int high = std::max(n1, n2);
    // For products 5 and 2 the order starts as 2, 3, 4, 5, becomes 5, 3, 4, 2 and, counted from
    // low, 3, 1, 2, 0. The middle rows keep their places.
    std::vector<int> order(static_cast<std::size_t>(high - low + 1));
    std::iota(order.begin(), order.end(), low);
    std::swap(order.front(), order.back());
    for (int& position : order) position -= low;
    reorder_rows(*book.sheets.sheet(kRequisitionSheet), requisition_row(low), order);
    for (const int i : live_menu_sheets(book))
        reorder_rows(*book.sheets.sheet(i), kFirstProductRow + low, order);
}

void reorder_products(Workbook& book, const std::vector<int>& order)
{
    // The requisition sheet must exist. Rows beyond order.size() stay as they are.
    reorder_rows(*book.sheets.sheet(kRequisitionSheet), kFirstRequisitionRow, order);
    for (const int i : live_menu_sheets(book)) reorder_rows(*book.sheets.sheet(i), kFirstProductRow, order);
}

// Comparing UTF-8 bytes would differ beyond U+FFFF: U+1F600 starts with the unit 0xD83D and so
// comes before U+FF01, though its bytes are greater.
bool utf16_less(std::string_view a, std::string_view b)
{
    Utf16Units left(a);
    Utf16Units right(b);
    while (!left.done() && !right.done()) {
        const std::uint16_t x = left.next();
        const std::uint16_t y = right.next();
        if (x != y) return x < y;
    }
    // When one text begins the other, the shorter comes first. Equal texts give false, as
    // std::stable_sort requires of its comparison.
    return left.done() && !right.done();
}

std::vector<int> sorted_by_name(const std::vector<std::string>& names)
{
    std::vector<std::string> keys;
    keys.reserve(names.size());
    // The keys are made once, not at each comparison. «Сыр», «Масло», «масло» give the order 1, 2,
    // 0.
    for (const std::string& name : names) keys.push_back(lower_case(name));
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return utf16_less(keys[static_cast<std::size_t>(x)], keys[static_cast<std::size_t>(y)]);
    });
    return order;
}

std::vector<bool> used_products(const Workbook& book, int product_count, const Pump& pump)
{
    std::vector<bool> used(static_cast<std::size_t>(std::max(product_count, 0)), false);
    for (const int i : live_menu_sheets(book)) {
        book.sheets.sheet(i)->for_each_stored_cell([&](int col, int row, std::string_view text) {
            const int p = row - kFirstProductRow;
            if (p < 0 || p >= product_count || col < kFirstSlotCol || col > kLastSlotCol) return;
            // Norms stand in every second column from kFirstSlotCol on; the columns between them
            // are passed over. A text that is no number reads as 0 and does not mark the product.
            if ((col - kFirstSlotCol) % 2 == 0 && read_number(text) != 0)
                used[static_cast<std::size_t>(p)] = true;
        });
        // Runs between sheets, when no scan is under way. The list of sheets was taken before the
        // loop, so pump must not add or remove any.
        if (pump) pump();
    }
    return used;
}

}  // namespace menu::catalogue
