/*
 * Serves a list owned by the editor to Qt views as one flat column, reading each caption from the
 * live list whenever a view asks. Only the row count is held here. The editor's notices, which
 * must come after the list itself has changed, move that count between the begin and end calls
 * that views rely on.
 */
#include "ui/list_state_model.h"

#include <algorithm>
#include <utility>

#include "ui/qt_text.h"

namespace menu::ui {

ListStateModel::ListStateModel(const app::ListState& list, QString header, QObject* parent)
    : QAbstractListModel(parent),
      list_(list),
      header_(std::move(header)),
      rows_(static_cast<int>(list.items.size()))
{
}

int ListStateModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant ListStateModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const auto row = static_cast<std::size_t>(index.row());
    // The list may already be shorter than rows_ while its notice is still on the way, so the row
    // is checked against the list as well.
    if (row >= list_.items.size()) return {};
    const QString caption = QString::fromStdString(list_.items[row].caption);
    return role == Qt::ToolTipRole ? plain_tip(caption) : caption;
}

QVariant ListStateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) return header_;
    return {};
}

void ListStateModel::reset()
{
    beginResetModel();
    rows_ = static_cast<int>(list_.items.size());
    endResetModel();
}

void ListStateModel::rows_changed(int first, int last)
{
    if (rows_ == 0) return;
    first = std::clamp(first, 0, rows_ - 1);
    // A negative last means up to the final row: with 5 rows, (2, -1) reports rows 2 to 4.
    last = last < 0 ? rows_ - 1 : std::clamp(last, first, rows_ - 1);
    emit dataChanged(index(first), index(last));
}

void ListStateModel::rows_inserted(int first, int last)
{
    const int count = static_cast<int>(list_.items.size());
    // With 3 rows shown, the notice (3, 4) fits only if the list now holds 5; first may equal
    // rows_, which appends.
    if (first < 0 || first > rows_ || last < first || rows_ + (last - first + 1) != count) {
        reset();  // the notice does not fit what the model shows: read the list again
        return;
    }
    beginInsertRows({}, first, last);
    rows_ = count;
    endInsertRows();
}

void ListStateModel::rows_removed(int first, int last)
{
    const int count = static_cast<int>(list_.items.size());
    if (first < 0 || last >= rows_ || last < first || rows_ - (last - first + 1) != count) {
        reset();
        return;
    }
    beginRemoveRows({}, first, last);
    rows_ = count;
    endRemoveRows();
}

QModelIndex ListStateModel::selected() const
{
    return list_.selected >= 0 && list_.selected < rows_ ? index(list_.selected) : QModelIndex{};
}

}  // namespace menu::ui
