// The requisition sub-page ("Требование-накладная"): the products with their accounts, units,
// card numbers, and the chosen kind's prices and mark-ups, the quantities and sums of the
// requisition, the product entry and the commands of the grid's context menu. Each command is what
// one control of the page does; the page follows the document's events and tells its own parts'
// views what changed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/document/menu_document.h"
#include "app/page_part.h"
#include "app/page_state.h"
#include "catalogue/calculation.h"

namespace menu::app {

class Workplace;

// Columns of the requisition grid.
inline constexpr int kReqAccount = 0;  // "счет, субсчет", requisition column 0
inline constexpr int kReqName = 1;  // "наименование", column 1; changed by the rename command only
inline constexpr int kReqUnit = 2;       // unit of measure, column 2
inline constexpr int kReqRequested = 3;  // quantity requested, block column b (computed)
inline constexpr int kReqIssued = 4;     // quantity issued, b+1 (computed)
inline constexpr int kReqPrice = 5;      // price for the chosen kind, b+2
inline constexpr int kReqSum = 6;        // sum, b+3 (computed)
inline constexpr int kReqCard = 7;       // number on the warehouse card, column 3
inline constexpr int kReqMarkup = 8;     // mark-up in percent for the chosen kind, b+4
inline constexpr int kReqPosition =
    9;  // hidden: the row's position, written by sorting and the unused-products check
inline constexpr int kReqCols = 10;

// The two-line header above the grid, upper and lower line per column (column 9 has none).
inline constexpr std::array<std::array<std::string_view, 2>, 9> kRequisitionHeader = {{
    {"Корреспонди рующий счет", "счет, субсчет    1"},
    {"Материальные ценности", "наименование\r\n2"},
    {"Единицы измерения", "наименование 3"},
    {"Количество", "затребовано\r\n4"},
    {"Количество", "отпущено\r\n5"},
    {"Цена", "руб, коп\r\n6"},
    {"Сумма", "руб, коп\r\n7"},
    {"", "Порядковый\r\nномер по\r\nскладской\r\nкарточке\r\n8"},
    {"", "Наценка\r\n%\r\n\r\n\r\n9"},
}};

// Columns of the grid of «Неиспользуемые продукты».
inline constexpr int kUnusedAccount = 0;
inline constexpr int kUnusedName = 1;
inline constexpr int kUnusedUnit = 2;
inline constexpr int kUnusedPrice = 3;
inline constexpr int kUnusedPosition = 4;  // hidden
inline constexpr int kUnusedCols = 5;

// The window "Неиспользуемые продукты": the products that no dish uses, offered for deletion.
// While it is shown the main window stays busy.
struct UnusedProductsState
{
    bool visible = false;
    TextGrid grid;
};

struct RequisitionState
{
    TextGrid grid;      // one row per product, one empty row when there is none
    std::string count;  // "Всего наименований:"
    std::string total;  // "Итого:"
    // Under the totals of a day: «На одного: 118,40 руб. при норме 120,00 руб.» for the chosen
    // kind, «нет питающихся», or empty without eaters or a budget; over_budget draws it in red.
    std::string per_child;
    bool over_budget = false;
    std::string product_entry;  // "Материальная ценность"
    int pointer_row = -1;       // the grid row under the pointer, -1 when none
    int selected_col = kReqAccount;
    int selected_row = 0;
    bool sort_start = false;  // set while the products are being sorted
    UnusedProductsState unused;
};

// How cell_look draws a cell.
struct RequisitionCellLook
{
    bool framed = false;  // shaded in frame_colour: not editable, or the empty row of an empty list
    bool left = false;    // account and name: left-aligned with a small indent; the others centred
    bool operator==(const RequisitionCellLook&) const = default;
};

// The group of the daily set and the cold-processing waste of the product in the selected row,
// as the fields under the grid show them.
struct ProductFoodTexts
{
    std::string product;
    std::string group;  // empty: none
    std::string waste;  // per cent
    bool operator==(const ProductFoodTexts&) const = default;
};

class RequisitionPage final : private DocumentObserver
{
  public:
    // The parts of the page the window's views follow.
    struct Parts
    {
        PagePart requisition_grid{
            "requisition_grid"};  // state().grid (current cell: selected_col, selected_row)
        // count, total, product entry; the focus of the entry and the cook beside the grid
        PagePart requisition_labels{"requisition_labels"};
        PagePart unused_products{
            "unused_products"};  // state().unused: its grid, and the window shown or hidden
    };
    const Parts& parts() const { return parts_; }

    // Keys the grid tells apart.
    enum class Key
    {
        other,
        enter,
        del
    };

    explicit RequisitionPage(Workplace& work);
    ~RequisitionPage() override;
    RequisitionPage(const RequisitionPage&) = delete;
    RequisitionPage& operator=(const RequisitionPage&) = delete;

    RequisitionState& state() { return state_; }
    const RequisitionState& state() const { return state_; }

    // Empties the page (a base is loading): one empty grid row.
    void reset();

