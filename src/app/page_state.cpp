/*
 * Gives the page states their behaviour: grids of texts, lists and drop-downs with a selection,
 * and the fixed words of the toolbar commands. A grid keeps its cells in one row-major vector, and
 * its other operations rest on the bounds checks of at() and set() or on resize(). An index
 * outside is answered with an empty text or a null pointer, not with a failure. Nothing here
 * notifies the views, so whoever changes a state has to tell of it.
 */
#include "app/page_state.h"

#include <algorithm>

#include "base/cp1251.h"

namespace menu::app {

namespace {
// at() returns a reference, so a cell outside the grid needs a string that outlives the call; all
// such reads share this one.
const std::string& empty_text()
{
    static const std::string empty;
    return empty;
}
}  // namespace

const std::string& TextGrid::at(int col, int row) const
{
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return empty_text();
    // With 5 columns, column 2 of row 3 is cell 3 * 5 + 2 = 17.
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
                  static_cast<std::size_t>(col)];
}

void TextGrid::set(int col, int row, std::string text)
{
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col)] =
        std::move(text);
}

void TextGrid::resize(int cols, int rows)
{
    if (cols < 0 || rows < 0) return;
    // While the width stays, each cell keeps its index, so the vector just grows by empty texts or
    // drops its last rows.
    if (cols == cols_) {
        cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    } else {
        // A new width changes the indexes: going from 3 to 4 columns, column 1 of row 2 moves from
        // cell 7 to cell 9. Hence a second vector and a move of the part both sizes share.
        std::vector<std::string> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c)
                cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                      static_cast<std::size_t>(c)] =
                    std::move(cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) +
                                     static_cast<std::size_t>(c)]);
        cells_ = std::move(cells);
    }
    // The sizes change last, because the loops above still find the old cells by them.
    cols_ = cols;
    rows_ = rows;
}

void TextGrid::remove_row(int row)
{
    if (row < 0 || row >= rows_) return;
    // Of 4 rows with row 1 removed, rows 2 and 3 are copied into 1 and 2; row 3 is then emptied
    // and dropped.
    for (int r = row; r + 1 < rows_; ++r)
        for (int c = 0; c < cols_; ++c) set(c, r, at(c, r + 1));
    // Emptying matters for a grid of one row, which keeps that row and must not keep its texts.
    for (int c = 0; c < cols_; ++c) set(c, rows_ - 1, {});
    if (rows_ > 1) set_rows(rows_ - 1);
}

void TextGrid::clear_column(int col)
{
    for (int r = 0; r < rows_; ++r) set(col, r, {});
}

void TextGrid::clear()
{
    // The texts go, while the rows and columns stay.
    for (std::string& text : cells_) text.clear();
}

const ListItem* ListState::selected_item() const
{
    // The fields are open to change one by one, so the index is checked against the present size
    // too. The pointer leads into `items` and holds until that vector changes.
    return selected >= 0 && selected < static_cast<int>(items.size())
               ? &items[static_cast<std::size_t>(selected)]
               : nullptr;
}

std::vector<std::string> ListState::captions() const
{
    std::vector<std::string> result;
    result.reserve(items.size());
    for (const ListItem& item : items) result.push_back(item.caption);
    return result;
}

const std::string* Selector::chosen_text() const
{
    return chosen >= 0 && chosen < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(chosen)]
                                                                  : nullptr;
}

// Returns a copy, which stays good after the items are refilled, unlike the pointer from
// chosen_text().
std::string Selector::chosen_name() const
{
    const std::string* text = chosen_text();
    return text ? *text : std::string();
}

std::string_view hint(Command command)
{
    // Without a default branch the compiler can warn of a command added to the enum and left out
    // here.
    switch (command) {
        case Command::new_day:
            return "Создать новое меню на день";
        case Command::copy_day:
            return "Копировать меню указанного дня";
        case Command::fill_period:
            return "Заполнить период по циклу…";
        case Command::edit_day:
            return "Редактировать данные на указанный день";
        case Command::save:
            return "Сохранить";
        case Command::make_forms:
            return "Создать печатную форму";
        case Command::print:
            return "Печатать";
        case Command::publish:
            return "Опубликовать";
        case Command::withdraw:
            return "Отменить публикацию";
        case Command::leave:
            return "Выйти из режима редактирования";
    }
    return {};
}

std::string_view short_caption(Command command)
{
    switch (command) {
        case Command::new_day:
            return "Новый день";
        case Command::copy_day:
            return "Копировать";
        case Command::fill_period:
            return "По циклу";
        case Command::edit_day:
            return "Открыть день";
        case Command::save:
            return "Сохранить";
        case Command::make_forms:
            return "Формы";
        case Command::print:
            return "Печатать";
        case Command::publish:
            return "Опубликовать";
        case Command::withdraw:
            return "Снять";
        case Command::leave:
            return "Выйти из дня";
    }
    return {};
}

std::vector<std::string> hints(const std::vector<Command>& commands)
{
    std::vector<std::string> texts;
    texts.reserve(commands.size());
    // The string is built in place: a string_view does not turn into a std::string implicitly, so
    // push_back() would not accept it.
    for (const Command command : commands) texts.emplace_back(hint(command));
    return texts;
}

std::vector<std::string> captions(const std::vector<PrintEntry>& entries)
{
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const PrintEntry& entry : entries) texts.push_back(entry.caption);
    return texts;
}

std::string unstorable_field_refusal(const std::vector<TypedField>& fields)
{
    for (const TypedField& field : fields)
        if (std::string refusal = base::unstorable_text_refusal(field.caption, field.text); !refusal.empty())
            return refusal;
    return {};
}

}  // namespace menu::app
