/*
 * Presents a text grid owned elsewhere as a Qt table, reading each text through a callback when a
 * view asks for it. Only the row and column counts are cached, and they are what the view is told.
 * After the grid has changed, its owner calls reset(), cells(), inserted(), removed() or follow(),
 * which bring the counts up to date and emit the matching Qt notices.
 */
#include "ui/text_grid_model.h"

#include <algorithm>

#include "ui/qt_text.h"

namespace menu::ui {

// behaviour_ is set before the body runs, so grid() already works here. Its grid function must not
// be empty, since calling an empty std::function throws; the other functions may be.
TextGridModel::TextGridModel(Behaviour behaviour, QObject* parent)
    : QAbstractTableModel(parent), behaviour_(std::move(behaviour))
{
    rows_ = grid().rows();
    cols_ = grid().cols();
}

// A flat table has no children, so a valid parent gets 0; otherwise views would take each cell for
// the root of another table.
int TextGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TextGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

// checkIndex() tests the index against the cached counts, not against the grid itself. With
// named_col at -1 no column matches, so no cell has a tooltip.
QVariant TextGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index)) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text_of(grid().at(index.column(), index.row()));
        case Qt::ToolTipRole:
            if (index.column() == behaviour_.named_col)
                return text_of(grid().at(index.column(), index.row()));
            return {};
        case Qt::TextAlignmentRole: {
            const bool left = behaviour_.left && behaviour_.left(index.column(), index.row());
            return QVariant::fromValue(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignHCenter));
        }
        default:
            return {};
    }
}

// No dataChanged is emitted here: the result only says whether the text was taken, and the new
// text reaches the view through cells() or another notice.
bool TextGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || (!index.isValid() || !checkIndex(index)) || !behaviour_.edit) return false;
    return behaviour_.edit(index.column(), index.row(), utf8_of(value.toString()));
}

// Three cases: without an editable function every cell can be selected but not typed in; with one,
// the cells it accepts can be both selected and edited, and the rest are merely enabled.
Qt::ItemFlags TextGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index)) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (behaviour_.editable && behaviour_.editable(index.column(), index.row()))
        flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable;
    else if (!behaviour_.editable)
        flags |= Qt::ItemIsSelectable;
    return flags;
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return section >= 0 && section < behaviour_.headers.size() ? behaviour_.headers[section] : QString();
}

void TextGridModel::reset()
{
    // The counts change between begin and end, as Qt requires. A reset drops the view's selection
    // and any open cell editor.
    beginResetModel();
    rows_ = grid().rows();
    cols_ = grid().cols();
    endResetModel();
}

// A negative last row or column means up to the end. On a grid of 5 rows, cells(2, -1, 0, 0)
// reports rows 2 to 4 of the first column.
void TextGridModel::cells(int first_row, int last_row, int first_col, int last_col)
{
    if (rows_ == 0 || cols_ == 0) return;
    const int top = std::clamp(first_row, 0, rows_ - 1);
    const int bottom = last_row < 0 ? rows_ - 1 : std::clamp(last_row, 0, rows_ - 1);
    const int left = std::clamp(first_col, 0, cols_ - 1);
    const int right = last_col < 0 ? cols_ - 1 : std::clamp(last_col, 0, cols_ - 1);
    if (top > bottom || left > right) return;
    emit dataChanged(index(top, left), index(bottom, right));
}

// Called once the grid already holds the new rows, because a negative last_row is resolved from
// the grid's own count. With rows_ at 5 and a grid grown to 7, inserted(5, -1) gives a count of 2
// and announces rows 5 to 6.
void TextGridModel::inserted(int first_row, int last_row)
{
    const int first = std::clamp(first_row, 0, rows_);
    const int count = (last_row < 0 ? grid().rows() - 1 : last_row) - first_row + 1;
    if (count <= 0) return;
    beginInsertRows({}, first, first + count - 1);
    rows_ += count;
    endInsertRows();
}

// Here a negative last_row is resolved from the cached count, which still includes the rows that
// went. With rows_ at 5, removed(3, -1) announces rows 3 to 4 and leaves 3.
void TextGridModel::removed(int first_row, int last_row)
{
    if (rows_ == 0) return;
    const int first = std::clamp(first_row, 0, rows_ - 1);
    const int last = last_row < 0 ? rows_ - 1 : std::clamp(last_row, first, rows_ - 1);
    beginRemoveRows({}, first, last);
    rows_ -= last - first + 1;
    endRemoveRows();
}

void TextGridModel::follow()
{
    if (grid().rows() != rows_ || grid().cols() != cols_)
        reset();
    else
        cells(0, -1, 0, -1);
}

}  // namespace menu::ui
