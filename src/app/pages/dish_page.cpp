#include "app/pages/dish_page.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/document/dishes.h"
#include "app/document/products.h"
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

using catalogue::read_number;
using catalogue::format_portion_norm;
using catalogue::format_portion_price;
using catalogue::format_quantity;
using catalogue::format_sum;

constexpr std::string_view kNoNameMessage = "Зачем вам блюдо без названия? Я не буду вносить такие данные.";
constexpr std::string_view kFullMessage =
    "Вы исчерпали лимит свободного места в базе. Наверно стоит есть поменьше.";
constexpr std::string_view kChangeQuestion = "Такое блюдо уже есть. Внести изменения?";
constexpr std::string_view kClearQuestion = "Все несохраненные изменения будут удалены.\r\nОчистить?";
constexpr std::string_view kDeleteQuestion = "Вы действительно хотите удалить \r\n";

constexpr Rgb kRed{0xFF0000};
constexpr Rgb kBlack{0x000000};

// A norm typed with six or more decimals is drawn in red: the figures keep only five to eight.
// Characters are counted, not bytes: a Cyrillic letter takes two bytes of the text.
bool too_many_decimals(const std::string& text)
{
    std::size_t separator = text.find(',');
    if (separator == std::string::npos) separator = text.find('.');
    if (separator == std::string::npos) return false;
    return utf8_characters(std::string_view(text).substr(separator + 1)) >= 6;
}

// The figure a field of the editor holds, if it holds one; the other fields take any text.
std::optional<catalogue::Figure> figure_of(DishField field)
{
    switch (field) {
        case DishField::calories: return catalogue::Figure::calories;
        case DishField::proteins: return catalogue::Figure::proteins;
        case DishField::fats: return catalogue::Figure::fats;
        case DishField::carbohydrates: return catalogue::Figure::carbohydrates;
        case DishField::name:
        case DishField::yield:
        case DishField::section:
        case DishField::recipe: return std::nullopt;
    }
    return std::nullopt;
}

std::string* text_of(DishEditorState& editor, DishField field)
{
    switch (field) {
        case DishField::name: return &editor.name;
        case DishField::calories: return &editor.calories;
        case DishField::yield: return &editor.yield;
        case DishField::section: return &editor.section;
        case DishField::recipe: return &editor.recipe;
        case DishField::proteins: return &editor.proteins;
        case DishField::fats: return &editor.fats;
        case DishField::carbohydrates: return &editor.carbohydrates;
    }
    return nullptr;
}

// What the person is told of the value a refused figure goes back to.
std::string kept_value(const std::string& old)
{
    return old.empty() ? std::string("Поле оставлено пустым.") : "Оставлено прежнее значение «" + old + "».";
}

// A stored norm as the grid shows it; one beyond its bound as it stands, for the user to mend.
std::string shown_norm(std::string_view stored)
{
    if (catalogue::beyond_bound(catalogue::Figure::norm, stored)) return std::string(stored);
    return format_portion_norm(stored);
}

}  // namespace

DishPage::DishPage(Workplace& work) : work_(work)
{
    state_.grid.resize(kDishGridCols, 1);
    work_.document().observe(*this);
}

DishPage::~DishPage()
{
    work_.document().forget(*this);
}

void DishPage::base_changed(const BaseEvent& event)
{
    switch (event.kind) {
        case BaseEvent::Kind::products_inserted:
            state_.grid.set_rows(work_.document().product_rows());
            for (int p = event.first; p <= event.last; ++p) {
                for (int c = 0; c < kDishGridCols; ++c) state_.grid.set(c, p, {});
                state_.grid.set(kDishGridProduct, p, product_name(work_.document(), p));
            }
            work_.link().notify(Change::inserted(parts_.dish_grid, event.first, event.last));
            return;
        case BaseEvent::Kind::products_removed:
            for (int p = event.last; p >= event.first; --p) state_.grid.remove_row(p);
            state_.grid_row = std::min(state_.grid_row, state_.grid.rows() - 1);
            work_.link().notify(Change::removed(parts_.dish_grid, event.first, event.last));
            return;
        case BaseEvent::Kind::product_renamed:
            for (int p = event.first; p <= event.last; ++p) {
                const std::string name = product_name(work_.document(), p);
                if (name.empty()) {
                    for (int c = 0; c < kDishGridCols; ++c) state_.grid.set(c, p, {});
                } else {
                    state_.grid.set(kDishGridProduct, p, name);
                }
                work_.link().notify(Change::row(parts_.dish_grid, p));
            }
            return;
        case BaseEvent::Kind::figures: break;
        default: return;
    }
    if (event.kind_name != work_.chosen_kind()) return;
    const catalogue::CalcTables shown = tables();
    for (const catalogue::SheetFigures& sheet : event.figures->sheets) {
        if (!catalogue::is_shown_sheet(work_.document().book(), shown, sheet.sheet)) continue;
        state_.day_cost = sheet.figures.cost;
        state_.deviation = sheet.figures.deviation;
        state_.deviation_hint = sheet.figures.deviation_hint;
    }
    show_totals();
}

