// Page states: the data the window shows, kept as plain values. The window only displays them
// and forwards commands; every command reads its inputs from here and from the workbook, as a
// form reads its controls, and writes back to both.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/calendar.h"
#include "app/rgb.h"
#include "base/base_tables.h"

namespace menu::app {

// A grid of texts, rows × columns; reads outside give an empty text, writes outside are ignored.
class TextGrid
{
  public:
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    const std::string& at(int col, int row) const;
    void set(int col, int row, std::string text);
    // Keeps the texts of the cells that stay inside.
    void resize(int cols, int rows);
    void set_rows(int rows) { resize(cols_, rows); }
    void clear_column(int col);
    // The rows below `row` move up, the last row is emptied, and the grid loses a row unless it
    // has only one.
    void remove_row(int row);
    void clear();

  private:
    int cols_ = 0;
    int rows_ = 0;
    std::vector<std::string> cells_;  // row-major
};

struct ListItem
{
    std::string caption;
    std::vector<std::string> sub_items;
    bool checked = false;
    bool operator==(const ListItem&) const = default;
};

// A list view: items and the selected one (-1 for none).
struct ListState
{
    std::vector<ListItem> items;
    int selected = -1;

    const ListItem* selected_item() const;
    std::vector<std::string> captions() const;
    void clear()
    {
        items.clear();
        selected = -1;
    }
};

// A drop-down list without free text.
struct Selector
{
    std::vector<std::string> items;
    int chosen = -1;

    const std::string* chosen_text() const;
    // The chosen item's text; empty when none is chosen.
    std::string chosen_name() const;
    void clear()
    {
        items.clear();
        chosen = -1;
    }
};

enum class Page
{
    canteen,
    settings
};
enum class SubPage
{
    requisition,
    dishes
};
enum class Mode
{
    general,
    editing
};

// The commands of the canteen page's toolbar. The window finds each command by this id; the hint
// is the text it shows.
enum class Command
{
    new_day,      // "Создать новое меню на день"
    copy_day,     // "Копировать меню указанного дня"
    fill_period,  // "Заполнить период по циклу…"
    edit_day,     // "Редактировать данные на указанный день"
    save,         // "Сохранить"
    make_forms,   // "Создать печатную форму"
    print,        // "Печатать"
    publish,      // "Опубликовать"
    withdraw,     // "Отменить публикацию"
    leave,        // "Выйти из режима редактирования"
};
std::string_view hint(Command command);
// The word under the command's picture, so a button is known by its word wherever it stands.
std::string_view short_caption(Command command);
std::vector<std::string> hints(const std::vector<Command>& commands);

// An entry of the "Печать" branch of the "Печатать" menu: the document of a section, the
// requisition or the menu of the day. `caption` is shown as it stands (a window that marks
// accelerators with "&" doubles it) and names the document's file.
struct PrintEntry
{
    enum class Document
    {
        section,
        requisition,
        menu,
    };
    Document document = Document::section;
    std::string caption;

    bool operator==(const PrintEntry&) const = default;
};
std::vector<std::string> captions(const std::vector<PrintEntry>& entries);

// The header of the canteen page: date, selectors and the toolbar of day commands.
struct CanteenState
{
    Date day{};
    bool date_enabled = true;
    std::string weekday;  // shown under the date
    Selector kinds;
    Selector sections;
    // The eaters of the chosen kind on the day edited, as typed into «Питающихся» (empty: not
    // given); the field is there only while a day is edited.
    std::string eaters;
    bool eaters_enabled = false;
    bool work_area_visible = false;
    bool toolbar_visible = false;
    std::vector<Command> toolbar;  // the shown day commands, left to right
    bool save_enabled = true;
    std::vector<PrintEntry> print_menu;  // the "Печать" branch of the "Печатать" menu
};

// The seven colour roles in the order of settings cells (2,0)…(8,0).
inline constexpr int kColourRoles = base::kColours;
using ColourSet = std::array<Rgb, kColourRoles>;

// The colour schemes of the settings page, as settings row 0 stores them.
using Scheme = base::ColourScheme;

struct ColourState
{
    Scheme scheme = Scheme::blue;
    ColourSet swatches{};
    bool custom_panel_visible = false;
    // The colours the painters of the grids and lists read.
    Rgb frame_colour;
    Rgb chosen_row_colour;
    Rgb chosen_text_colour;
    ColourSet applied{};                   // what the window shows now (set by apply_colours)
    Scheme applied_scheme = Scheme::blue;  // the scheme of `applied`
    // The header bars of the three lists of the settings page get a raised tile border.
    bool raised_list_headers = false;
};

// The signature fields of a kind, as many as its row of the settings sheet holds.
using base::kSignatureFields;

// Captions of the signature fields, in the order of the signature row: the window shows them,
// and a refusal names the field by them.
inline constexpr std::array<const char*, kSignatureFields> kSignatureCaptions{
    "Структурное подразделение (получатель)",
    "Структурное подразделение (отправитель)",
    "Вид деятельности",
    "Должность руководителя",
    "Руководитель (ФИО)",
    "Затребовал (ФИО)",
    "Разрешил (ФИО)",
    "Отпустил (должность)",
    "Отпустил (ФИО)",
    "Получил (должность)",
    "Получил (ФИО)",
    "Калькулятор (ФИО)",
    "Медицинский работник (ФИО)",
    "Название в меню",
};

struct SettingsState
{
    std::string organisation;
    std::string okud_requisition;  // "ОКУД (требование-накладная)"
    std::string okud_card;         // "ОКУД (калькуляция)"
    std::string okpo;              // "ОКПО"
    std::string branch;            // "Отд./корп" of the file for the school's site
    bool use_server = false;       // "Использовать сервер"
    bool server_group_enabled = false;
    std::string address;
    std::string port;
    std::string login;
    std::string password;
    bool password_shown = false;
    bool logo_in_menu = false;  // "Вставлять лого в меню"
    bool logo_group_enabled = false;
    std::array<std::string, kSignatureFields> signatures;
    std::string signatures_caption = "Подписи";  // «Подписи вида меню «…»»: whose the fields show

    ListState kinds;          // "вид меню"
    ListState sections;       // "раздел меню" of the selected kind
    ListState copy_targets;   // "вид меню" for "Копировать в ..."
    std::string new_kind;     // input under the kinds list
    std::string new_section;  // input under the sections list
    bool move_up_visible = false;
    bool move_down_visible = false;

    ColourState colours;
};

// What the rename dialog renames.
enum class RenameTarget
{
    section,
    kind,
    product,
};

struct RenameDialogState
{
    bool visible = false;
    RenameTarget target = RenameTarget::section;
    std::string label;
    std::string field;
    int product_row = -1;  // "Номер редактируемой строки"
};

struct CopyDialogState
{
    bool visible = false;
    Date from{};
    Date to{};
};

// A text typed into a field, with the field's caption as the window shows it.
struct TypedField
{
    std::string caption;
    std::string_view text;
};

// Why the first of the texts cannot go into the base (a character Windows-1251 lacks, which the
// base would keep as "?"), naming its field and the character; empty when every text can.
std::string unstorable_field_refusal(const std::vector<TypedField>& fields);

}  // namespace menu::app
