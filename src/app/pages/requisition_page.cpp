/*
 * Keeps a text grid of the products in step with the requisition sheet and carries out the
 * commands on it. Many commands change the document through the free functions of `menu::app`;
 * products added, renamed or removed then come back as events to `base_changed`, which mends the
 * grid and tells the views through the link. Typed text goes from `edit_cell` through
 * `commit_cell` to `store_cell`, and `leave_cell` gives the final verdict once the cell is left.
 * `typing_` and `typing_stored_` tie the keys of one cell into one undo step, so whatever leaves a
 * cell must go through `end_typing`. An empty list is still one grid row, with an empty name.
 */
#include "app/pages/requisition_page.h"

#include <algorithm>

#include "app/document/dishes.h"
#include "app/document/products.h"
#include "app/eaters.h"
#include "app/product_groups.h"
#include "app/workplace.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/cp1251.h"
#include "catalogue/dishes.h"
#include "catalogue/figure_bounds.h"
#include "catalogue/number_text.h"
#include "catalogue/nutrition.h"
#include "catalogue/products.h"
#include "common/error.h"

namespace menu::app {

namespace {

using catalogue::format_price;
using catalogue::read_number;

constexpr std::string_view kEmptyNameMessage = "Наименование продукта не может быть пустым";
constexpr std::string_view kTooManyMessage = "Максимальное количество продуктов не должно превышать ";
constexpr std::string_view kNoRowToRenameMessage = "Вы не выбрали продукт для переименования";
constexpr std::string_view kEmptyRenameMessage = "Имя не может быть пустым";
constexpr std::string_view kDeleteUndecidedMessage =
    "Вы уж определитесь. То удаляем, то не удаляем.\r\nЯ то уже настроилась.";
constexpr std::string_view kSortQuestion = "Перед сортировкой рекомендуется сохранить базу.\r\nПродолжить?";
constexpr std::string_view kSortCancelledMessage = "А чего это мы передумали? А?";
constexpr std::string_view kAllUsedMessage = "Все продукты используются";
constexpr std::string_view kConfirmDeleteQuestion = "Подтвердите удаление";
constexpr std::string_view kRemoveMarkupsQuestion = "Удалить наценку для всех продуктов?";

std::string delete_question(const std::string& name)
{
    return "Продукт " + name + " будет удален из всех разделов меню." + "\r\n" + "Продолжить?";
}

// The grid rows in a new order: row k takes what row order[k] held.
void reorder_grid(TextGrid& grid, const std::vector<int>& order)
{
    // The copy gives `sorted` the right size and leaves `grid` untouched as the source, so no row
    // is overwritten before it is read. With the order {2, 0, 1}, row 0 takes old row 2, row 1 old
    // row 0 and row 2 old row 1.
    TextGrid sorted = grid;
    for (int k = 0; k < static_cast<int>(order.size()); ++k)
        for (int c = 0; c < grid.cols(); ++c)
            sorted.set(c, k, grid.at(c, order[static_cast<std::size_t>(k)]));
    grid = std::move(sorted);
}

// A stored price as the grid shows it; one beyond its bound as it stands, for the user to mend
// (its cut form may not even be a number any more).
std::string shown_price(std::string_view stored)
{
    if (catalogue::beyond_bound(catalogue::Figure::price, stored)) return std::string(stored);
    return format_price(stored);
}

// The field of a product a column of the grid shows; none for the computed columns and the name.
std::optional<ProductField> field_of(int col)
{
    // The answer also serves as the test of whether a cell can be typed in: `select_cell`,
    // `commit_cell` and `store_cell` all rely on it, so a column added here becomes editable.
    switch (col) {
        case kReqAccount:
            return ProductField::account;
        case kReqUnit:
            return ProductField::unit;
        case kReqCard:
            return ProductField::card;
        case kReqPrice:
            return ProductField::price;
        case kReqMarkup:
            return ProductField::markup;
        default:
            return std::nullopt;
    }
}

bool contains(std::string_view text, char c)
{
    return text.find(c) != std::string_view::npos;
}

}  // namespace

RequisitionPage::RequisitionPage(Workplace& work) : work_(work)
{
    // The grid gets its one row before the count is made, because `product_count_text` reads the
    // name in row 0. Observing comes last, when the state is ready for events.
    state_.grid.resize(kReqCols, 1);
    state_.unused.grid.resize(kUnusedCols, 1);
    state_.count = product_count_text();
    work_.document().observe(*this);
}

RequisitionPage::~RequisitionPage()
{
    // The document must not go on sending events to a page that is gone.
    work_.document().forget(*this);
}

void RequisitionPage::base_changed(const BaseEvent& event)
{
    switch (event.kind) {
        case BaseEvent::Kind::figures:
            // The grid shows the price and mark-up of the chosen kind, so another kind's figures
            // have no place in it.
            if (event.kind_name != work_.chosen_kind()) return;
            // The sheet's cells first, then the computed columns, which `fill_grid` does not
            // write. Without requisition figures those columns keep what they show.
            fill_grid();
            if (event.figures->requisition) show_requisition(*event.figures->requisition);
            return;
        case BaseEvent::Kind::products_inserted:
            // Products are added at the end, with no account, unit, card, price or mark-up yet.
            state_.grid.set_rows(work_.document().product_rows());
            for (int p = event.first; p <= event.last; ++p) {
                for (int c = 0; c < kReqCols; ++c) state_.grid.set(c, p, {});
                state_.grid.set(kReqName, p, product_name(work_.document(), p));
                state_.grid.set(kReqMarkup, p, "0");
            }
            work_.link().notify(Change::inserted(parts_.requisition_grid, event.first, event.last));
            return;
        case BaseEvent::Kind::products_removed:
            // From the last row to the first, so that the rows still to be removed keep their
            // numbers. For rows 3 to 5, going upwards would remove old rows 3, 5 and 7, since each
            // removal shifts the rest up.
            for (int p = event.last; p >= event.first; --p) state_.grid.remove_row(p);
            work_.link().notify(Change::removed(parts_.requisition_grid, event.first, event.last));
            return;
        case BaseEvent::Kind::product_renamed:
            for (int p = event.first; p <= event.last; ++p) {
                if (product_name(work_.document(), p).empty()) {
                    // The last product went: its row stays, empty.
                    for (int c = 0; c < kReqCols; ++c) state_.grid.set(c, p, {});
                    work_.link().notify(Change::row(parts_.requisition_grid, p));
                } else {
                    // Must be read before the name is set. An empty name means the lone row of an
                    // empty list has just received its first product, so the mark-up is filled too
                    // and the notice covers the whole row; an ordinary rename touches one cell.
                    const bool filled = state_.grid.at(kReqName, p).empty();
                    state_.grid.set(kReqName, p, product_name(work_.document(), p));
                    if (filled) state_.grid.set(kReqMarkup, p, "0");
                    work_.link().notify(filled ? Change::row(parts_.requisition_grid, p)
                                               : Change::cell(parts_.requisition_grid, kReqName, p));
                }
            }
            return;
        default:
            return;
    }
}

catalogue::CalcTables RequisitionPage::tables() const
{
    return catalogue::tables_of(work_.document().book(), work_.chosen_kind(), work_.chosen_section());
}

catalogue::Pump RequisitionPage::pump()
{
    return work_.link().pumper();
}

// Returns the page to its state without products: one blank row, the first cell selected, no row
// under the pointer.
void RequisitionPage::reset()
{
    end_typing();
    state_.grid.resize(kReqCols, 1);
    state_.grid.clear();
    state_.total.clear();
    state_.per_child.clear();
    state_.over_budget = false;
    state_.product_entry.clear();
    state_.pointer_row = -1;
    state_.selected_col = kReqAccount;
    state_.selected_row = 0;
    state_.sort_start = false;
    // `close_unused` also ends the busy state begun by `list_unused_products`, so calling it with
    // no such window open would end a busy state that was not begun here.
    if (state_.unused.visible) close_unused();
    state_.unused.grid.resize(kUnusedCols, 1);
    state_.unused.grid.clear();
    // After the grid is cleared, as the count comes from the grid: the blank name in row 0 gives
    // "0".
    show_count();
    work_.link().notify(Change::whole(parts_.requisition_grid));
    work_.link().notify(Change::whole(parts_.unused_products));
}

void RequisitionPage::set_rows(int rows)
{
    // At least one row stays even for no products, since the count and the look of an empty list
    // read row 0.
    state_.grid.resize(kReqCols, std::max(rows, 1));
    // Keeps the selection inside a shorter grid: row 7 selected with 5 rows left becomes row 4.
    state_.selected_row = std::min(state_.selected_row, state_.grid.rows() - 1);
    work_.link().notify(Change::whole(parts_.requisition_grid));
}

// Works out the figures of the whole chosen kind, shows the requisition's part of them and hands
// all of them back, so the caller can use the rest without computing again. `show_stored` does
// less: it recomputes the requisition alone.
catalogue::KindFigures RequisitionPage::refresh()
{
    catalogue::KindFigures figures =
        catalogue::kind_figures(work_.document().book(), work_.chosen_kind(), pump());
    fill_grid();
    if (figures.requisition) show_requisition(*figures.requisition);
    return figures;
}

void RequisitionPage::show_stored()
{
    fill_grid();
    recompute_requisition();
}

// --- supporting operations ---------------------------------------------------------------------

void RequisitionPage::fill_grid()
{
    const Sheet& requisition = work_.document().requisition_sheet();
    // The column where the chosen kind's block starts; price and mark-up lie at fixed offsets from
    // it. It is negative when there is no such block, and adding an offset to it would then read
    // some other column.
    const int b = work_.selection().kind_block_col;
    for (int p = 0; p < product_count(); ++p) {
        const int row = base::requisition_row(p);
        state_.grid.set(kReqAccount, p, std::string(requisition.cell_text(base::kAccountCol, row)));
        state_.grid.set(kReqName, p, std::string(requisition.cell_text(base::kProductNameCol, row)));
        state_.grid.set(kReqUnit, p, std::string(requisition.cell_text(base::kUnitCol, row)));
        state_.grid.set(kReqCard, p, std::string(requisition.cell_text(base::kCardCol, row)));
        // Without a chosen kind the kind's columns stay empty.
        state_.grid.set(
            kReqPrice, p,
            b < 0 ? std::string() : shown_price(requisition.cell_text(b + base::kBlockPrice, row)));
        state_.grid.set(
            kReqMarkup, p,
            b < 0 ? std::string()
                  : catalogue::general_form(read_number(requisition.cell_text(b + base::kBlockMarkup, row))));
        work_.link().pump();
    }
    // Row 0 to the end, in one notice after the loop rather than one for each cell.
    work_.link().notify(Change::rows(parts_.requisition_grid, 0));
    show_count();
}

// The number of rows cannot tell an empty list from a list of one product, as both have one row;
// the name in row 0 decides. One row with a blank name gives "0", one with a name gives "1".
std::string RequisitionPage::product_count_text() const
{
    return state_.grid.at(kReqName, 0).empty() ? "0" : std::to_string(state_.grid.rows());
}

void RequisitionPage::recompute_requisition()
{
    // When no figures come back, the grid and the total stay as they are.
    if (const auto figures = catalogue::recompute_requisition(work_.document().book(), tables(), pump()))
        show_requisition(*figures);
}

void RequisitionPage::show_requisition(const catalogue::RequisitionFigures& figures)
{
    // Requested and issued take the same quantity. Both `quantity` and `sum` are indexed by
    // product row, so they need an entry for each product.
    for (int p = 0; p < product_count(); ++p) {
        const auto i = static_cast<std::size_t>(p);
        state_.grid.set(kReqRequested, p, figures.quantity[i]);
        state_.grid.set(kReqIssued, p, figures.quantity[i]);
        state_.grid.set(kReqSum, p, figures.sum[i]);
    }
    // Set before `show_per_child`, which reads the total back from the state to divide it among
    // the eaters.
    state_.total = figures.total;
    show_per_child();
    // The price column between them is left alone: it may be the cell being typed in.
    work_.link().notify(Change::columns(parts_.requisition_grid, kReqRequested, kReqIssued));
    work_.link().notify(Change::column(parts_.requisition_grid, kReqSum));
    work_.link().notify(Change::whole(parts_.requisition_labels));
}

// Compares the cost per child with the kind's budget, from the total now in the state. Both the
// eaters and the budgets are read from the data folder on each call, so a change to them shows at
// the next recomputation.
void RequisitionPage::show_per_child()
{
    state_.per_child.clear();
    state_.over_budget = false;
    // The fields are cleared before this test, so outside editing nothing of an earlier day or
    // kind stays on show.
    if (!work_.editing()) return;
    const std::string kind = work_.chosen_kind();
    const DayEaters eaters = read_day_eaters(work_.data_folder(), work_.day());
    const KindBudgets budgets = read_budgets(work_.data_folder());
    const auto count = eaters.find(kind);
    const auto budget = budgets.find(kind);
    // A kind without a count or a budget is passed on as none rather than as 0, so `child_cost`
    // can tell "not given" from a given zero.
    const ChildCost cost =
        child_cost(catalogue::read_number(state_.total),
                   count != eaters.end() ? std::optional<int>(count->second) : std::nullopt,
                   budget != budgets.end() ? std::optional<double>(budget->second) : std::nullopt);
    state_.per_child = per_child_text(cost);
    state_.over_budget = cost.state == BudgetState::over;
}

void RequisitionPage::show_count()
{
    state_.count = product_count_text();
    work_.link().notify(Change::whole(parts_.requisition_labels));
}

// --- commands ----------------------------------------------------------------------------------

void RequisitionPage::type_product_entry(std::string text)
{
    state_.product_entry = std::move(text);
}

void RequisitionPage::add_product()
{
    // A name pasted with a line break or a tab in it is one line, as a dish's name is.
    const std::string name = catalogue::name_from_text(state_.product_entry);
    const int n = product_count();
    // Both reasons are checked separately below, so an empty name in a full list brings both
    // messages. At exactly `kMaxProducts` products the list counts as full.
    if (name.empty() || n >= base::kMaxProducts) {
        if (name.empty()) work_.link().ui().inform(std::string(kEmptyNameMessage));
        if (n >= base::kMaxProducts)
            work_.link().ui().inform(std::string(kTooManyMessage) + std::to_string(base::kMaxProducts));
        return;
    }
    // A refused name stays in the entry field, which is cleared further down after the product is
    // added, so the person can correct it.
    if (const std::string refusal = base::unstorable_text_refusal("Материальная ценность", name);
        !refusal.empty()) {
        work_.link().ui().inform(refusal + "\r\nПродукт не добавлен.");
        return;
    }
    // The `app::` is needed: inside the class the plain name finds this method, not the free
    // function. The new row reaches the grid through `base_changed`, as an insertion or, in an
    // empty list, as a renamed row 0; `show_count` follows so that it counts it.
    app::add_product(work_.document(), name);
    state_.product_entry.clear();
    show_count();
    work_.link().notify(Event::of(parts_.requisition_labels, Event::Kind::start_cook));
}

void RequisitionPage::rename_product_under_pointer()
{
    const int row = state_.pointer_row;
    if (row < 0 || row >= product_count()) {
        work_.link().ui().inform(std::string(kNoRowToRenameMessage));
        return;
    }
    RenameDialogState& dialog = work_.rename_dialog();
    dialog.target = RenameTarget::product;
    // The dialog keeps its own copy of the row, since the pointer may move to another one before
    // the new name is confirmed.
    dialog.product_row = row;
    dialog.label = state_.grid.at(kReqName, row) + "\r\n" + "в...";
    dialog.field.clear();
    dialog.visible = true;
    work_.link().notify(Change::whole(work_.parts().rename_dialog));
    work_.link().notify(Event::of(work_.parts().rename_dialog, Event::Kind::show_rename));
}

// True means the dialog has been closed; false leaves it open with the typed text for another try.
// The checks run on the cleaned name, the one that is stored, not on the text as typed.
bool RequisitionPage::rename_product(int row, std::string_view typed)
{
    const std::string name = catalogue::name_from_text(typed);
    if (name.empty()) {
        work_.link().ui().inform(std::string(kEmptyRenameMessage));
        return false;
    }
    // Round brackets are refused with no message from here; the false result is the sole sign.
    if (contains(name, '(') || contains(name, ')')) return false;
    if (const std::string refusal = base::unstorable_text_refusal("Наименование продукта", name);
        !refusal.empty()) {
        work_.link().ui().inform(refusal + "\r\nПродукт не переименован.");
        return false;
    }
    RenameDialogState& dialog = work_.rename_dialog();
    // A row outside the list renames nothing, but the dialog still closes. The inner scope ends
    // the busy state before the dialog is told to hide.
    if (row >= 0 && row < product_count()) {
        BusyScope busy(work_.link());
        app::rename_product(work_.document(), row, name);
    }
    dialog.visible = false;
    work_.link().notify(Event::of(work_.parts().rename_dialog, Event::Kind::hide_rename));
    return true;
}

void RequisitionPage::delete_product_under_pointer()
{
    const int p = state_.pointer_row;
    if (p < 0 || p >= product_count()) return;
    if (!work_.link().ui().confirm(delete_question(state_.grid.at(kReqName, p)))) {
        work_.link().ui().inform(std::string(kDeleteUndecidedMessage));
        return;
    }
    // Declared before the edit, so it is destroyed after it: the undo step is closed while the
    // page is still busy.
    BusyScope busy(work_.link());
    // The requisition's total without the product, in the same step.
    const MenuDocument::Edit edit(work_.document(),
                                  "удаление продукта «" + state_.grid.at(kReqName, p) + "»");
    app::delete_product(work_.document(), p);
    show_count();
    recompute_requisition();
}

void RequisitionPage::number_accounts()
{
    BusyScope busy(work_.link());
    // Accounts count from 1, so row 0 gets "1". The grid is written here as well as the document,
    // because `base_changed` has no case for account numbers.
    for (int p = 0; p < product_count(); ++p) state_.grid.set(kReqAccount, p, std::to_string(p + 1));
    app::number_accounts(work_.document());
    work_.link().notify(Change::column(parts_.requisition_grid, kReqAccount));
}

void RequisitionPage::sort_products_by_name()
{
    if (!work_.link().ui().confirm(std::string(kSortQuestion))) {
        work_.link().ui().inform(std::string(kSortCancelledMessage));
        return;
    }
    // While this is set, `cell_look` gives no look for any cell, so cells are not styled from rows
    // that are being moved.
    state_.sort_start = true;
    {
        BusyScope busy(work_.link());
        // Each row notes its place before the sort and carries it along: a product moved from row
        // 4 to row 0 then shows "4" in the position column.
        for (int p = 0; p < product_count(); ++p) state_.grid.set(kReqPosition, p, std::to_string(p));
        // The document is sorted first and returns the order it used; applying that same order
        // here keeps grid row and sheet row the same product without reading the sheet again.
        reorder_grid(state_.grid, app::sort_products_by_name(work_.document(), pump()));
    }
    state_.sort_start = false;
    work_.link().notify(Change::rows(parts_.requisition_grid, 0));
}

void RequisitionPage::unchoose_all_dishes_of_kind()
{
    BusyScope busy(work_.link());
    choose_dishes_of_kind(work_.document(), work_.chosen_kind(), false, pump());
}

void RequisitionPage::list_unused_products()
{
    // The busy state lasts while the window is shown; closing it by either button ends it.
    work_.link().begin_busy();
    try {
        TextGrid& unused = state_.unused.grid;
        unused.resize(kUnusedCols, 1);
        unused.clear();
        Workbook& book = work_.document().book();
        // The position, together with the name, identifies a listed product later, when
        // `delete_unused` looks for it among rows that have shifted.
        for (int p = 0; p < product_count(); ++p) state_.grid.set(kReqPosition, p, std::to_string(p));
        for (const std::string& kind : catalogue::kind_names(book))
            catalogue::write_kind_prices(book, kind, base::find_kind_block(book, kind), product_count(),
                                         catalogue::ProductPositions::renumbered, pump());
        const std::vector<bool> used = catalogue::used_products(book, product_count(), pump());
        int listed = 0;
        for (int p = 0; p < product_count(); ++p) {
            if (used[static_cast<std::size_t>(p)]) continue;
            // The list starts with one row, so it grows from the second entry on: with one product
            // listed, it is set to two rows and the next goes into row 1.
            if (listed > 0) unused.set_rows(listed + 1);
            unused.set(kUnusedAccount, listed, state_.grid.at(kReqAccount, p));
            unused.set(kUnusedName, listed, state_.grid.at(kReqName, p));
            unused.set(kUnusedUnit, listed, state_.grid.at(kReqUnit, p));
            unused.set(kUnusedPrice, listed, state_.grid.at(kReqPrice, p));
            unused.set(kUnusedPosition, listed, state_.grid.at(kReqPosition, p));
            ++listed;
        }
        if (listed == 0) {
            // No window will open whose closing could end the busy state, so it ends here, before
            // the message is shown.
            work_.link().end_busy();
            work_.link().ui().inform(std::string(kAllUsedMessage));
            return;
        }
        state_.unused.visible = true;
        work_.link().notify(Change::whole(parts_.unused_products));
        work_.link().notify(Event::of(parts_.unused_products, Event::Kind::show_unused));
        work_.link().deliver();
    } catch (...) {
        // After a failure there may be no window to close, and the busy state would otherwise last
        // for good.
        work_.link().end_busy();
        throw;
    }
}

void RequisitionPage::delete_unused()
{
    if (!state_.unused.visible) return;
    // Declining leaves the list open, and the busy state with it.
    if (!work_.link().ui().confirm(std::string(kConfirmDeleteQuestion))) return;
    state_.unused.visible = false;
    {
        // This busy scope is nested in the one held by the window. It and the edit end with the
        // block, before `close_unused` ends the outer one; the edit makes all the deletions one
        // undo step.
        BusyScope busy(work_.link());
        const MenuDocument::Edit edit(work_.document(), "удаление неиспользуемых продуктов");
        const TextGrid listed = state_.unused.grid;
        for (int i = 0; i < listed.rows(); ++i) {
            const std::string& name = listed.at(kUnusedName, i);
            const std::string& position = listed.at(kUnusedPosition, i);
            // Each deletion moves the later rows up, so the noted position cannot be used as a row
            // number. With positions 2 and 5 listed, deleting the first puts the product marked
            // "5" in row 4, where comparing the texts still finds it. The name is compared as well
            // as the position.
            for (int p = 0; p < product_count(); ++p) {
                if (state_.grid.at(kReqName, p) == name && state_.grid.at(kReqPosition, p) == position) {
                    app::delete_product(work_.document(), p);
                    break;
                }
            }
        }
    }
    close_unused();
    show_count();
}

void RequisitionPage::close_unused_dialog()
{
    if (!state_.unused.visible) return;
    close_unused();
}

// The counterpart of `begin_busy` in `list_unused_products`: call it once for each window shown.
// The public ways in test `visible` first for that reason.
void RequisitionPage::close_unused()
{
    state_.unused.visible = false;
    work_.link().notify(Event::of(parts_.unused_products, Event::Kind::hide_unused));
    work_.link().end_busy();
}

void RequisitionPage::clear_markups()
{
    if (!work_.link().ui().confirm(std::string(kRemoveMarkupsQuestion))) return;
    const int b = work_.selection().kind_block_col;
    if (b < 0) return;  // no kind chosen: its columns stay empty
    for (int p = 0; p < product_count(); ++p) state_.grid.set(kReqMarkup, p, "0");
    app::clear_markups(work_.document(), work_.chosen_kind());
    work_.link().notify(Change::column(parts_.requisition_grid, kReqMarkup));
    // After the document has lost its mark-ups, so that the sums and the total are made from the
    // new values.
    recompute_requisition();
}

// --- the products' groups ------------------------------------------------------------------------

std::optional<ProductFoodTexts> RequisitionPage::selected_product_food() const
{
    const std::string& product = state_.grid.at(kReqName, state_.selected_row);
    // The blank row of an empty list is no product and has no group to show.
    if (product.empty()) return std::nullopt;
    const ProductFood food = read_product_groups_file(work_.data_folder()).groups.of(product);
    return ProductFoodTexts{product, food.group, catalogue::short_figure_text(food.waste)};
}

void RequisitionPage::set_selected_product_food(std::string_view group, std::string_view waste)
{
    const std::string product = state_.grid.at(kReqName, state_.selected_row);
    if (product.empty()) throw Error("Выберите строку продукта в таблице");
    // The typed texts are turned into a group and a waste figure before the file is read or
    // written, so an error thrown here leaves the stored groups as they were.
    const ProductFood food = product_food_from_texts(group, waste);
    // The whole set is read, one entry replaced and the whole set written back, which keeps the
    // entries of the other products. Entries go by product name, not by row, so sorting does not
    // disturb them.
    ProductGroups groups = read_product_groups_file(work_.data_folder()).groups;
    groups.products[product] = food;
    write_product_groups(work_.data_folder(), groups);
}

std::vector<bool> RequisitionPage::rows_without_group() const
{
    // Read once, ahead of the loop, rather than once for each product.
    const ProductGroups groups = read_product_groups_file(work_.data_folder()).groups;
    std::vector<bool> rows;
    for (int row = 0; row < product_count(); ++row) {
        const std::string& product = state_.grid.at(kReqName, row);
        rows.push_back(!product.empty() && groups.of(product).group.empty());
    }
    return rows;
}

// --- the grid ------------------------------------------------------------------------------------

bool RequisitionPage::select_cell(int col, int row)
{
    // False has two meanings: for a cell outside the table the selection stays as it was, while
    // for a cell that cannot be typed in the selection has moved there.
    if (col < 0 || col >= kReqCols || row < 0 || row >= product_count()) return false;
    if (col != state_.selected_col || row != state_.selected_row) end_typing();
    // A cell that cannot be typed in is chosen all the same, so what is typed next goes nowhere
    // rather than into the cell chosen before it.
    state_.selected_col = col;
    state_.selected_row = row;
    return field_of(col).has_value();
}

void RequisitionPage::press_key(Key key)
{
    if (key != Key::enter) return;
    // Even on the last row Enter finishes the cell's undo step, so what is typed there next starts
    // a new one.
    end_typing();
    // Stops at the last row: with 10 products and row 9 selected, min(10, 9) gives 9 and nothing
    // moves.
    const int row = std::min(state_.selected_row + 1, product_count() - 1);
    if (row == state_.selected_row) return;
    state_.selected_row = row;
    work_.link().notify(Change::current(parts_.requisition_grid));
}

void RequisitionPage::commit_cell(Key key)
{
    const int col = state_.selected_col;
    const int row = state_.selected_row;
    if (!field_of(col)) return;  // nothing can be typed there
    // Delete empties the cell first, and the empty text then goes the same way as typed text.
    if (key == Key::del) state_.grid.set(col, row, {});
    // The text typed is in the state already; the notice tells every other view of it.
    if (row >= 0 && row < product_count())
        work_.link().notify(Change::cell(parts_.requisition_grid, col, row));
    store_cell(col, row);
}

void RequisitionPage::store_cell(int col, int p)
{
    if (p < 0 || p >= product_count()) return;
    const std::optional<ProductField> field = field_of(col);
    if (!field) return;
    const std::string text = base::single_line(state_.grid.at(col, p));  // the cells are one line each
    // Without a kind found in the base its price and mark-up are not shown, nor stored.
    const std::string kind = work_.selection().kind_block_col < 0 ? std::string() : work_.chosen_kind();
    // The keys typed into one cell are one step to undo, until the cell is left.
    const std::pair<int, int> cell{col, p};
    // An empty `typing_` differs from any cell, so the first key in a cell also starts afresh.
    if (typing_ != cell) end_typing();
    // For "12" typed key by key, "1" is stored as a step of its own and "12" joins it, so one undo
    // takes back both.
    const auto joining = typing_stored_ ? MenuDocument::Joining::with_last : MenuDocument::Joining::separate;
    const std::size_t pushed = work_.document().pushed();
    const FieldOutcome outcome = set_product_field(work_.document(), p, *field, kind, text, pump(), joining);
    switch (outcome.kind) {
        case FieldOutcome::Kind::stored:
            typing_ = cell;
            // The count of pushed steps shows whether this key really made one. If the text
            // equalled the stored value and nothing was pushed, joining the next key to the last
            // step would merge it with an unrelated earlier change.
            if (work_.document().pushed() != pushed) typing_stored_ = true;
            if (outcome.requisition) show_requisition(*outcome.requisition);
            return;
        case FieldOutcome::Kind::refused:
            refuse_typed(col, p, outcome.message);
            return;
        case FieldOutcome::Kind::no_figure:
            // A figure that is none (yet: «-» of a mark-up, «12,5 р» of a price typed on) stays in
            // the cell, the stored one counting, until the cell is left.
            typing_ = cell;
            return;
    }
}

// Both fields are cleared together: a `typing_stored_` left true would make the first key in the
// next cell join the step of the cell before.
void RequisitionPage::end_typing()
{
    typing_.reset();
    typing_stored_ = false;
}

void RequisitionPage::refuse_typed(int col, int p, const std::string& refusal)
{
    // Must be read before `end_typing` clears both fields. It is true when this very cell has
    // stored something since it was entered; otherwise there is nothing to take back, and doing so
    // would undo an older change.
    const bool stored_some = typing_ == std::pair{col, p} && typing_stored_;
    end_typing();
    if (stored_some) {
        // «12,5» of «12,5,3» was stored as it was typed: the price before it comes back, and with
        // it every figure made from it.
        take_back_product_field(work_.document(), p, *field_of(col));
        recompute_requisition();
    }
    // After the taking back, so that both the cell and the "kept value" in the message show what
    // the sheet now holds.
    show_stored_cell(col, p);
    work_.link().ui().inform(refusal + "\r\nПродукт «" + state_.grid.at(kReqName, p) + "». " +
                             catalogue::kept_value_text(state_.grid.at(col, p)));
}

std::string RequisitionPage::figure_refusal(int col, std::string_view text) const
{
    if (col == kReqPrice) return catalogue::typed_figure_refusal(catalogue::Figure::price, text);
    if (col == kReqMarkup) return catalogue::typed_figure_refusal(catalogue::Figure::markup, text);
    return {};
}

void RequisitionPage::leave_cell(int col, int row)
{
    if (row < 0 || row >= product_count()) {
        end_typing();
        return;
    }
    // Only price and mark-up can be refused at this point; for the other columns the refusal is
    // empty and the cell is accepted.
    const std::string refusal = figure_refusal(col, base::single_line(state_.grid.at(col, row)));
    if (refusal.empty()) {
        // Left, the cell shows what was stored as every other cell shows it («770» as «770,00»).
        end_typing();
        const std::optional<std::string> shown = stored_cell_text(col, row);
        if (shown && *shown != state_.grid.at(col, row)) show_stored_cell(col, row);
        return;
    }
    refuse_typed(col, row, refusal);
}

// Must give the same text as `fill_grid` for each of these columns, or a cell would change its
// look between being left and the next refill. The name and the computed columns give none, and
// callers then leave the cell alone.
std::optional<std::string> RequisitionPage::stored_cell_text(int col, int p) const
{
    const Sheet& requisition = work_.document().requisition_sheet();
    const int b = work_.selection().kind_block_col;
    const int row = base::requisition_row(p);
    switch (col) {
        case kReqAccount:
            return std::string(requisition.cell_text(base::kAccountCol, row));
        case kReqUnit:
            return std::string(requisition.cell_text(base::kUnitCol, row));
        case kReqCard:
            return std::string(requisition.cell_text(base::kCardCol, row));
        case kReqPrice:
            return b < 0 ? std::string() : shown_price(requisition.cell_text(b + base::kBlockPrice, row));
        case kReqMarkup:
            return b < 0 ? std::string()
                         : catalogue::general_form(
                               read_number(requisition.cell_text(b + base::kBlockMarkup, row)));
        default:
            return std::nullopt;
    }
}

void RequisitionPage::show_stored_cell(int col, int p)
{
    std::optional<std::string> shown = stored_cell_text(col, p);
    if (!shown) return;
    state_.grid.set(col, p, std::move(*shown));
    work_.link().notify(Change::cell(parts_.requisition_grid, col, p));
}

void RequisitionPage::edit_cell(int col, int row, std::string text)
{
    if (!select_cell(col, row)) return;
    // The text goes into the state before `commit_cell`, which takes it from there. `Key::other`
    // keeps it from being emptied as Delete would do.
    state_.grid.set(col, row, std::move(text));
    commit_cell(Key::other);
}

void RequisitionPage::point_at_row(int row)
{
    // Any row outside the list becomes -1, which the rename and delete commands take as no
    // product.
    state_.pointer_row = row >= 0 && row < product_count() ? row : -1;
    if (product_count() == 1 && state_.grid.at(kReqName, 0).empty())
        work_.link().notify(Event::of(parts_.requisition_labels, Event::Kind::focus_product_entry));
}

std::optional<RequisitionCellLook> RequisitionPage::cell_look(int col, int row) const
{
    if (state_.sort_start) return std::nullopt;
    RequisitionCellLook look;
    const bool fixed = col == kReqName || col == kReqRequested || col == kReqIssued || col == kReqSum;
    // With no products the single row is framed in all its columns, the editable ones included;
    // once row 0 has a name, just the name and the computed columns are.
    const bool empty_list = row == 0 && state_.grid.at(kReqName, 0).empty();
    look.framed = fixed || empty_list;
    look.left = col == kReqAccount || col == kReqName;
    return look;
}

}  // namespace menu::app