catalogue::CalcTables DishPage::tables() const
{
    return catalogue::tables_of(work_.document().book(), work_.chosen_kind(), work_.chosen_section());
}

catalogue::Pump DishPage::pump()
{
    return work_.link().pumper();
}

int DishPage::product_count() const
{
    return state_.grid.rows();
}

int DishPage::slot_of(const std::string& name) const
{
    return base::find_dish_slot(work_.document().book(), work_.selection().menu_sheet_index, name);
}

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
    remember_shown();
    for (const PagePart* part :
         {&parts_.dish_list, &parts_.dish_labels, &parts_.dish_editor, &parts_.dish_price, &parts_.dish_grid})
        work_.link().notify(Change::whole(*part));
}

void DishPage::set_rows(int rows)
{
    state_.grid.resize(kDishGridCols, std::max(rows, 1));
    // The products' names are shown whatever kind is chosen; their prices when the page is.
    for (int p = 0; p < state_.grid.rows(); ++p)
        state_.grid.set(kDishGridProduct, p, product_name(work_.document(), p));
    state_.grid_row = std::min(state_.grid_row, state_.grid.rows() - 1);
    work_.link().notify(Change::whole(parts_.dish_grid));
}

void DishPage::refresh()
{
    fill_grid_products();
    catalogue::write_kind_prices(work_.document().book(), work_.chosen_kind(),
                                 work_.selection().kind_block_col, product_count(),
                                 catalogue::ProductPositions::kept, pump());
    recalculate_sheet();
    fill_dish_list();
    state_.grid_col = kDishGridNorm;
    state_.grid_row = 0;
    work_.link().notify(Change::current(parts_.dish_grid));
    work_.link().notify(Event::of(parts_.dish_grid, Event::Kind::focus_dish_cell, state_.grid_col, state_.grid_row));
}

// --- supporting operations ---------------------------------------------------------------------

void DishPage::fill_grid_products()
{
    const Sheet& requisition = work_.document().requisition_sheet();
    state_.grid.clear();
    for (int p = 0; p < product_count(); ++p) {
        state_.grid.set(kDishGridProduct, p,
                        std::string(requisition.cell_text(base::kProductNameCol, base::requisition_row(p))));
        const double price = catalogue::marked_up_price(work_.document().book(), work_.selection().kind_block_col, p);
        state_.grid.set(kDishGridPrice, p, format_sum(catalogue::GeneralForm(price).view()));
        work_.link().pump();
    }
    work_.link().notify(Change::rows(parts_.dish_grid, 0));
}

ListItem DishPage::item_of(const catalogue::DishFields& fields) const
{
    return {fields.name, {format_portion_price(fields.price), fields.portions, fields.yield}, false};
}

