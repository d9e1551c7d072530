// The dish base sub-page ("База блюд"): the dish list of the chosen section, the dish editor with
// its dish-composition grid, and the section's cost and deviation. Each command is what one
// control of the page does; the page follows the document's events and tells its own parts' views
// what changed. The list and the page are in dish_page.cpp, the editor in dish_editor.cpp.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/card_commands.h"
#include "app/dish_list.h"
#include "app/document/menu_document.h"
#include "app/page_part.h"
#include "app/page_state.h"
#include "catalogue/calculation.h"
#include "catalogue/dishes.h"
#include "documents/nutrition_check.h"

namespace menu::app {

class Workplace;

// The fields of the dish editor, as typed.
struct DishEditorState
{
    std::string price_caption;  // the price of one portion as shown
    std::string price_hint;     // its tooltip: the same price in general form (stored in row 1)
    std::string name;           // "Наименование блюда", multi-line
    std::string calories;       // "Калорийность"
    std::string portions;       // "Количество порций"
    std::string yield;          // "Выход"
    std::string section;        // "Раздел"
    std::string recipe;    // "Номер блюда по сборнику рецептур, ТТК, СТП"
    std::string proteins;  // "Б:"
    std::string fats;      // "Ж:"
    std::string carbohydrates;  // "У:"

    bool operator==(const DishEditorState&) const = default;
};

// The text fields of the dish editor (the number of portions has its own command).
enum class DishField
{
    name,
    calories,
    yield,
    section,
    recipe,
    proteins,
    fats,
    carbohydrates,
};

// Columns of the dish-composition grid.
inline constexpr int kDishGridProduct = 0;   // "Продукт"
inline constexpr int kDishGridPrice = 1;     // "Цена": marked-up price
inline constexpr int kDishGridNorm = 2;      // norm of one portion of the dish in the editor
inline constexpr int kDishGridQuantity = 3;  // norm × portions
inline constexpr int kDishGridTotal = 4;  // "Итого" / "Кол-во продуктов" over the chosen dishes
inline constexpr int kDishGridSum = 5;  // "Итого" / "Сумма"
inline constexpr int kDishGridCols = 6;

// A figure of the nutrition line of a meal: «530 ккал», within its range or not, the range in its
// hint.
struct NutritionFigure
{
    std::string text;
    std::string hint;
    bool within = true;
    bool operator==(const NutritionFigure&) const = default;
};

// The sums of a meal of the chosen kind («Завтрак»), or of the day («За день»).
struct NutritionLine
{
    std::string caption;
    std::vector<NutritionFigure> figures;
    bool operator==(const NutritionLine&) const = default;
};

struct DishPageState
{
    // The dish list: caption the dish name; sub-items "1 п" (price of one portion), "порц.", "вых.";
    // checked when the dish is chosen for the menu.
    ListState list;
    std::string count;   // "Всего наименований:"
    std::string search;  // "Найти:"

    DishEditorState editor;
    TextGrid grid;  // the dish's products, one row each
    int grid_col = kDishGridNorm;
    int grid_row = 0;
    int pointer_row = -1;  // pointer_row: the grid row under the pointer

    std::string day_cost;        // "Стоимость одного дня:"
    std::string deviation;       // "Погрешность:"
    std::string deviation_hint;  // its hint

