/*
 * Runs the page that lists the dishes of the selected menu sheet and shows the chosen dish's
 * fields beside a grid of products. What is on screen is held as plain values in state_; methods
 * change them and then notify the link which part to redraw. Edits go to the document through free
 * functions, and some results come back as events to base_changed(), which updates ticks, rows and
 * figures. Grid row p stands for product p, and positions_ runs parallel to state_.list.items, so
 * the two are replaced and erased together. After a change of dishes or prices the section is
 * recalculated first and show_totals() runs last, since it reads its results from the book.
 */
#include "app/pages/dish_page.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/dish_list.h"
#include "app/document/dishes.h"
#include "app/document/products.h"
#include "app/eaters.h"
#include "app/workplace.h"
#include "base/base_tables.h"
#include "catalogue/dishes.h"
#include "catalogue/figure_bounds.h"
#include "catalogue/fitting.h"
#include "catalogue/number_text.h"
#include "common/utf8.h"
#include "documents/nutrition_check.h"

namespace menu::app {

namespace {

using catalogue::format_portion_norm;
using catalogue::format_portion_price;
using catalogue::format_quantity;
using catalogue::format_sum;

constexpr std::string_view kDeleteQuestion = "Вы действительно хотите удалить \r\n";
constexpr Rgb kRed{0xFF0000};
constexpr Rgb kBlack{0x000000};

// A stored norm as the grid shows it; one beyond its bound as it stands, for the user to mend.
std::string shown_norm(std::string_view stored)
{
    if (catalogue::beyond_bound(catalogue::Figure::norm, stored)) return std::string(stored);
    return format_portion_norm(stored);
}

}  // namespace

// The grid starts with one row, the same minimum that set_rows() keeps. Registering comes last,
// when the state an event would touch is already in place.
DishPage::DishPage(Workplace& work) : work_(work)
{
    state_.grid.resize(kDishGridCols, 1);
    work_.document().observe(*this);
}

DishPage::~DishPage()
{
    // Undoes observe() from the constructor, so the document sends no events to a destroyed page.
    // The workplace and its document must therefore outlive the page.
    work_.document().forget(*this);
}

// Row and choice events are finished inside the switch and return there; only figures breaks out
// to the code below it. The range first to last of an event includes both ends.
void DishPage::base_changed(const BaseEvent& event)
{
    switch (event.kind) {
        case BaseEvent::Kind::products_inserted:
            // The height comes from the document, not from the event's range, and must be set
            // before the new rows are written.
            state_.grid.set_rows(work_.document().product_rows());
            for (int p = event.first; p <= event.last; ++p) {
                for (int c = 0; c < kDishGridCols; ++c) state_.grid.set(c, p, {});
                state_.grid.set(kDishGridProduct, p, product_name(work_.document(), p));
            }
            work_.link().notify(Change::inserted(parts_.dish_grid, event.first, event.last));
            return;
        case BaseEvent::Kind::products_removed:
            // Rows go from the bottom up, so a removal does not shift the ones still to go: for 3
            // to 5 it takes 5, 4, 3. Going upwards would take the old rows 3, 5 and 7.
            for (int p = event.last; p >= event.first; --p) state_.grid.remove_row(p);
            state_.grid_row = std::min(state_.grid_row, state_.grid.rows() - 1);
            work_.link().notify(Change::removed(parts_.dish_grid, event.first, event.last));
            return;
        case BaseEvent::Kind::product_renamed:
            for (int p = event.first; p <= event.last; ++p) {
                const std::string name = product_name(work_.document(), p);
                // An emptied name means the row no longer holds a product, so its price, norm,
                // quantity and totals are blanked with it.
                if (name.empty()) {
                    for (int c = 0; c < kDishGridCols; ++c) state_.grid.set(c, p, {});
                } else {
                    state_.grid.set(kDishGridProduct, p, name);
                }
                work_.link().notify(Change::row(parts_.dish_grid, p));
            }
            return;
        case BaseEvent::Kind::dishes:
            // Ticks of another kind or section are not on screen; they are read from the document
            // when that section is filled.
            if (event.kind_name == work_.chosen_kind() && event.section == work_.chosen_section())
                show_choices();
            return;
        case BaseEvent::Kind::figures:
            break;
        default:
            return;
    }
    if (event.kind_name != work_.chosen_kind()) return;
    const catalogue::CalcTables shown = tables();
    // One event may carry the figures of several sheets of the kind; just the sheet shown for the
    // chosen section may overwrite the labels' values.
    for (const catalogue::SheetFigures& sheet : event.figures->sheets) {
        if (!catalogue::is_shown_sheet(work_.document().book(), shown, sheet.sheet)) continue;
        state_.day_cost = sheet.figures.cost;
        state_.deviation = sheet.figures.deviation;
        state_.deviation_hint = sheet.figures.deviation_hint;
    }
    show_totals();
}

// Worked out from the book at each call, so a change of the chosen kind or section leaves no stale
// tables behind.
catalogue::CalcTables DishPage::tables() const
{
    return catalogue::tables_of(work_.document().book(), work_.chosen_kind(), work_.chosen_section());
}

catalogue::Pump DishPage::pump()
{
    return work_.link().pumper();
}

// This is the height of the grid, not a count asked of the document. Loops over products and the
// price and totals calculations are bounded by it, so set_rows() has to run before refresh() when
// the number of products has changed.
int DishPage::product_count() const
{
    return state_.grid.rows();
}

// Finds the dish by its name in the selected menu sheet; a negative result means it has no slot
// there. The name is the only key, so two list items with the same caption lead to the same slot.
int DishPage::slot_of(const std::string& name) const
{
    return base::find_dish_slot(work_.document().book(), work_.selection().menu_sheet_index, name);
}

// Brings the page back to one blank row, with the cursor in the norm column. The positions are
// dropped along with the list because position_of() indexes them by list item. The search text,
// the nutrition lines and the number of eaters are not touched.
void DishPage::reset()
{
    state_.list.clear();
    positions_.clear();
    state_.count.clear();
    state_.editor = {};
    state_.grid.resize(kDishGridCols, 1);
    state_.grid.clear();
    state_.grid_col = kDishGridNorm;
    state_.grid_row = 0;
    state_.pointer_row = -1;
    state_.day_cost.clear();
    state_.deviation.clear();
    state_.deviation_hint.clear();
    // Comes after the editor and the norm column are rewritten and before the notices, the same
    // order as in clear_editor_fields() and show_selected_dish().
    remember_shown();
    for (const PagePart* part :
         {&parts_.dish_list, &parts_.dish_labels, &parts_.dish_editor, &parts_.dish_price, &parts_.dish_grid})
        work_.link().notify(Change::whole(*part));
}

void DishPage::set_rows(int rows)
{
    // A count of 0 still gives one row, so the grid has a row for the cursor.
    state_.grid.resize(kDishGridCols, std::max(rows, 1));
    // The products' names are shown whatever kind is chosen; their prices when the page is.
    for (int p = 0; p < state_.grid.rows(); ++p)
        state_.grid.set(kDishGridProduct, p, product_name(work_.document(), p));
    // Keeps the cursor inside a shortened grid: with 12 rows left, row 15 becomes row 11.
    state_.grid_row = std::min(state_.grid_row, state_.grid.rows() - 1);
    work_.link().notify(Change::whole(parts_.dish_grid));
}

// The order matters: product names and prices fill the grid, the prices of the kind are written
// into the book, the section is recalculated from it, and the list with its totals is filled last.
void DishPage::refresh()
{
    fill_grid_products();
    catalogue::write_kind_prices(work_.document().book(), work_.chosen_kind(),
                                 work_.selection().kind_block_col, product_count(),
                                 catalogue::ProductPositions::kept, pump());
    recalculate_sheet();
    // By now the mass warnings belong to the new sheet. The row notices sent during the
    // recalculation compared against the old list; the notice for the whole list sent in here
    // redraws the marks.
    fill_dish_list();
    state_.grid_col = kDishGridNorm;
    state_.grid_row = 0;
    work_.link().notify(Change::current(parts_.dish_grid));
    work_.link().notify(
        Event::of(parts_.dish_grid, Event::Kind::focus_dish_cell, state_.grid_col, state_.grid_row));
}

// --- supporting operations ---------------------------------------------------------------------

void DishPage::fill_grid_products()
{
    const Sheet& requisition = work_.document().requisition_sheet();
    // Clears the norms, quantities and totals too, not just the two columns refilled below. The
    // totals come back through show_totals(); norms and quantities wait for a dish to be selected.
    state_.grid.clear();
    for (int p = 0; p < product_count(); ++p) {
        state_.grid.set(kDishGridProduct, p,
                        std::string(requisition.cell_text(base::kProductNameCol, base::requisition_row(p))));
        const double price =
            catalogue::marked_up_price(work_.document().book(), work_.selection().kind_block_col, p);
        // The GeneralForm is a temporary that lives until the end of this statement, so its view
        // must be used here and not kept in a variable.
        state_.grid.set(kDishGridPrice, p, format_sum(catalogue::GeneralForm(price).view()));
        work_.link().pump();
    }
    work_.link().notify(Change::rows(parts_.dish_grid, 0));
}

// Captions and sheet positions come from one reading of the sheet and are replaced together, so
// item i and positions_[i] describe the same dish.
void DishPage::fill_dish_list()
{
    BusyScope busy(work_.link());  // the check boxes set below are not choices
    state_.list.clear();
    positions_.clear();
    clear_editor_fields();
    ListedDishes listed = dish_list_of(work_.document().book(), work_.selection().menu_sheet_index);
    state_.list.items = std::move(listed.items);
    positions_ = std::move(listed.positions);
    // Stays empty when the workplace is not editing or the day has no entry for the chosen kind;
    // item_look() then gives no note about eaters.
    state_.eaters.reset();
    if (work_.editing()) {
        const DayEaters eaters = read_day_eaters(work_.data_folder(), work_.day());
        if (const auto found = eaters.find(work_.chosen_kind()); found != eaters.end())
            state_.eaters = found->second;
    }
    work_.link().notify(Change::whole(parts_.dish_list));
    show_count();
    show_totals();
}

// Blanks what belongs to a single dish: the fields and the norm and quantity columns. Product
// names, prices and section totals stay, as they do not depend on the selected dish.
void DishPage::clear_editor_fields()
{
    state_.editor = {};
    state_.grid.clear_column(kDishGridNorm);
    state_.grid.clear_column(kDishGridQuantity);
    remember_shown();
    work_.link().notify(Change::whole(parts_.dish_editor));
    work_.link().notify(Change::whole(parts_.dish_price));
    work_.link().notify(Change::columns(parts_.dish_grid, kDishGridNorm, kDishGridQuantity));
}

void DishPage::show_totals()
{
    // The result may be absent, and its lists may be shorter than the grid. In both cases the
    // cells concerned become empty, so old totals do not linger.
    const auto totals = catalogue::section_totals(work_.document().book(), work_.selection().menu_sheet_index,
                                                  product_count(), pump());
    // Only the rows whose totals changed are told, in runs: a tick changes those of the ticked
    // dish's products, and the rest of the grid is not repainted.
    int run_start = -1;
    // Ends the open run before row end, which is not part of it: if rows 4, 5 and 6 changed and 7
    // did not, run_start is 4 and tell_run(7) reports 4 to 6. With no open run it sends nothing.
    const auto tell_run = [&](int end) {
        if (run_start >= 0)
            work_.link().notify(Change{&parts_.dish_grid, Change::Kind::cells, run_start, end - 1,
                                       kDishGridTotal, kDishGridSum});
        run_start = -1;
    };
    for (int p = 0; p < state_.grid.rows(); ++p) {
        const auto i = static_cast<std::size_t>(p);
        const bool shown = totals && p < product_count();
        std::string quantity = shown && i < totals->quantity.size() ? totals->quantity[i] : std::string();
        std::string sum = shown && i < totals->sum.size() ? totals->sum[i] : std::string();
        // The comparison must come before the strings are moved into the grid below.
        if (state_.grid.at(kDishGridTotal, p) == quantity && state_.grid.at(kDishGridSum, p) == sum) {
            tell_run(p);
            continue;
        }
        state_.grid.set(kDishGridTotal, p, std::move(quantity));
        state_.grid.set(kDishGridSum, p, std::move(sum));
        if (run_start < 0) run_start = p;
    }
    // A run that reaches the last row meets no unchanged row to end it. With 10 rows and changes
    // in 8 and 9, this call reports 8 to 9.
    tell_run(state_.grid.rows());
}

// Recomputes the selected menu sheet and passes the result on: to the labels if that sheet is the
// one shown for the section, and to the nutrition check in either case. The totals columns are not
// refreshed here; callers do that afterwards.
void DishPage::recalculate_sheet(bool only_this_sheet_changed)
{
    const catalogue::CalcTables current = tables();
    const auto figures = catalogue::recompute_section(work_.document().book(), current,
                                                      work_.selection().menu_sheet_index, pump());
    if (catalogue::is_shown_sheet(work_.document().book(), current, work_.selection().menu_sheet_index))
        show_section_figures(figures);
    show_nutrition(only_this_sheet_changed);
}

// Copies the choices from the document into the check boxes. Items that already agree are skipped,
// so a single tick causes one cell notice, and a caption without a slot keeps the tick it has.
void DishPage::show_choices()
{
    const int sheet = work_.selection().menu_sheet_index;
    if (sheet < base::kFirstMenuSheet) return;
    for (std::size_t i = 0; i < state_.list.items.size(); ++i) {
        ListItem& item = state_.list.items[i];
        const int slot = slot_of(item.caption);
        const bool chosen = slot >= 0 && catalogue::is_chosen(work_.document().sheet(sheet), slot);
        if (slot < 0 || item.checked == chosen) continue;
        item.checked = chosen;
        work_.link().notify(Change::cell(parts_.dish_list, 0, static_cast<int>(i)));
    }
}

void DishPage::show_section_figures(const std::optional<catalogue::SectionFigures>& figures)
{
    // Without a result the earlier cost and deviation stay on the labels.
    if (!figures) return;
    state_.day_cost = figures->cost;
    state_.deviation = figures->deviation;
    state_.deviation_hint = figures->deviation_hint;
    work_.link().notify(Change::whole(parts_.dish_labels));
}

// Rebuilds the nutrition lines, the marks by dish and the note from the check, then redraws just
// the list rows whose mark has changed.
void DishPage::show_nutrition(bool only_shown_section)
{
    // The short way rechecks the chosen section inside the stored result and keeps the other
    // sections, so it relies on an earlier full check having filled nutrition_.
    if (only_shown_section)
        recheck_nutrition(work_, nutrition_, work_.chosen_section());
    else
        nutrition_ = nutrition_check(work_);
    const documents::NutritionCheck& check = nutrition_;
    state_.nutrition.clear();
    // Empties the map while keeping the old marks, which the loop at the end needs to tell changed
    // rows from unchanged ones.
    const auto warned_before = std::exchange(state_.mass_warnings, {});
    const auto noted_before = std::exchange(state_.mass_notes, {});
    state_.nutrition_note.clear();
    const std::string age(catalogue::age_group_name(check.age));
    const auto line_of = [&](std::string caption, const std::vector<documents::FigureCheck>& sums) {
        NutritionLine line{std::move(caption), {}};
        for (const documents::FigureCheck& sum : sums) {
            // Energy is shown without its name, as "540 ккал", while a figure named "белки" with
            // the value 19 reads "белки 19 г". The unit also ends the range in the hint.
            const bool energy = sum.figure == "ккал";
            const std::string unit = energy ? " ккал" : " г";
            const std::string value = catalogue::short_figure_text(sum.value);
            line.figures.push_back({energy ? value + unit : sum.figure + " " + value + unit,
                                    "Норма " + catalogue::short_figure_text(sum.range.low) + "–" +
                                        catalogue::short_figure_text(sum.range.high) + unit + " (" + age +
                                        ")",
                                    sum.verdict == catalogue::Verdict::within});
        }
        state_.nutrition.push_back(std::move(line));
    };
    std::vector<std::string> not_counted;
    for (const documents::MealCheck& meal : check.meals) {
        line_of(meal.section, meal.sums);
        for (const documents::FigureCheck& yield : meal.yields) {
            if (yield.verdict == catalogue::Verdict::within) continue;
            // What follows the prefix is the dish name, used as the key that must equal a list
            // caption: "выход: борщ" gives "борщ". The prefix is measured in bytes, not letters,
            // and substr throws if the text is shorter than it.
            const std::string dish = yield.figure.substr(std::string_view("выход: ").size());
            state_.mass_warnings[dish] = "Выход " + catalogue::short_figure_text(yield.value) +
                                         " г при норме " + catalogue::short_figure_text(yield.range.low) +
                                         "–" + catalogue::short_figure_text(yield.range.high) + " г (" + age +
                                         ")";
        }
        // Marks are keyed by dish name alone, so when two meals hold the same dish, the text of
        // the later one stands.
        for (const std::string& dish : meal.without_mass_norm)
            state_.mass_notes[dish] =
                "Масса порции не проверяется: поле «Раздел» блюда не называет блюдо, для которого правила "
                "задают массу («Нормы…» → «Слова разделов»)";
        for (const std::string& dish : meal.unreadable) not_counted.push_back(meal.section + ": " + dish);
    }
    // The day gets its own line only from the second meal on.
    if (check.meals.size() > 1) line_of("За день", check.day);
    // The first case that fits wins. Reasons why nothing can be checked come before the list of
    // dishes left out, which makes sense only when a check took place.
    if (work_.chosen_kind().empty()) {
        state_.nutrition_note = {};
    } else if (check.age == catalogue::AgeGroup::none) {
        state_.nutrition_note =
            "Нормы питания не проверяются: у вида меню не указан возраст (страница «Настройки»)";
    } else if (check.meals.empty()) {
        state_.nutrition_note =
            "Нормы питания не проверяются: ни у одного раздела не указан приём пищи (страница «Настройки»)";
    } else if (!not_counted.empty()) {
        state_.nutrition_note = "Не учтено: ";
        // Joins the entries with semicolons, for example "Не учтено: Завтрак: каша; Обед: суп".
        for (std::size_t i = 0; i < not_counted.size(); ++i)
            state_.nutrition_note += (i ? "; " : "") + not_counted[i];
    }
    work_.link().notify(Change::whole(parts_.dish_nutrition));
    // The marks of the list follow, row by row: a tick changes the mark of one dish, and the rest
    // of the list is not disturbed.
    const auto mark_of = [](const auto& marks, const std::string& dish) {
        const auto found = marks.find(dish);
        return found == marks.end() ? std::string() : found->second;
    };
    for (std::size_t i = 0; i < state_.list.items.size(); ++i) {
        const std::string& dish = state_.list.items[i].caption;
        if (mark_of(state_.mass_warnings, dish) != mark_of(warned_before, dish) ||
            mark_of(state_.mass_notes, dish) != mark_of(noted_before, dish))
            work_.link().notify(Change::row(parts_.dish_list, static_cast<int>(i)));
    }
}

// Turns a list item into its column in the dish row of the menu sheet. This position differs from
// the slot given by slot_of(), which is the column of the dish's norms. Returns -1 for an item out
// of range or a name not found in the row.
int DishPage::position_of(int item) const
{
    if (item < 0 || item >= static_cast<int>(state_.list.items.size())) return -1;
    if (item < static_cast<int>(positions_.size())) return positions_[static_cast<std::size_t>(item)];
    // The list was changed behind the page's back: find the name in row 11.
    const Sheet& sheet = work_.document().sheet(work_.selection().menu_sheet_index);
    const std::string& name = state_.list.items[static_cast<std::size_t>(item)].caption;
    for (int i = 0; i < base::kMaxDishes; ++i)
        if (sheet.cell_text(i, base::kDishListRow) == name) return i;
    return -1;
}

void DishPage::show_count()
{
    state_.count = std::to_string(state_.list.items.size());
    work_.link().notify(Change::whole(parts_.dish_labels));
}

// --- the dish list ------------------------------------------------------------------------------

void DishPage::show_selected_dish()
{
    const ListItem* item = state_.list.selected_item();
    if (!item) return;
    const int slot = slot_of(item->caption);
    // A dish without a slot leaves the editor and the grid as they were.
    if (slot < 0) return;
    const Sheet& sheet = work_.document().sheet(work_.selection().menu_sheet_index);
    const catalogue::DishFields fields = catalogue::read_dish_fields(sheet, slot);
    DishEditorState& e = state_.editor;
    // The hint keeps the stored price text, and the caption is formatted from it.
    e.price_hint = fields.price;
    e.price_caption = format_portion_price(e.price_hint);
    e.name = fields.name;
    e.calories = fields.calories;
    e.portions = fields.portions;
    e.yield = fields.yield;
    e.section = fields.section;
    e.recipe = fields.recipe;
    e.proteins = fields.proteins;
    e.fats = fields.fats;
    e.carbohydrates = fields.carbohydrates;
    for (int p = 0; p < product_count(); ++p) {
        // Products run down the sheet from kFirstProductRow. The dish's norm stands in the slot's
        // own column and its quantity kSlotQuantityOffset columns to the right.
        const int row = base::kFirstProductRow + p;
        state_.grid.set(kDishGridNorm, p, shown_norm(sheet.cell_text(slot, row)));
        state_.grid.set(kDishGridQuantity, p,
                        format_quantity(sheet.cell_text(slot + base::kSlotQuantityOffset, row)));
    }
    remember_shown();
    work_.link().notify(Change::whole(parts_.dish_editor));
    work_.link().notify(Change::whole(parts_.dish_price));
    work_.link().notify(Change::columns(parts_.dish_grid, kDishGridNorm, kDishGridQuantity));
}

// Passes a tick on to the document without setting the item's own flag: the document's event
// reaches base_changed(), and show_choices() sets it from there.
void DishPage::set_dish_chosen(int item, bool checked)
{
    // While the program itself fills the check boxes, a BusyScope is held; ticks reported at that
    // time are not choices and must not reach the document.
    if (work_.link().busy()) return;
    if (item < 0 || item >= static_cast<int>(state_.list.items.size())) return;
    BusyScope busy(work_.link());
    // The list's check box follows the document's event of the section's dishes.
    const std::string dish = state_.list.items[static_cast<std::size_t>(item)].caption;
    const auto figures =
        choose_dish(work_.document(), work_.chosen_kind(), work_.chosen_section(), dish, checked, pump());
    show_section_figures(figures);
    show_nutrition(/*only_shown_section*/ true);
    show_totals();
}

void DishPage::unchoose_all()
{
    choose_all_in_list(false);
}

void DishPage::choose_all()
{
    choose_all_in_list(true);
}

// Covers the sections of the chosen kind in one call. Nothing on the page is updated here
// directly; ticks and figures follow from the events that reach base_changed().
void DishPage::choose_all_in_kind(bool chosen)
{
    BusyScope busy(work_.link());
    choose_dishes_of_kind(work_.document(), work_.chosen_kind(), chosen, pump());
}

void DishPage::choose_all_in_list(bool chosen)
{
    BusyScope busy(work_.link());
    // The section's figures follow in the same step.
    const MenuDocument::Edit edit(work_.document(), std::string(chosen ? "выбор" : "отмена выбора") +
                                                        " всех блюд раздела «" + work_.chosen_section() +
                                                        "»");
    std::vector<std::string> dishes;
    for (ListItem& item : state_.list.items) {
        // The ticks are set ahead of the document, so show_choices() finds them equal and sends no
        // notice for each row; one notice for the column follows instead.
        item.checked = chosen;
        dishes.push_back(item.caption);
    }
    choose_dishes(work_.document(), work_.chosen_kind(), work_.chosen_section(), dishes, chosen);
    work_.link().notify(Change::column(parts_.dish_list, 0));
    recalculate_sheet();
    show_totals();
}

void DishPage::delete_selected_dish()
{
    const ListItem* item = state_.list.selected_item();
    if (!item) return;
    // A copy, because the item is erased further down while the name is still needed for the
    // question, the edit's title and the slot.
    const std::string name = item->caption;
    if (!work_.link().ui().confirm(std::string(kDeleteQuestion) + name)) return;

    BusyScope busy(work_.link());
    const MenuDocument::Edit edit(work_.document(), "удаление блюда «" + name + "»");
    const auto i = static_cast<std::size_t>(state_.list.selected);
    // Must be found while the list and positions_ still hold the dish; after the erasing, the same
    // index would mean the next one.
    const int position = position_of(state_.list.selected);
    app::delete_dish(work_.document(), work_.selection().menu_sheet_index, slot_of(name), position);
    state_.list.items.erase(state_.list.items.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < positions_.size()) positions_.erase(positions_.begin() + static_cast<std::ptrdiff_t>(i));
    // Dishes behind the deleted one move up by one place: of positions 0, 1, 2, 3, deleting 1
    // leaves 0, 2, 3, which become 0, 1, 2. An unknown position of -1 shifts nothing.
    for (int& later : positions_)
        if (position >= 0 && later > position) --later;
    state_.list.selected = -1;
    // The notice carries the index the row had before it was erased.
    work_.link().notify(Change::removed(parts_.dish_list, static_cast<int>(i), static_cast<int>(i)));
    work_.link().notify(Change::current(parts_.dish_list));
    show_count();
    recalculate_sheet();
    show_totals();
}

// Searching does not filter the list: the items and their order stay, and the matching captions
// are drawn in red.
void DishPage::type_search(std::string text)
{
    state_.search = std::move(text);
    search_changed();
}

void DishPage::select_dish(int row)
{
    // A click on the dish being typed keeps what is typed.
    if (row == state_.list.selected && editor_changed()) return;
    // Has to run while the selection is still on the dish being left. If it refuses, the selection
    // and the editor stay as they are.
    if (!settle_editor()) return;
    state_.list.selected = row;
    // A dish stored on the way may have moved the list's current row back to itself.
    work_.link().notify(Change::current(parts_.dish_list));
    show_selected_dish();
}

void DishPage::search_changed()
{
    // The marks of the search are drawn in the captions.
    work_.link().notify(Change::column(parts_.dish_list, 0));
}

bool DishPage::search_marked(int item) const
{
    if (item < 0 || item >= static_cast<int>(state_.list.items.size())) return false;
    return catalogue::matches_search(state_.list.items[static_cast<std::size_t>(item)].caption,
                                     state_.search);
}

// Builds the look of one row from its tick, the search and the marks of the last nutrition check,
// which are found by caption. An index out of range gives the default look.
DishItemLook DishPage::item_look(int item) const
{
    if (item < 0 || item >= static_cast<int>(state_.list.items.size())) return {};
    const ColourState& colours = work_.settings_state().colours;
    const bool checked = state_.list.items[static_cast<std::size_t>(item)].checked;
    DishItemLook look;
    if (checked) look.background = colours.chosen_row_colour;
    // A search match takes precedence over the text colour of a chosen dish, but the chosen
    // background remains.
    if (search_marked(item))
        look.text = kRed;
    else
        look.text = checked ? colours.chosen_text_colour : kBlack;
    const auto warning = state_.mass_warnings.find(state_.list.items[static_cast<std::size_t>(item)].caption);
    if (warning != state_.mass_warnings.end()) look.mass_warning = warning->second;
    const auto note = state_.mass_notes.find(state_.list.items[static_cast<std::size_t>(item)].caption);
    if (note != state_.mass_notes.end()) look.mass_note = note->second;
    const ListItem& listed = state_.list.items[static_cast<std::size_t>(item)];
    // Given for a chosen dish whose second sub-item differs from the number of eaters: with 25 in
    // the row and 27 eaters it reads "Питающихся: 27". The size check comes before the sub-item is
    // read.
    if (checked && state_.eaters && listed.sub_items.size() > 1 &&
        catalogue::read_number(listed.sub_items[1]) != static_cast<double>(*state_.eaters))
        look.eaters_note = "Питающихся: " + std::to_string(*state_.eaters);
    return look;
}

bool DishPage::can_drop_on(int target) const
{
    return target >= 0 && target < static_cast<int>(state_.list.items.size()) &&
           target != state_.list.selected;
}

void DishPage::drop_on(int target)
{
    if (!can_drop_on(target) || !state_.list.selected_item()) return;
    // The list is filled anew, the editor emptied with it.
    if (!settle_editor()) return;
    // Held for the whole exchange; fill_dish_list() opens another scope inside this one.
    BusyScope busy(work_.link());
    swap_dishes(state_.list.selected, target);
}

// Takes list items, not sheet positions, and ignores a pair with an index out of range. The list
// is filled again from the sheet instead of swapping two rows, so positions_ is renewed as well.
void DishPage::swap_dishes(int first, int second)
{
    if (!state_.list.selected_item()) return;
    const int count = static_cast<int>(state_.list.items.size());
    if (first < 0 || second < 0 || first >= count || second >= count) return;
    const MenuDocument::Edit edit(work_.document(), "порядок блюд раздела «" + work_.chosen_section() + "»");
    // The qualifier is needed: inside the class the plain name would find this member, not the
    // free function that changes the document.
    app::swap_dishes(work_.document(), work_.selection().menu_sheet_index, position_of(first),
                     position_of(second));
    fill_dish_list();
}

}  // namespace menu::app
