// The dish base sub-page ("База блюд"): the dish list of the chosen section, the dish editor with
// its dish-composition grid, and the section's cost and deviation. Commands are named after the
// handlers of the page's controls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/card_commands.h"
#include "app/page_state.h"
#include "catalogue/calculation.h"
#include "catalogue/dishes.h"

namespace menu::app {

class Editor;

// The fields of the dish editor, as typed.
struct DishEditorState
{
    std::string price_caption;  // sPanel42: the price of one portion as shown
    std::string price_hint;     // sPanel42's hint: the same price in general form (stored in row 1)
    std::string name;           // sMemo1, multi-line
    std::string calories;       // sEdit12 "Калорийность"
    std::string portions;       // Edit17
    std::string yield;          // Edit18
    std::string section;        // sEdit13 "Раздел"
    std::string recipe;  // sEdit9 "Номер блюда по сборнику рецептур, ТТК, СТП"
    std::string proteins;       // sEdit14 "Б:"
    std::string fats;           // sEdit15 "Ж:"
    std::string carbohydrates;  // sEdit16 "У:"

    bool operator==(const DishEditorState&) const = default;
};

// Columns of the dish-composition grid.
inline constexpr int kDishGridProduct = 0;   // "Продукт"
inline constexpr int kDishGridPrice = 1;     // "Цена": marked-up price
inline constexpr int kDishGridNorm = 2;      // norm of one portion of the dish in the editor
inline constexpr int kDishGridQuantity = 3;  // norm × portions
inline constexpr int kDishGridTotal = 4;  // "Итого" / "Кол-во продуктов" over the chosen dishes
inline constexpr int kDishGridSum = 5;  // "Итого" / "Сумма"
inline constexpr int kDishGridCols = 6;

struct DishPageState
{
    // sListView1: caption the dish name; sub-items "1 п" (price of one portion), "порц.", "вых.";
    // checked when the dish is chosen for the menu.
    ListState list;
    std::string count;   // sLabel15, "Всего наименований:"
    std::string search;  // Edit15, "Найти:"

    DishEditorState editor;
    TextGrid grid;  // StringGrid2, one row per product
    int grid_col = kDishGridNorm;
    int grid_row = 0;
    int pointer_row = -1;  // RowSG2_vibran_stroka: the grid row under the pointer

    std::string day_cost;        // sLabel28, "Стоимость одного дня:"
    std::string deviation;       // Label44, "Погрешность:"
    std::string deviation_hint;  // its hint
};

// How StringGrid2DrawCell draws a cell.
struct DishCellLook
{
    enum class Align
    {
        left,
        centre,
        right
    };
    bool framed = false;  // framed in clr_Nered: not editable
    Align align = Align::centre;
    bool red = false;  // a norm with six or more decimals
    bool operator==(const DishCellLook&) const = default;
};

// How sListView1CustomDrawItem draws an item; no background means the list's own.
struct DishItemLook
{
    Rgb text;
    std::optional<Rgb> background;
    bool operator==(const DishItemLook&) const = default;
};

class DishPage
{
  public:
    // Keys the handlers of the grid tell apart.
    enum class Key
    {
        other,
        enter,
        del
    };

    explicit DishPage(Editor& editor);
    DishPage(const DishPage&) = delete;
    DishPage& operator=(const DishPage&) = delete;

    DishPageState& state() { return state_; }
    const DishPageState& state() const { return state_; }

    // Empties the page (a base is loading): one empty grid row.
    void reset();
    // The grid gets one row per product.
    void set_rows(int rows);
    // Refreshes the page from the base (XlPage): the grid's products and prices, the marked-up
    // prices of the kind, the current sheet recomputed, the dish list and its totals.
    void refresh();

