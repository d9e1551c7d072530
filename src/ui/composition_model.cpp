/*
 * Serves the dish grid to Qt views straight from the editor's state: texts, alignment, colour and
 * frames are looked up on each request and no cell is cached here. The one thing kept is the row
 * count last told to the views, which may lag behind the grid until a notice arrives. A typed norm
 * travels the other way, through setData into the editor. The editor's notices come back through
 * changed, sync and price_changed, which turn them into Qt's signals.
 */
#include "ui/composition_model.h"

#include <QBrush>
#include <algorithm>
#include <array>

#include "app/session.h"
#include "ui/qt_text.h"

namespace menu::ui {

namespace {

// The captions under the header bands: the product and its price span both rows, the dish's
// columns sit under the price of one portion, the totals under "Итого".
constexpr std::array<const char*, app::kDishGridCols> kHeaders = {
    "Продукт", "Цена", "Норма", "Кол-во", "Кол-во продуктов", "Сумма"};
constexpr const char* kTotals = "Итого";

Qt::Alignment alignment_of(app::DishCellLook::Align align)
{
    switch (align) {
        case app::DishCellLook::Align::left:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case app::DishCellLook::Align::right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case app::DishCellLook::Align::centre:
            break;
    }
    return Qt::AlignCenter;
}

}  // namespace

// rows_ is filled by grid_rows(), which reads editor_, so editor_ must stay declared before rows_
// in the class.
CompositionModel::CompositionModel(app::Session& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), rows_(grid_rows())
{
}

int CompositionModel::grid_rows() const
{
    return editor_.dishes().state().grid.rows();
}

// Answers with the count announced to the views, not the live one, since Qt requires the count to
// change only inside a reset or an insert or remove. Cells have no children, hence 0 under a valid
// parent.
int CompositionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int CompositionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : app::kDishGridCols;
}

QVariant CompositionModel::data(const QModelIndex& index, int role) const
{
    // checkIndex measures against rows_, which may be stale: with rows_ at 5 and a grid already
    // cut to 3, row 4 passes it and only the last test keeps the read inside the grid.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid) || index.row() >= grid_rows())
        return {};
    const app::DishPage& page = editor_.dishes();
    const int col = index.column();
    const int row = index.row();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text_of(page.state().grid.at(col, row));
        case Qt::ToolTipRole:
            if (col == app::kDishGridProduct) return plain_tip(text_of(page.state().grid.at(col, row)));
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment_of(page.cell_look(col, row).align));
        case Qt::ForegroundRole:
            if (page.cell_look(col, row).red) return QBrush(Qt::red);
            return {};
        case FramedRole:
            return page.cell_look(col, row).framed;
        default:
            return {};
    }
}

QVariant CompositionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= app::kDishGridCols) return {};
    const app::DishEditorState& dish = editor_.dishes().state().editor;
    const bool dish_column = section == app::kDishGridNorm || section == app::kDishGridQuantity;
    const bool total_column = section == app::kDishGridTotal || section == app::kDishGridSum;
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromUtf8(kHeaders[static_cast<std::size_t>(section)]);
        case GroupRole:
            // The header joins neighbouring columns whose band values are equal, and a column with
            // an invalid value gets a caption of full height.
            if (dish_column) return text_of(dish.price_caption);
            if (total_column) return QString::fromUtf8(kTotals);
            return {};
        case Qt::ToolTipRole:
            if (dish_column) return plain_tip(text_of(dish.price_hint));
            return {};
        default:
            return {};
    }
}

Qt::ItemFlags CompositionModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    // Only the norm of a listed product can be chosen and typed.
    if (index.column() != app::kDishGridNorm ||
        editor_.dishes().cell_look(index.column(), index.row()).framed)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool CompositionModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        !(flags(index) & Qt::ItemIsEditable) || index.row() >= grid_rows())
        return false;
    const std::string text = utf8_of(value.toString());
    // The editor has the text already, key by key; a norm whose cell is left is checked.
    editor_.run([&] {
        // An unchanged text is not sent again, but the check below runs either way.
        if (text != editor_.dishes().state().grid.at(index.column(), index.row()))
            editor_.dishes().edit_norm(index.row(), text);
        editor_.dishes().check_typed_norm(index.row());
    });
    return true;
}

void CompositionModel::changed(const app::Change& change)
{
    using Kind = app::Change::Kind;
    if (change.kind == Kind::current) return;
    // A range of cells can be announced only while the views know the right row count; if it
    // differs, even a notice of cells ends in a reset.
    if (change.kind == Kind::cells && rows_ == grid_rows()) {
        cells_changed(change.first_row, change.last_row, change.first_col, change.last_col);
        return;
    }
    // Products came or went: the rows are laid anew.
    beginResetModel();
    rows_ = grid_rows();
    endResetModel();
}

// With an equal count the cells are merely refreshed, because a reset would cost the views their
// selection and current cell.
void CompositionModel::sync()
{
    if (rows_ != grid_rows()) {
        beginResetModel();
        rows_ = grid_rows();
        endResetModel();
        return;
    }
    cells_changed(0, rows_ - 1, 0, app::kDishGridCols - 1);
}

// Clamps the range to the rows the views know: with rows_ at 4, rows 2 to 9 become 2 to 3. An
// empty grid gives a last row of -1, so nothing is emitted.
void CompositionModel::cells_changed(int first, int last, int first_col, int last_col)
{
    first = std::max(first, 0);
    last = last == app::kEnd ? rows_ - 1 : std::min(last, rows_ - 1);
    first_col = std::max(first_col, 0);
    last_col = last_col == app::kEnd ? app::kDishGridCols - 1 : std::min(last_col, app::kDishGridCols - 1);
    if (first > last || first_col > last_col) return;
    emit dataChanged(index(first, first_col), index(last, last_col));
}

void CompositionModel::price_changed()
{
    emit headerDataChanged(Qt::Horizontal, app::kDishGridNorm, app::kDishGridQuantity);
}

}  // namespace menu::ui