    // The group and waste of the product in the selected row, kept in the data folder beside
    // the base (the group its name tells until one is set); nothing for a row without a product.
    std::optional<ProductFoodTexts> selected_product_food() const;
    // Sets them for that product. Throws menu::Error, changing nothing, for a group that is not
    // one of the daily set's, a waste outside 0–99 %, or a file that cannot be written.
    void set_selected_product_food(std::string_view group, std::string_view waste);
    // For every row of the grid: whether it holds a product that belongs to no group.
    std::vector<bool> rows_without_group() const;
    // The grid gets one row per product (a base was loaded).
    void set_rows(int rows);
    // Refreshes the page from the base (refresh_sub_page): the kind's figures made anew
    // (catalogue::kind_figures), the grid filled; returns the figures.
    catalogue::KindFigures refresh();
    // Shows the base as it stands, its figures made already (a change taken back): the grid
    // filled, the requisition's quantities, sums and total read from the kind's sheets.
    void show_stored();

    // --- commands -----------------------------------------------------------------------------
    // What is typed into "Материальная ценность".
    void type_product_entry(std::string text);
    void add_product();  // "Добавить продукт": adds the product named in the entry
    void
    rename_product_under_pointer();  // "Переименовать": opens the rename dialog for the row under the pointer
    // The rename dialog's "Переименовать" in its product mode: renames product `row` everywhere
    // and closes the dialog. An empty name shows "Имя не может быть пустым"; a name with "(" or ")"
    // is refused silently; the dialog then stays open. True when the product was renamed.
    bool rename_product(int row, std::string_view name);
    void delete_product_under_pointer();  // "Удалить продукт": deletes the product under the pointer after a
                                          // question
    void number_accounts();  // "Счет по порядку": numbers the accounts 1, 2, …
    void sort_products_by_name();  // "Сортировать по алфавиту": sorts the products by name after a question
    void unchoose_all_dishes_of_kind();  // "Отменить выбор блюд": unchooses every dish of the chosen kind
    void list_unused_products();  // "Неиспользуемые продукты": lists the products no dish uses
    void clear_markups();  // "Убрать наценку": every mark-up of the chosen kind to 0, after a question
    // The buttons of the unused-products window.
    void delete_unused();        // "Удалить": deletes the listed products after a question
    void close_unused_dialog();  // "Отмена"

    // --- the grid -----------------------------------------------------------------------------
    // Chooses the cell; true when it can be typed in (columns 1, 3, 4 and 6 cannot).
    bool select_cell(int col, int row);
    // Enter moves the selection one row down.
    void press_key(Key key);
    // A key was released in the grid, whose selected cell holds what was typed: the cell is
    // written back to the base (after emptying it for Delete).
    void commit_cell(Key key);
    // Typing into a cell: selects it, puts the text in and releases the key.
    void edit_cell(int col, int row, std::string text);
    // The cell typed in was left. A price or mark-up is stored key by key while it is a sound
    // figure and held in the cell while it is not; left so (a word, a negative price, a figure
    // beyond its bound) it is refused with a message naming it, and the stored value comes back.
    void leave_cell(int col, int row);
    // The pointer moved over grid row `row` (-1 outside the rows).
    void point_at_row(int row);
    // Nothing while the products are being sorted.
    std::optional<RequisitionCellLook> cell_look(int col, int row) const;

    // --- supporting operations -----------------------------------------------------------------
    // Fills the grid's stored columns from the requisition sheet and the product count label.
    void fill_grid();
    // "0" when there is no product, otherwise the number of rows.
    std::string product_count_text() const;
    // Recomputes the requisition of the chosen kind and shows its quantities, sums and total.
    void recompute_requisition();

  private:
    // The figures of the chosen kind made anew (printing, the daily file) are shown.
    void base_changed(const BaseEvent& event) override;
    void show_requisition(const catalogue::RequisitionFigures& figures);
    // The cost per child of the chosen kind from the total, the day's eaters and the kind's budget.
    void show_per_child();
    catalogue::CalcTables tables() const;
    catalogue::Pump pump();
    int product_count() const { return state_.grid.rows(); }
    void store_cell(int col, int row);
    // Why the text typed into a figure column (price, mark-up) is no figure; empty when it is one
    // or the column holds none.
    std::string figure_refusal(int col, std::string_view text) const;
    // What the cell shows of the base; nothing for a column that shows no field of it.
    std::optional<std::string> stored_cell_text(int col, int p) const;
    // Shows the stored value in the cell again, as fill_grid shows it (a refused text goes).
    void show_stored_cell(int col, int p);
    void show_count();
    void close_unused();

    Workplace& work_;
    Parts parts_;
    RequisitionState state_;
    std::optional<std::pair<int, int>> typing_;  // the cell (column, row) typed into and not left yet
    // Some key typed into that cell stored a step of its own, which a refusal takes back.
    bool typing_stored_ = false;
    // The cell is left or another chosen: its typing ends.
    void end_typing();
    // What was stored of the cell's typing goes when the entry is refused in the end; the stored
    // value shows again and the person is told `refusal` and the value kept.
    void refuse_typed(int col, int p, const std::string& refusal);
};

}  // namespace menu::app