    // --- the dish list ------------------------------------------------------------------------
    // Shows the selected dish in the editor.
    void sListView1Click();
    // The check box of `item` changed to `checked`: chooses or unchooses the dish. Ignored in
    // the busy state, while the list is being filled.
    void sListView1ItemChecked(int item, bool checked);
    void C1Click();  // "Снять выбор блюд"
    void N8Click();  // "Выбрать все блюда"
    // vibor 1 chooses, 0 unchooses. tip 2: every dish of the list, then the sheet is recomputed
    // and shown. tip 1: every slot of every sheet of the chosen kind, then the kind's sheets are
    // recomputed; the requisition page shows the new requisition (its N2Click).
    void XlViborBlud(int tip, int vibor);
    void E1Click();  // "Удалить": deletes the selected dish after a question
    // The search field changed: the list is repainted with the matches marked.
    void Edit15KeyUp();
    // A dragged item may be dropped on any other item.
    bool sListView1DragOver(int target) const;
    // The selected item was dropped on `target` (-1: not on an item).
    void sListView1EndDrag(int target);
    // Exchanges the places of the dishes at two list positions.
    void XlListView1Peremes(int nach, int kon);

    // True when the item's caption contains the search text, both in lower case.
    bool search_marked(int item) const;
    DishItemLook sListView1CustomDrawItem(int item) const;

    // --- "Калькуляционная карточка" of the list's context menu ---------------------------------
    void D1Click() { cards_.D1Click(); }  // "Выделенного блюда"
    void N4Click() { cards_.N4Click(); }  // "Всех отмеченных"
    void N5Click() { cards_.N5Click(); }  // "Всех блюд"
    CardCommands& cards() { return cards_; }

    // --- the dish editor ----------------------------------------------------------------------
    void sSpeedButton10Click();  // "Добавить блюдо": stores the editor as a new or a changed dish
    void sSpeedButton9Click();   // "Очистить": empties the editor after a question

    // Only the norm column can be selected; true when the cell was selected.
    bool StringGrid2SelectCell(int col, int row);
    // Enter moves the selection one row down.
    void StringGrid2KeyPress(Key key);
    // A key was released in the grid, whose selected cell holds what was typed: column 3 of the
    // row and the price of one portion follow the norm.
    void StringGrid2KeyUp(Key key);
    // Typing a norm: selects the cell, puts the text in and releases the key.
    void edit_norm(int row, std::string text);
    // A key was released in the number-of-portions field: column 3 follows for every norm.
    void Edit17KeyUp();
    // The pointer moved over grid row `row` (-1 outside the rows).
    void StringGrid2MouseMove(int row);
    // "Целое кол-во продуктов": lowers the norm of the row under the pointer just enough that its
    // quantity for all portions is a whole number; changes only the editor.
    void N16Click();
    DishCellLook StringGrid2DrawCell(int col, int row) const;

    // --- supporting operations -----------------------------------------------------------------
    // Empties the grid and fills the product names and marked-up prices.
    void XlZapolnenSG2();
    // Refills the dish list from the current menu sheet; ends with the grid's totals.
    void XlZapolnenBludPODRazdela();
    // Empties the editor: its fields and the grid's norms and quantities.
    void XlClearKaraBluda();
    // Shows the current sheet's per-product totals in the grid's last two columns.
    void XlZapolnenItogo_v_Blud();

  private:
    catalogue::CalcTables tables() const;
    catalogue::Pump pump();
    int product_count() const;
    int slot_of(const std::string& name) const;
    // The row-11 position of a list item.
    int position_of(int item) const;
    ListItem item_of(const catalogue::DishFields& fields) const;
    catalogue::DishFields fields_of_editor() const;
    void write_editor_into(int slot);
    // Recomputes the current sheet, shows its cost and deviation and the grid's totals.
    void recalculate_sheet();
    void show_live_price();
    void show_count();

    Editor& editor_;
    CardCommands cards_{editor_};
    DishPageState state_;
    // The row-11 position of each item of the list, so the order is changed where the item
    // really stands even when row 11 names a dish that has no slot.
    std::vector<int> positions_;
};

}  // namespace menu::app