    // The nutrition check of the chosen kind: a line per meal and one for the day, and what is
    // not counted or why there is nothing to check.
    std::vector<NutritionLine> nutrition;
    std::string nutrition_note;
    // The dishes of every meal whose portion is outside the mass of its course: name → why.
    std::map<std::string, std::string, std::less<>> mass_warnings;
    // The dishes of every meal whose «Раздел» names no course, so no mass is checked: name → why.
    std::map<std::string, std::string, std::less<>> mass_notes;
    // The eaters of the chosen kind on the day edited, when they are given.
    std::optional<int> eaters;
};

// How cell_look draws a cell.
struct DishCellLook
{
    enum class Align
    {
        left,
        centre,
        right
    };
    bool framed = false;  // shaded in frame_colour: not editable
    Align align = Align::centre;
    bool red = false;  // a norm with six or more decimals
    bool operator==(const DishCellLook&) const = default;
};

// How item_look draws an item; no background means the list's own.
struct DishItemLook
{
    Rgb text;
    std::optional<Rgb> background;
    std::string mass_warning;  // the portion is outside the mass of its course: why
    std::string mass_note;     // the portion has no mass norm: why
    // A chosen dish whose portions are not the day's eaters: «Питающихся: 112».
    std::string eaters_note;
    bool operator==(const DishItemLook&) const = default;
};

class DishPage final : private DocumentObserver
{
  public:
    // The parts of the page the window's views follow.
    struct Parts
    {
        PagePart dish_labels{"dish_labels"};        // count, day cost, deviation and its hint
        PagePart dish_nutrition{"dish_nutrition"};  // the nutrition lines, their note and the mass warnings
        PagePart dish_editor{"dish_editor"};  // every field of the editor but the price; its name's focus
        PagePart dish_price{"dish_price"};    // the price caption and hint (they follow each norm typed)
        PagePart dish_list{"dish_list"};      // state().list
        PagePart dish_grid{"dish_grid"};      // state().grid (current cell: grid_col, grid_row); its focus
    };
    const Parts& parts() const { return parts_; }

    // Keys the grid tells apart.
    enum class Key
    {
        other,
        enter,
        del
    };

    explicit DishPage(Workplace& work);
    ~DishPage() override;
    DishPage(const DishPage&) = delete;
    DishPage& operator=(const DishPage&) = delete;

    DishPageState& state() { return state_; }
    const DishPageState& state() const { return state_; }

    // Empties the page (a base is loading): one empty grid row.
    void reset();
    // The grid gets one row per product.
    void set_rows(int rows);
    // Refreshes the page from the base (refresh_sub_page): the grid's products and prices, the marked-up
    // prices of the kind, the current sheet recomputed, the dish list and its totals.
    void refresh();

    // --- the dish list ------------------------------------------------------------------------
    // Shows the selected dish in the editor.
    void show_selected_dish();
    // The check box of `item` changed to `checked`: chooses or unchooses the dish. Ignored in
    // the busy state, while the list is being filled.
    void set_dish_chosen(int item, bool checked);
    void unchoose_all();  // "Снять выбор блюд"
    void choose_all();    // "Выбрать все блюда"
    // Every dish of the list, then the sheet is recomputed and shown.
    void choose_all_in_list(bool chosen);
    // Every slot of every sheet of the chosen kind, then the kind's sheets are recomputed; the
    // requisition page shows the new requisition (its unchoose_all_dishes_of_kind).
    void choose_all_in_kind(bool chosen);
    void delete_selected_dish();  // "Удалить": deletes the selected dish after a question
    // The search field changed: the list is repainted with the matches marked.
    void search_changed();
    // What is typed into the search field, then the list is repainted.
    void type_search(std::string text);
    // The dish at `row` of the list is chosen and shown in the editor.
    void select_dish(int row);
    // What is typed into a field of the dish editor; kept until the dish is stored.
    void type_field(DishField field, std::string text);
    // What is typed into "Количество порций"; the quantities follow.
    void type_portions(std::string text);
    // The person has left a field of the editor (or its cell of the grid): a figure there that is
    // no number, below zero or beyond its bound is refused with a message naming the field and
    // the text, and the field gets back the value it had. Other fields take any text.
    void check_typed_field(DishField field);
    void check_typed_portions();
    void check_typed_norm(int row);
    // A dragged item may be dropped on any other item.
    bool can_drop_on(int target) const;
    // The selected item was dropped on `target` (-1: not on an item).
    void drop_on(int target);
    // Exchanges the places of the dishes at two list positions.
    void swap_dishes(int first, int second);

    // True when the item's caption contains the search text, both in lower case.
    bool search_marked(int item) const;
    DishItemLook item_look(int item) const;

    // Checks the chosen kind against the nutrition norms again and shows the result; after a tick
    // only the shown section is checked again.
    void show_nutrition(bool only_shown_section = false);

    // --- "Калькуляционная карточка" of the list's context menu ---------------------------------
    void card_of_selected() { cards_.card_of_selected(state_.list.selected_item()); }  // "Выделенного блюда"
    void cards_of_ticked() { cards_.cards_of_ticked(state_.list.items); }  // "Всех отмеченных"
    void cards_of_all() { cards_.cards_of_all(state_.list.items); }        // "Всех блюд"
    CardCommands& cards() { return cards_; }