void DishPage::fill_dish_list()
{
    BusyScope busy(work_.link());  // the check boxes set below are not choices
    state_.list.clear();
    positions_.clear();
    clear_editor_fields();
    if (const Sheet* sheet = work_.document().book().sheets.sheet(work_.selection().menu_sheet_index);
        sheet && work_.selection().menu_sheet_index >= base::kFirstMenuSheet) {
        for (const catalogue::DishEntry& dish :
             catalogue::dish_order(work_.document().book(), work_.selection().menu_sheet_index)) {
            ListItem item = item_of(catalogue::read_dish_fields(*sheet, dish.slot));
            item.checked = catalogue::is_chosen(*sheet, dish.slot);
            state_.list.items.push_back(std::move(item));
            positions_.push_back(dish.position);
        }
    }
    work_.link().notify(Change::whole(parts_.dish_list));
    show_count();
    show_totals();
}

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
    for (int col = kDishGridTotal; col < state_.grid.cols(); ++col) state_.grid.clear_column(col);
    work_.link().notify(Change::columns(parts_.dish_grid, kDishGridTotal, kDishGridSum));
    const auto totals =
        catalogue::section_totals(work_.document().book(), work_.selection().menu_sheet_index, product_count(), pump());
    if (!totals) return;
    for (int p = 0; p < product_count(); ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (i < totals->quantity.size()) state_.grid.set(kDishGridTotal, p, totals->quantity[i]);
        if (i < totals->sum.size()) state_.grid.set(kDishGridSum, p, totals->sum[i]);
    }
}

void DishPage::recalculate_sheet(bool only_this_sheet_changed)
{
    const catalogue::CalcTables current = tables();
    const auto figures =
        catalogue::recompute_section(work_.document().book(), current, work_.selection().menu_sheet_index, pump());
    if (figures && catalogue::is_shown_sheet(work_.document().book(), current, work_.selection().menu_sheet_index)) {
        state_.day_cost = figures->cost;
        state_.deviation = figures->deviation;
        state_.deviation_hint = figures->deviation_hint;
        work_.link().notify(Change::whole(parts_.dish_labels));
    }
    show_nutrition(only_this_sheet_changed);
}

void DishPage::show_nutrition(bool only_shown_section)
{
    if (only_shown_section)
        recheck_nutrition(work_, nutrition_, work_.chosen_section());
    else
        nutrition_ = nutrition_check(work_);
    const documents::NutritionCheck& check = nutrition_;
    state_.nutrition.clear();
    const auto warned_before = std::exchange(state_.mass_warnings, {});
    state_.nutrition_note.clear();
    const std::string age(catalogue::age_group_name(check.age));
    const auto line_of = [&](std::string caption, const std::vector<documents::FigureCheck>& sums) {
        NutritionLine line{std::move(caption), {}};
        for (const documents::FigureCheck& sum : sums) {
            const bool energy = sum.figure == "ккал";
            const std::string unit = energy ? " ккал" : " г";
            const std::string value = catalogue::short_figure_text(sum.value);
            line.figures.push_back(
                {energy ? value + unit : sum.figure + " " + value + unit,
                 "Норма " + catalogue::short_figure_text(sum.range.low) + "–" +
                     catalogue::short_figure_text(sum.range.high) + unit + " (" + age + ")",
                 sum.verdict == catalogue::Verdict::within});
        }
        state_.nutrition.push_back(std::move(line));
    };
    std::vector<std::string> not_counted;
    for (const documents::MealCheck& meal : check.meals) {
        line_of(meal.section, meal.sums);
        for (const documents::FigureCheck& yield : meal.yields) {
            if (yield.verdict == catalogue::Verdict::within) continue;
            const std::string dish = yield.figure.substr(std::string_view("выход: ").size());
            state_.mass_warnings[dish] = "Выход " + catalogue::short_figure_text(yield.value) + " г при норме " +
                                         catalogue::short_figure_text(yield.range.low) + "–" +
                                         catalogue::short_figure_text(yield.range.high) + " г (" + age + ")";
        }
        for (const std::string& dish : meal.unreadable) not_counted.push_back(meal.section + ": " + dish);
    }
    if (check.meals.size() > 1) line_of("За день", check.day);
    if (work_.chosen_kind().empty()) {
        state_.nutrition_note = {};
    } else if (check.age == catalogue::AgeGroup::none) {
        state_.nutrition_note = "Нормы питания не проверяются: у вида меню не указан возраст (страница «Настройки»)";
    } else if (check.meals.empty()) {
        state_.nutrition_note = "Нормы питания не проверяются: ни у одного раздела не указан приём пищи (страница «Настройки»)";
    } else if (!not_counted.empty()) {
        state_.nutrition_note = "Не учтено: ";
        for (std::size_t i = 0; i < not_counted.size(); ++i) state_.nutrition_note += (i ? "; " : "") + not_counted[i];
    }
    work_.link().notify(Change::whole(parts_.dish_nutrition));
    // The marks of the list follow, without disturbing it when they stay as they were.
    if (state_.mass_warnings != warned_before) work_.link().notify(Change::rows(parts_.dish_list, 0));
}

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
    if (slot < 0) return;
    const Sheet& sheet = work_.document().sheet(work_.selection().menu_sheet_index);
    const catalogue::DishFields fields = catalogue::read_dish_fields(sheet, slot);
    DishEditorState& e = state_.editor;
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

