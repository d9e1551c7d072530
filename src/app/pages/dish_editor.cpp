/*
 * Runs the dish editor of the page: takes typed texts, checks the figures, keeps quantities and
 * the price of a portion in step with them, and writes the dish into the menu sheet. Three copies
 * of the fields work together: the state as it is now, the last accepted texts, to which a refused
 * figure returns, and the texts as shown, against which changes are found. remember_shown() sets
 * the last two from the first, so it belongs after the editor has been filled. Typing stores a
 * text unchecked; the check_typed methods judge it later, and store() checks once more before it
 * writes.
 */
#include <optional>
#include <utility>

#include "app/document/dishes.h"
#include "app/pages/dish_page.h"
#include "app/workplace.h"
#include "base/base_tables.h"
#include "catalogue/dishes.h"
#include "catalogue/figure_bounds.h"
#include "catalogue/fitting.h"
#include "catalogue/number_text.h"
#include "common/utf8.h"

namespace menu::app {

namespace {

using catalogue::format_portion_price;
using catalogue::format_quantity;
using catalogue::read_number;

constexpr std::string_view kNoNameMessage = "Зачем вам блюдо без названия? Я не буду вносить такие данные.";
constexpr std::string_view kFullMessage =
    "Вы исчерпали лимит свободного места в базе. Наверно стоит есть поменьше.";
constexpr std::string_view kChangeQuestion = "Такое блюдо уже есть. Внести изменения?";
constexpr std::string_view kClearQuestion = "Все несохраненные изменения будут удалены.\r\nОчистить?";

// A norm typed with six or more decimals is drawn in red: the figures keep only five to eight.
// Characters are counted, not bytes: a Cyrillic letter takes two bytes of the text.
bool too_many_decimals(const std::string& text)
{
    // A comma is looked for first and a point counts when there is no comma: "0,123456" has six
    // decimals and is marked, "0.12345" has five and is not. Whatever follows the separator is
    // counted, digit or not.
    std::size_t separator = text.find(',');
    if (separator == std::string::npos) separator = text.find('.');
    if (separator == std::string::npos) return false;
    return utf8_characters(std::string_view(text).substr(separator + 1)) >= 6;
}

// The figure a field of the editor holds, if it holds one; the other fields take any text.
std::optional<catalogue::Figure> figure_of(DishField field)
{
    switch (field) {
        case DishField::calories:
            return catalogue::Figure::calories;
        case DishField::proteins:
            return catalogue::Figure::proteins;
        case DishField::fats:
            return catalogue::Figure::fats;
        case DishField::carbohydrates:
            return catalogue::Figure::carbohydrates;
        case DishField::name:
        case DishField::yield:
        case DishField::section:
        case DishField::recipe:
            return std::nullopt;
    }
    return std::nullopt;
}

// Takes the editor as a parameter so that the same field can be found both in the state and in the
// accepted copy. The pointer leads into that editor, and writing through it changes the field.
std::string* text_of(DishEditorState& editor, DishField field)
{
    switch (field) {
        case DishField::name:
            return &editor.name;
        case DishField::calories:
            return &editor.calories;
        case DishField::yield:
            return &editor.yield;
        case DishField::section:
            return &editor.section;
        case DishField::recipe:
            return &editor.recipe;
        case DishField::proteins:
            return &editor.proteins;
        case DishField::fats:
            return &editor.fats;
        case DishField::carbohydrates:
            return &editor.carbohydrates;
    }
    return nullptr;
}

}  // namespace

// --- the fields of the dish editor ---------------------------------------------------------------

void DishPage::type_field(DishField field, std::string text)
{
    // The text is kept as typed, even when it is no figure yet; check_typed_field() judges it
    // afterwards.
    if (std::string* target = text_of(state_.editor, field)) *target = std::move(text);
}

// Accepts the typed figure or puts the last accepted one back. The accepted copy moves on with
// each good text, so a refusal undoes just the last typing and not the whole edit.
void DishPage::check_typed_field(DishField field)
{
    const auto figure = figure_of(field);
    std::string* typed = text_of(state_.editor, field);
    std::string* accepted = text_of(accepted_, field);
    // A text equal to the accepted one is not questioned, so a figure that came from the base in
    // an odd form can be passed through without a refusal.
    if (!figure || !typed || !accepted || *typed == *accepted) return;
    const std::string refusal = catalogue::typed_figure_refusal(*figure, *typed);
    if (refusal.empty()) {
        *accepted = *typed;
        return;
    }
    *typed = *accepted;
    // The accepted text is back in the state before the notice and the message go out, so whoever
    // reads the editor then finds the kept value.
    work_.link().notify(Change::whole(parts_.dish_editor));
    work_.link().ui().inform(refusal + "\r\n" + catalogue::kept_value_text(*accepted));
}

void DishPage::check_typed_portions()
{
    std::string& typed = state_.editor.portions;
    if (typed == accepted_.portions) return;
    const std::string refusal = catalogue::typed_figure_refusal(catalogue::Figure::portions, typed);
    if (refusal.empty()) {
        accepted_.portions = typed;
        return;
    }
    typed = accepted_.portions;
    work_.link().notify(Change::whole(parts_.dish_editor));
    // type_portions() has already worked out the quantities from the refused text, so they are
    // worked out again from the restored one.
    portions_changed();
    work_.link().ui().inform(refusal + "\r\n" + catalogue::kept_value_text(accepted_.portions));
}

void DishPage::check_typed_norm(int row)
{
    if (row < 0 || row >= product_count()) return;
    const auto i = static_cast<std::size_t>(row);
    // The accepted norms may be fewer than the products; the rows added here start from an empty
    // text.
    if (accepted_norms_.size() < static_cast<std::size_t>(product_count()))
        accepted_norms_.resize(static_cast<std::size_t>(product_count()));
    const std::string typed = state_.grid.at(kDishGridNorm, row);
    if (typed == accepted_norms_[i]) return;
    const std::string refusal = catalogue::typed_figure_refusal(catalogue::Figure::norm, typed);
    if (refusal.empty()) {
        accepted_norms_[i] = typed;
        return;
    }
    // Back to the norm it had, its quantity and the price of one portion with it.
    state_.grid_col = kDishGridNorm;
    // commit_norm() works on the current cell of the state, so the checked row has to become the
    // current one first.
    state_.grid_row = row;
    state_.grid.set(kDishGridNorm, row, accepted_norms_[i]);
    // Any key but Key::del will do here: that one would empty the norm just put back.
    commit_norm(Key::other);
    work_.link().ui().inform(refusal + "\r\nПродукт «" + state_.grid.at(kDishGridProduct, row) + "». " +
                             catalogue::kept_value_text(accepted_norms_[i]));
}

void DishPage::type_portions(std::string text)
{
    // Quantities follow each change of the text at once; whether the number is acceptable is left
    // to check_typed_portions().
    state_.editor.portions = std::move(text);
    portions_changed();
}

// --- the dish editor ----------------------------------------------------------------------------

catalogue::DishFields DishPage::fields_of_editor() const
{
    const DishEditorState& e = state_.editor;
    // The values are matched by position, so their order must stay the one DishFields expects; two
    // texts swapped here would still compile.
    return {e.price_hint, e.name,   e.calories, e.portions, e.yield,
            e.section,    e.recipe, e.proteins, e.fats,     e.carbohydrates};
}

void DishPage::write_editor_into(int slot, bool is_new)
{
    // One norm for each product row, empty ones included, so that the index in the vector remains
    // the product's row.
    std::vector<std::string> norms;
    for (int p = 0; p < product_count(); ++p) norms.push_back(state_.grid.at(kDishGridNorm, p));
    // The price goes in as `price_hint` holds it, without being worked out here; a change of norms
    // must have passed through show_live_price() before.
    write_dish(work_.document(), work_.selection().menu_sheet_index, slot, fields_of_editor(), norms, is_new);
}

void DishPage::store_dish()
{
    store(true);
}

// Writes the editor into the sheet as a new dish or over the one of the same name, and returns
// whether it was written. With `ask_to_change` an overwrite is confirmed first, and the editor is
// emptied even if nothing was stored, once the refusals are passed. Without it the overwrite goes
// ahead unasked, and a failure leaves the editor filled.
bool DishPage::store(bool ask_to_change)
{
    DishEditorState& e = state_.editor;
    // The cleaned name replaces the typed one, because it is both compared with the list and
    // written to the sheet. The early returns below therefore notify the editor, whose name may
    // now differ from what was typed.
    e.name = catalogue::name_from_text(e.name);
    if (e.name.empty()) {
        work_.link().notify(Change::whole(parts_.dish_editor));
        work_.link().ui().inform(std::string(kNoNameMessage));
        return false;
    }

    // Refusals come before the edit is opened, so a refused dish leaves both the document and the
    // editor's figures as they were.
    if (const std::string refusal = store_refusal(); !refusal.empty()) {
        work_.link().notify(Change::whole(parts_.dish_editor));
        work_.link().ui().inform(refusal);
        return false;
    }
    bool stored = false;
    // The edit lasts until the method returns, so the writing and the recalculation after it fall
    // within one edit named after the dish.
    const MenuDocument::Edit edit(work_.document(), "блюдо «" + e.name + "»");

    // `found` is a place in the list, not a slot of the sheet; the slot is looked up separately.
    // If captions repeat, the last match counts.
    int found = -1;
    for (std::size_t i = 0; i < state_.list.items.size(); ++i)
        if (state_.list.items[i].caption == e.name) found = static_cast<int>(i);

    // With a lower sheet index nothing is written and `stored` stays false.
    if (work_.selection().menu_sheet_index >= base::kFirstMenuSheet) {
        if (found < 0) {
            const int slot = catalogue::slot_for_new_dish(work_.document().book(),
                                                          work_.selection().menu_sheet_index, e.name);
            // A negative slot means that the sheet has no room for another dish.
            if (slot < 0) {
                work_.link().ui().inform(std::string(kFullMessage));
            } else {
                // Notices sent in the busy state are held, so the views hear of the new row after
                // the list, the positions and the totals agree again.
                BusyScope busy(work_.link());
                write_editor_into(slot, /*is_new*/ true);
                state_.list.items.push_back(dish_list_item(fields_of_editor()));
                const int added = static_cast<int>(state_.list.items.size()) - 1;
                work_.link().notify(Change::inserted(parts_.dish_list, added, added));
                // Where the name went: the end of the packed order.
                const auto order =
                    catalogue::dish_order(work_.document().book(), work_.selection().menu_sheet_index);
                // The positions are read anew from the book after the writing; the new dish comes
                // last there, as its item does in the list.
                positions_.clear();
                for (const auto& dish : order) positions_.push_back(dish.position);
                // The sheet is recalculated before the totals are shown, since the dish just
                // written changes them.
                recalculate_sheet();
                show_totals();
                stored = true;
            }
        } else if (!ask_to_change || work_.link().ui().confirm(std::string(kChangeQuestion))) {
            // The dish keeps the slot it has. When the name has no slot nothing is written, and
            // the dish counts as not stored.
            const int slot = slot_of(e.name);
            if (slot >= 0) {
                BusyScope busy(work_.link());
                write_editor_into(slot, /*is_new*/ false);
                ListItem& item = state_.list.items[static_cast<std::size_t>(found)];
                // The item is built afresh from the fields, which know nothing of its check mark,
                // so the mark is carried over by hand.
                const bool checked = item.checked;
                item = dish_list_item(fields_of_editor());
                item.checked = checked;
                work_.link().notify(Change::row(parts_.dish_list, found));
                recalculate_sheet();
                show_totals();
                stored = true;
            }
        }
    }
    // A declined question or a full sheet has changed nothing, so the document is not marked then.
    if (stored) work_.document().mark_unsaved();
    // Leaving a dish that could not be stored keeps it in the editor; the button empties it.
    if (!stored && !ask_to_change) return false;
    show_count();
    clear_editor_fields();
    return stored;
}

// Compares the editor and the norms with what remember_shown() kept. Quantities are left out, as
// they follow from the portions and norms.
bool DishPage::editor_changed() const
{
    DishEditorState now = state_.editor;
    // The price is calculated, not typed; taking it from the shown copy keeps a mere recalculation
    // from passing for an edit.
    now.price_caption = shown_.price_caption;
    now.price_hint = shown_.price_hint;
    if (now != shown_) return true;
    for (int p = 0; p < product_count(); ++p) {
        const auto i = static_cast<std::size_t>(p);
        // A product without a remembered norm is compared with an empty text, so it counts as
        // changed as soon as a norm is typed.
        const std::string& shown = i < shown_norms_.size() ? shown_norms_[i] : std::string();
        if (state_.grid.at(kDishGridNorm, p) != shown) return true;
    }
    return false;
}

// Makes the present contents the starting point for both comparisons. Called before the fields and
// the grid are filled, it would make the loaded dish look edited.
void DishPage::remember_shown()
{
    shown_ = state_.editor;
    shown_norms_.clear();
    for (int p = 0; p < product_count(); ++p) shown_norms_.push_back(state_.grid.at(kDishGridNorm, p));
    accepted_ = shown_;
    accepted_norms_ = shown_norms_;
}

// Settles unsaved changes before the editor is left: true means that the caller may go on, false
// that the dish stays in the editor. False comes from a cancelled question or from a dish that
// could not be stored.
bool DishPage::settle_editor()
{
    if (!editor_changed()) return true;
    // The cleaned name serves the question alone; the editor's own text is untouched unless the
    // user chooses to save.
    const std::string name = catalogue::name_from_text(state_.editor.name);
    const std::string question = name.empty() ? std::string("Сохранить блюдо без названия?")
                                              : "Сохранить изменения блюда «" + name + "»?";
    switch (work_.link().ui().ask_to_save(question)) {
        case SaveAnswer::save:
            // The user has just agreed to save, so store() is told not to ask again about changing
            // an existing dish.
            if (store(false)) return true;
            break;
        case SaveAnswer::discard:
            clear_editor_fields();
            return true;
        case SaveAnswer::cancel:
            break;
    }
    // The list shows the dish still in the editor.
    work_.link().notify(Change::current(parts_.dish_list));
    return false;
}

// Returns the first reason against storing, or an empty text. Characters the base cannot keep come
// first, then figures changed since they were shown, then the bounds of portions and norms, which
// apply to unchanged values too.
std::string DishPage::store_refusal() const
{
    const DishEditorState& e = state_.editor;
    // The entries hold views of the editor's and the grid's texts, not copies, so neither may
    // change until the check below is done.
    std::vector<TypedField> typed{{"Наименование", e.name},
                                  {"Кол-во порций", e.portions},
                                  {"Выход", e.yield},
                                  {"Калорийность", e.calories},
                                  {"Б:", e.proteins},
                                  {"Ж:", e.fats},
                                  {"У:", e.carbohydrates},
                                  {"Раздел", e.section},
                                  {"Номер блюда по сборнику рецептур, ТТК, СТП", e.recipe}};
    for (int p = 0; p < product_count(); ++p)
        typed.push_back({"Норма продукта «" + state_.grid.at(kDishGridProduct, p) + "»",
                         state_.grid.at(kDishGridNorm, p)});
    std::string refusal = unstorable_field_refusal(typed);
    // The figures typed are checked as where they are typed (a text pasted and never left may
    // not have been); a figure kept as the base had it stays as it is, whatever it is.
    const auto check = [&](catalogue::Figure figure, const std::string& now, const std::string& shown) {
        // The first refusal stands: once it is set, the later calls do nothing.
        if (refusal.empty() && now != shown) refusal = catalogue::typed_figure_refusal(figure, now);
    };
    check(catalogue::Figure::portions, e.portions, shown_.portions);
    check(catalogue::Figure::calories, e.calories, shown_.calories);
    check(catalogue::Figure::proteins, e.proteins, shown_.proteins);
    check(catalogue::Figure::fats, e.fats, shown_.fats);
    check(catalogue::Figure::carbohydrates, e.carbohydrates, shown_.carbohydrates);
    // Beyond its bound a stored figure is refused all the same: it counts as 0 meanwhile.
    if (refusal.empty()) refusal = catalogue::figure_refusal(catalogue::Figure::portions, e.portions);
    for (int p = 0; p < product_count() && refusal.empty(); ++p) {
        const std::string& norm = state_.grid.at(kDishGridNorm, p);
        const auto i = static_cast<std::size_t>(p);
        const std::string shown = i < shown_norms_.size() ? shown_norms_[i] : std::string();
        // A changed norm is judged as a typed figure, an unchanged one just by its bound, so an
        // old norm in an unusual form does not block the storing.
        std::string why = norm != shown ? catalogue::typed_figure_refusal(catalogue::Figure::norm, norm)
                                        : catalogue::figure_refusal(catalogue::Figure::norm, norm);
        // All norms are the same kind of figure, so the product is named to show which row is
        // meant.
        if (!why.empty()) refusal = why + " Продукт «" + state_.grid.at(kDishGridProduct, p) + "».";
    }
    if (!refusal.empty()) return refusal + "\r\nБлюдо «" + e.name + "» не сохранено.";
    return {};
}

// Asks whether or not anything was changed, unlike settle_editor().
void DishPage::clear_editor()
{
    if (!work_.link().ui().confirm(std::string(kClearQuestion))) return;
    clear_editor_fields();
}

void DishPage::fit_norm_to_whole_quantity()
{
    // Works on the row last pointed at, which may differ from the current row of the grid;
    // point_at_row() sets it to -1 when the pointer is outside the rows.
    const int row = state_.pointer_row;
    if (row < 0 || row >= state_.grid.rows()) return;
    // Both names refer to the cells themselves, so the cells must not be written before the
    // fitting has read them.
    const std::string& norm = state_.grid.at(kDishGridNorm, row);
    const std::string& quantity = state_.grid.at(kDishGridQuantity, row);
    std::string refusal = catalogue::figure_refusal(catalogue::Figure::portions, state_.editor.portions);
    if (refusal.empty()) refusal = catalogue::fitting_refusal(state_.editor.portions, norm, quantity);
    if (!refusal.empty()) {
        work_.link().ui().inform(refusal);
        return;
    }
    catalogue::FittingOutcome outcome;
    {
        // The inner block ends the busy state before the outcome is told to the user.
        BusyScope busy(work_.link());
        outcome = catalogue::fit_norm_to_whole(state_.editor.portions, norm, quantity);
    }
    if (!outcome.fitted()) {
        work_.link().ui().inform(outcome.message);
        return;
    }
    // Norm and quantity come from the same outcome and are set together; working the quantity out
    // again through commit_norm() could show another text than the fitted one.
    state_.grid.set(kDishGridNorm, row, std::move(outcome.norm));
    state_.grid.set(kDishGridQuantity, row, std::move(outcome.quantity));
    work_.link().notify(Change::cells(parts_.dish_grid, row, kDishGridNorm, kDishGridQuantity));
    show_live_price();
}

// Adds up price times norm over the products, without the portions, since the price is for one.
// Prices 50 and 80 with norms 0.1 and 0.05 give 5 + 4 = 9.
void DishPage::show_live_price()
{
    double price = 0;
    for (int p = 0; p < product_count(); ++p)
        price += read_number(state_.grid.at(kDishGridPrice, p)) *
                 catalogue::read_figure(catalogue::Figure::norm, state_.grid.at(kDishGridNorm, p));
    // The hint holds the sum in general form and is what gets stored; the caption is made from it
    // for display.
    state_.editor.price_hint = catalogue::general_form(price);
    state_.editor.price_caption = format_portion_price(state_.editor.price_hint);
    work_.link().notify(Change::whole(parts_.dish_price));
}

// Makes a norm cell current. Any other cell is refused and the current one stays, so callers must
// look at the result before they write.
bool DishPage::select_norm_cell(int col, int row)
{
    if (col != kDishGridNorm || row < 0 || row >= state_.grid.rows()) return false;
    state_.grid_col = col;
    state_.grid_row = row;
    return true;
}

void DishPage::press_key(Key key)
{
    // Enter goes one row down and stops at the last: in a grid of 5 rows, row 4 stays current.
    if (key == Key::enter && state_.grid_row + 1 < state_.grid.rows()) {
        ++state_.grid_row;
        work_.link().notify(Change::current(parts_.dish_grid));
    }
}

// Brings the quantity and the price in line with the current cell, which the caller must have
// chosen and, unless the key is Key::del, already filled.
void DishPage::commit_norm(Key key)
{
    const int row = state_.grid_row;
    if (key == Key::del) state_.grid.set(state_.grid_col, row, {});
    if (state_.grid_col == kDishGridNorm) {
        // 20 portions with a norm of 0.15 make a quantity of 3.
        const double quantity =
            catalogue::read_figure(catalogue::Figure::portions, state_.editor.portions) *
            catalogue::read_figure(catalogue::Figure::norm, state_.grid.at(kDishGridNorm, row));
        state_.grid.set(kDishGridQuantity, row, format_quantity(catalogue::GeneralForm(quantity).view()));
        // The norm typed and its quantity: two cells, so an open editor keeps its text.
        work_.link().notify(Change::cells(parts_.dish_grid, row, kDishGridNorm, kDishGridQuantity));
        show_live_price();
    } else {
        work_.link().notify(Change::cell(parts_.dish_grid, state_.grid_col, row));
    }
}

void DishPage::edit_norm(int row, std::string text)
{
    // The cell is made current first because commit_norm() takes its row and column from the
    // state, not from a parameter.
    if (!select_norm_cell(kDishGridNorm, row)) return;
    state_.grid.set(kDishGridNorm, row, std::move(text));
    commit_norm(Key::other);
}

// Works out the quantity of each product after a change of the portions. 3 portions with a norm of
// 0.1239 make 0.3717, cut to 0.371 where rounding would give 0.372. The price is left alone, being
// that of one portion.
void DishPage::portions_changed()
{
    // Beyond their bounds the portions count as 0 here, as in the calculation; «Добавить блюдо»
    // refuses them by name.
    const double portions = catalogue::read_figure(catalogue::Figure::portions, state_.editor.portions);
    for (int p = 0; p < product_count(); ++p) {
        const std::string& norm = state_.grid.at(kDishGridNorm, p);
        if (norm.empty()) {
            // A product without a norm shows an empty quantity and not a zero.
            state_.grid.set(kDishGridQuantity, p, {});
        } else {
            // Cut, not rounded, as the field has always shown it.
            state_.grid.set(
                kDishGridQuantity, p,
                catalogue::cut_decimals(
                    catalogue::GeneralForm(portions * catalogue::read_figure(catalogue::Figure::norm, norm))
                        .view(),
                    3));
        }
    }
    // One notice covers the column, sent when all its rows are done.
    work_.link().notify(Change::column(parts_.dish_grid, kDishGridQuantity));
}

void DishPage::point_at_row(int row)
{
    // Keeps the row for fit_norm_to_whole_quantity(), with -1 for a pointer outside the rows.
    state_.pointer_row = row >= 0 && row < state_.grid.rows() ? row : -1;
    // A single row without a product name stands for a grid with no products; there is no norm to
    // type there, so the dish name gets the focus.
    if (state_.grid.rows() == 1 && state_.grid.at(kDishGridProduct, 0).empty())
        work_.link().notify(Event::of(parts_.dish_editor, Event::Kind::focus_dish_name));
}

DishCellLook DishPage::cell_look(int col, int row) const
{
    DishCellLook look;
    const bool no_product = state_.grid.at(kDishGridProduct, 0).empty();
    // Norm cells go without the frame, except the first one while the grid has no products.
    look.framed = col != kDishGridNorm || (row == 0 && no_product);
    look.align = col == kDishGridProduct ? DishCellLook::Align::left
                 : col == kDishGridPrice ? DishCellLook::Align::right
                                         : DishCellLook::Align::centre;
    // Red is just a mark for the eye; whether the norm is refused is decided by check_typed_norm()
    // and store_refusal().
    look.red = col == kDishGridNorm && too_many_decimals(state_.grid.at(col, row));
    return look;
}

}  // namespace menu::app