    // --- the dish editor ----------------------------------------------------------------------
    void store_dish();    // "Добавить блюдо": stores the editor as a new or a changed dish
    void clear_editor();  // "Очистить": empties the editor after a question
    // True when the editor holds what differs from the dish it showed (or, emptied, from nothing):
    // a field or a norm typed. The price and the quantities only follow the norms.
    bool editor_changed() const;
    // Before the dish in the editor is left (another dish, section, kind or page, the day, the
    // program): when it holds changes, asks «Сохранить изменения блюда «…»?». «Сохранить» stores
    // it as «Добавить блюдо» does, without asking about a dish of the same name; «Не сохранять»
    // empties the editor. True to go on; false when the person cancelled or the dish could not be
    // stored (and they were told why): the editor and the list's selection stay as they are.
    bool settle_editor();

    // Only the norm column can be selected; true when the cell was selected.
    bool select_norm_cell(int col, int row);
    // Enter moves the selection one row down.
    void press_key(Key key);
    // A key was released in the grid, whose selected cell holds what was typed: column 3 of the
    // row and the price of one portion follow the norm.
    void commit_norm(Key key);
    // Typing a norm: selects the cell, puts the text in and releases the key.
    void edit_norm(int row, std::string text);
    // A key was released in the number-of-portions field: column 3 follows for every norm.
    void portions_changed();
    // The pointer moved over grid row `row` (-1 outside the rows).
    void point_at_row(int row);
    // "Целое кол-во продуктов": lowers the norm of the row under the pointer just enough that its
    // quantity for all portions is a whole number; changes only the editor.
    void fit_norm_to_whole_quantity();
    DishCellLook cell_look(int col, int row) const;

    // --- supporting operations -----------------------------------------------------------------
    // Empties the grid and fills the product names and marked-up prices.
    void fill_grid_products();
    // Refills the dish list from the current menu sheet; ends with the grid's totals.
    void fill_dish_list();
    // Empties the editor: its fields and the grid's norms and quantities.
    void clear_editor_fields();
    // Shows the current sheet's per-product totals in the grid's last two columns.
    void show_totals();

  private:
    // The figures of the chosen kind made anew (printing, the daily file) are shown.
    void base_changed(const BaseEvent& event) override;
    catalogue::CalcTables tables() const;
    catalogue::Pump pump();
    int product_count() const;
    int slot_of(const std::string& name) const;
    // The row-11 position of a list item.
    int position_of(int item) const;
    catalogue::DishFields fields_of_editor() const;
    // The editor's fields and norms into the slot (document operation write_dish).
    void write_editor_into(int slot, bool is_new);
    // Stores the editor as a new dish or as changes to the dish of the same name (asking first
    // when `ask_to_change`) and empties it; true when the dish was stored.
    bool store(bool ask_to_change);
    // The editor as it is now is what it showed.
    void remember_shown();
    // Why the dish in the editor cannot be stored (a text the base cannot keep, a figure beyond
    // its bounds), naming the dish, the field and what is wrong; empty when it can.
    std::string store_refusal() const;
    // Recomputes the current sheet, shows its cost and deviation and the grid's totals.
    void recalculate_sheet(bool only_this_sheet_changed = false);
    // The list's check boxes as the section's dishes are chosen in the base.
    void show_choices();
    // «Стоимость одного дня:» and «Погрешность:» of the section shown.
    void show_section_figures(const std::optional<catalogue::SectionFigures>& figures);
    void show_live_price();
    void show_count();

    Workplace& work_;
    Parts parts_;
    CardCommands cards_{work_};
    DishPageState state_;
    documents::NutritionCheck nutrition_;  // the last check, which a tick brings up to date
    // What the editor showed when it was last filled or emptied, norms included.
    DishEditorState shown_;
    std::vector<std::string> shown_norms_;
    // The figures last taken: a figure refused where it is typed goes back to them.
    DishEditorState accepted_;
    std::vector<std::string> accepted_norms_;
    // The row-11 position of each item of the list, so the order is changed where the item
    // really stands even when row 11 names a dish that has no slot.
    std::vector<int> positions_;
};

}  // namespace menu::app