void DishPage::set_dish_chosen(int item, bool checked)
{
    if (work_.link().busy()) return;
    if (item < 0 || item >= static_cast<int>(state_.list.items.size())) return;
    BusyScope busy(work_.link());
    ListItem& listed = state_.list.items[static_cast<std::size_t>(item)];
    const MenuDocument::Edit edit(work_.document(),
                                  std::string(checked ? "выбор" : "отмена выбора") + " блюда «" + listed.caption + "»");
    listed.checked = checked;
    const int slot = slot_of(listed.caption);
    if (slot >= 0) catalogue::set_chosen(work_.document().sheet(work_.selection().menu_sheet_index), slot, checked);
    work_.document().mark_unsaved();
    work_.link().notify(Change::cell(parts_.dish_list, 0, item));
    recalculate_sheet(/*only_this_sheet_changed*/ true);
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

void DishPage::choose_all_in_kind(bool chosen)
{
    BusyScope busy(work_.link());
    choose_dishes_of_kind(work_.document(), work_.chosen_kind(), chosen, pump());
}

void DishPage::choose_all_in_list(bool chosen)
{
    BusyScope busy(work_.link());
    const MenuDocument::Edit edit(work_.document(), std::string(chosen ? "выбор" : "отмена выбора") +
                                                          " всех блюд раздела «" + work_.chosen_section() + "»");
    for (ListItem& item : state_.list.items) {
        item.checked = chosen;
        const int slot = slot_of(item.caption);
        if (slot >= 0) catalogue::set_chosen(work_.document().sheet(work_.selection().menu_sheet_index), slot, chosen);
    }
    work_.document().mark_unsaved();
    work_.link().notify(Change::column(parts_.dish_list, 0));
    recalculate_sheet();
    show_totals();
}

void DishPage::delete_selected_dish()
{
    const ListItem* item = state_.list.selected_item();
    if (!item) return;
    const std::string name = item->caption;
    if (!work_.link().ui().confirm(std::string(kDeleteQuestion) + name)) return;

    BusyScope busy(work_.link());
    const MenuDocument::Edit edit(work_.document(), "удаление блюда «" + name + "»");
    const auto i = static_cast<std::size_t>(state_.list.selected);
    const int position = position_of(state_.list.selected);
    const int slot = slot_of(name);
    if (slot >= 0)
        catalogue::delete_dish(work_.document().book(), work_.selection().menu_sheet_index, slot, position);
    else
        catalogue::remove_from_order(work_.document().sheet(work_.selection().menu_sheet_index), position);
    work_.document().mark_unsaved();
    state_.list.items.erase(state_.list.items.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < positions_.size()) positions_.erase(positions_.begin() + static_cast<std::ptrdiff_t>(i));
    for (int& later : positions_)
        if (position >= 0 && later > position) --later;
    state_.list.selected = -1;
    work_.link().notify(Change::removed(parts_.dish_list, static_cast<int>(i), static_cast<int>(i)));
    work_.link().notify(Change::current(parts_.dish_list));
    show_count();
    recalculate_sheet();
    show_totals();
}

void DishPage::type_search(std::string text)
{
    state_.search = std::move(text);
    search_changed();
}

void DishPage::select_dish(int row)
{
    // A click on the dish being typed keeps what is typed.
    if (row == state_.list.selected && editor_changed()) return;
    if (!settle_editor()) return;
    state_.list.selected = row;
    // A dish stored on the way may have moved the list's current row back to itself.
    work_.link().notify(Change::current(parts_.dish_list));
    show_selected_dish();
}

void DishPage::type_field(DishField field, std::string text)
{
    if (std::string* target = text_of(state_.editor, field)) *target = std::move(text);
}

void DishPage::check_typed_field(DishField field)
{
    const auto figure = figure_of(field);
    std::string* typed = text_of(state_.editor, field);
    std::string* accepted = text_of(accepted_, field);
    if (!figure || !typed || !accepted || *typed == *accepted) return;
    const std::string refusal = catalogue::typed_figure_refusal(*figure, *typed);
    if (refusal.empty()) {
        *accepted = *typed;
        return;
    }
    *typed = *accepted;
    work_.link().notify(Change::whole(parts_.dish_editor));
    work_.link().ui().inform(refusal + "\r\n" + kept_value(*accepted));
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
    portions_changed();
    work_.link().ui().inform(refusal + "\r\n" + kept_value(accepted_.portions));
}

void DishPage::check_typed_norm(int row)
{
    if (row < 0 || row >= product_count()) return;
    const auto i = static_cast<std::size_t>(row);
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
    state_.grid_row = row;
    state_.grid.set(kDishGridNorm, row, accepted_norms_[i]);
    commit_norm(Key::other);
    work_.link().ui().inform(refusal + "\r\nПродукт «" + state_.grid.at(kDishGridProduct, row) + "». " +
                        kept_value(accepted_norms_[i]));
}

void DishPage::type_portions(std::string text)
{
    state_.editor.portions = std::move(text);
    portions_changed();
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

DishItemLook DishPage::item_look(int item) const
{
    if (item < 0 || item >= static_cast<int>(state_.list.items.size())) return {};
    const ColourState& colours = work_.settings_state().colours;
    const bool checked = state_.list.items[static_cast<std::size_t>(item)].checked;
    DishItemLook look;
    if (checked) look.background = colours.chosen_row_colour;
    if (search_marked(item))
        look.text = kRed;
    else
        look.text = checked ? colours.chosen_text_colour : kBlack;
    const auto warning = state_.mass_warnings.find(state_.list.items[static_cast<std::size_t>(item)].caption);
    if (warning != state_.mass_warnings.end()) look.mass_warning = warning->second;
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
    BusyScope busy(work_.link());
    swap_dishes(state_.list.selected, target);
}

void DishPage::swap_dishes(int nach, int kon)
{
    if (!state_.list.selected_item()) return;
    const int count = static_cast<int>(state_.list.items.size());
    if (nach < 0 || kon < 0 || nach >= count || kon >= count) return;
    const MenuDocument::Edit edit(work_.document(), "порядок блюд раздела «" + work_.chosen_section() + "»");
    catalogue::swap_in_order(work_.document().sheet(work_.selection().menu_sheet_index), position_of(nach), position_of(kon));
    work_.document().mark_unsaved();
    fill_dish_list();
}

// --- the dish editor ----------------------------------------------------------------------------

catalogue::DishFields DishPage::fields_of_editor() const
{
    const DishEditorState& e = state_.editor;
    return {e.price_hint, e.name,   e.calories, e.portions, e.yield,
            e.section,    e.recipe, e.proteins, e.fats,     e.carbohydrates};
}

void DishPage::write_editor_into(int slot)
{
    Sheet& sheet = work_.document().sheet(work_.selection().menu_sheet_index);
    catalogue::write_dish_fields(sheet, slot, fields_of_editor());
    for (int p = 0; p < product_count(); ++p)
        catalogue::store_norm(sheet, slot, p, state_.grid.at(kDishGridNorm, p));
}

void DishPage::store_dish()
{
    store(true);
}

bool DishPage::store(bool ask_to_change)
{
    DishEditorState& e = state_.editor;
    e.name = catalogue::dish_name_from_text(e.name);
    if (e.name.empty()) {
        work_.link().notify(Change::whole(parts_.dish_editor));
        work_.link().ui().inform(std::string(kNoNameMessage));
        return false;
    }

    if (const std::string refusal = store_refusal(); !refusal.empty()) {
        work_.link().notify(Change::whole(parts_.dish_editor));
        work_.link().ui().inform(refusal);
        return false;
    }
    bool stored = false;
    const MenuDocument::Edit edit(work_.document(), "блюдо «" + e.name + "»");

    int found = -1;
    for (std::size_t i = 0; i < state_.list.items.size(); ++i)
        if (state_.list.items[i].caption == e.name) found = static_cast<int>(i);

    if (work_.selection().menu_sheet_index >= base::kFirstMenuSheet) {
        if (found < 0) {
            const int slot = catalogue::slot_for_new_dish(work_.document().book(), work_.selection().menu_sheet_index, e.name);
            if (slot < 0) {
                work_.link().ui().inform(std::string(kFullMessage));
            } else {
                BusyScope busy(work_.link());
                catalogue::set_chosen(work_.document().sheet(work_.selection().menu_sheet_index), slot, false);
                write_editor_into(slot);
                state_.list.items.push_back(item_of(fields_of_editor()));
                const int added = static_cast<int>(state_.list.items.size()) - 1;
                work_.link().notify(Change::inserted(parts_.dish_list, added, added));
                catalogue::append_to_order(work_.document().book(), work_.selection().menu_sheet_index, e.name);
                // Where the name went: the end of the packed order.
                const auto order = catalogue::dish_order(work_.document().book(), work_.selection().menu_sheet_index);
                positions_.clear();
                for (const auto& dish : order) positions_.push_back(dish.position);
                recalculate_sheet();
                show_totals();
                stored = true;
            }
        } else if (!ask_to_change || work_.link().ui().confirm(std::string(kChangeQuestion))) {
            const int slot = slot_of(e.name);
            if (slot >= 0) {
                BusyScope busy(work_.link());
                write_editor_into(slot);
                ListItem& item = state_.list.items[static_cast<std::size_t>(found)];
                const bool checked = item.checked;
                item = item_of(fields_of_editor());
                item.checked = checked;
                work_.link().notify(Change::row(parts_.dish_list, found));
                recalculate_sheet();
                show_totals();
                stored = true;
            }
        }
    }
    if (stored) work_.document().mark_unsaved();
    // Leaving a dish that could not be stored keeps it in the editor; the button empties it.
    if (!stored && !ask_to_change) return false;
    show_count();
    clear_editor_fields();
    return stored;
}

bool DishPage::editor_changed() const
{
    DishEditorState now = state_.editor;
    now.price_caption = shown_.price_caption;
    now.price_hint = shown_.price_hint;
    if (now != shown_) return true;
    for (int p = 0; p < product_count(); ++p) {
        const auto i = static_cast<std::size_t>(p);
        const std::string& shown = i < shown_norms_.size() ? shown_norms_[i] : std::string();
        if (state_.grid.at(kDishGridNorm, p) != shown) return true;
    }
    return false;
}

void DishPage::remember_shown()
{
    shown_ = state_.editor;
    shown_norms_.clear();
    for (int p = 0; p < product_count(); ++p) shown_norms_.push_back(state_.grid.at(kDishGridNorm, p));
    accepted_ = shown_;
    accepted_norms_ = shown_norms_;
}

bool DishPage::settle_editor()
{
    if (!editor_changed()) return true;
    const std::string name = catalogue::dish_name_from_text(state_.editor.name);
    const std::string question =
        name.empty() ? std::string("Сохранить блюдо без названия?") : "Сохранить изменения блюда «" + name + "»?";
    switch (work_.link().ui().ask_to_save(question)) {
        case SaveAnswer::save:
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

std::string DishPage::store_refusal() const
{
    const DishEditorState& e = state_.editor;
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
        std::string why = norm != shown ? catalogue::typed_figure_refusal(catalogue::Figure::norm, norm)
                                        : catalogue::figure_refusal(catalogue::Figure::norm, norm);
        if (!why.empty()) refusal = why + " Продукт «" + state_.grid.at(kDishGridProduct, p) + "».";
    }
    if (!refusal.empty()) return refusal + "\r\nБлюдо «" + e.name + "» не сохранено.";
    return {};
}

void DishPage::clear_editor()
{
    if (!work_.link().ui().confirm(std::string(kClearQuestion))) return;
    clear_editor_fields();
}

void DishPage::fit_norm_to_whole_quantity()
{
    const int row = state_.pointer_row;
    if (row < 0 || row >= state_.grid.rows()) return;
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
        BusyScope busy(work_.link());
        outcome = catalogue::fit_norm_to_whole(state_.editor.portions, norm, quantity);
    }
    if (!outcome.fitted()) {
        work_.link().ui().inform(outcome.message);
        return;
    }
    state_.grid.set(kDishGridNorm, row, std::move(outcome.norm));
    state_.grid.set(kDishGridQuantity, row, std::move(outcome.quantity));
    work_.link().notify(Change::cells(parts_.dish_grid, row, kDishGridNorm, kDishGridQuantity));
    show_live_price();
}

void DishPage::show_live_price()
{
    double price = 0;
    for (int p = 0; p < product_count(); ++p)
        price += read_number(state_.grid.at(kDishGridPrice, p)) *
                 catalogue::read_figure(catalogue::Figure::norm, state_.grid.at(kDishGridNorm, p));
    state_.editor.price_hint = catalogue::general_form(price);
    state_.editor.price_caption = format_portion_price(state_.editor.price_hint);
    work_.link().notify(Change::whole(parts_.dish_price));
}

bool DishPage::select_norm_cell(int col, int row)
{
    if (col != kDishGridNorm || row < 0 || row >= state_.grid.rows()) return false;
    state_.grid_col = col;
    state_.grid_row = row;
    return true;
}

void DishPage::press_key(Key key)
{
    if (key == Key::enter && state_.grid_row + 1 < state_.grid.rows()) {
        ++state_.grid_row;
        work_.link().notify(Change::current(parts_.dish_grid));
    }
}

void DishPage::commit_norm(Key key)
{
    const int row = state_.grid_row;
    if (key == Key::del) state_.grid.set(state_.grid_col, row, {});
    if (state_.grid_col == kDishGridNorm) {
        const double quantity = catalogue::read_figure(catalogue::Figure::portions, state_.editor.portions) *
                                catalogue::read_figure(catalogue::Figure::norm, state_.grid.at(kDishGridNorm, row));
        state_.grid.set(kDishGridQuantity, row,
                        format_quantity(catalogue::GeneralForm(quantity).view()));
        // The norm typed and its quantity: two cells, so an open editor keeps its text.
        work_.link().notify(Change::cells(parts_.dish_grid, row, kDishGridNorm, kDishGridQuantity));
        show_live_price();
    } else {
        work_.link().notify(Change::cell(parts_.dish_grid, state_.grid_col, row));
    }
}

void DishPage::edit_norm(int row, std::string text)
{
    if (!select_norm_cell(kDishGridNorm, row)) return;
    state_.grid.set(kDishGridNorm, row, std::move(text));
    commit_norm(Key::other);
}

void DishPage::portions_changed()
{
    // Beyond their bounds the portions count as 0 here, as in the calculation; «Добавить блюдо»
    // refuses them by name.
    const double portions = catalogue::read_figure(catalogue::Figure::portions, state_.editor.portions);
    for (int p = 0; p < product_count(); ++p) {
        const std::string& norm = state_.grid.at(kDishGridNorm, p);
        if (norm.empty()) {
            state_.grid.set(kDishGridQuantity, p, {});
        } else {
            // Cut, not rounded, as the field has always shown it.
            state_.grid.set(kDishGridQuantity, p,
                            catalogue::cut_decimals(
                                catalogue::GeneralForm(portions * catalogue::read_figure(catalogue::Figure::norm, norm))
                                    .view(),
                                3));
        }
    }
    work_.link().notify(Change::column(parts_.dish_grid, kDishGridQuantity));
}

void DishPage::point_at_row(int row)
{
    state_.pointer_row = row >= 0 && row < state_.grid.rows() ? row : -1;
    if (state_.grid.rows() == 1 && state_.grid.at(kDishGridProduct, 0).empty())
        work_.link().notify(Event::of(parts_.dish_editor, Event::Kind::focus_dish_name));
}

DishCellLook DishPage::cell_look(int col, int row) const
{
    DishCellLook look;
    const bool no_product = state_.grid.at(kDishGridProduct, 0).empty();
    look.framed = col != kDishGridNorm || (row == 0 && no_product);
    look.align = col == kDishGridProduct ? DishCellLook::Align::left
                 : col == kDishGridPrice ? DishCellLook::Align::right
                                         : DishCellLook::Align::centre;
    look.red = col == kDishGridNorm && too_many_decimals(state_.grid.at(col, row));
    return look;
}

}  // namespace menu::app
