/*
 * Serves the editor's current dish list to Qt views without copying any item: each cell is read
 * from the editor's state at the moment a view asks. The model itself holds only the row count
 * last told to the views and, during an insertion or removal, the shift between old rows and new
 * items. Change notices arrive after the list has changed, so changed() and sync() bring the count
 * up to date inside Qt's begin/end calls, and data() goes through item_of_row() to stay within the
 * list meanwhile. A tick travels the other way, from setData() to the editor as a command.
 */
#include "ui/dish_list_model.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QStyle>
#include <algorithm>
#include <array>

#include "app/session.h"
#include "ui/qt_text.h"

namespace menu::ui {

namespace {

// In the order of the Column enum, because headerData() indexes it by section; the texts are UTF-8
// and are decoded there.
constexpr std::array<const char*, DishListModel::column_count> kHeaders = {"блюдо", "1 п", "порц.", "вых."};

}  // namespace

// rows_ is filled by items(), which reads editor_, so editor_ must stay declared before rows_ in
// the class.
DishListModel::DishListModel(app::Session& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), rows_(items())
{
}

int DishListModel::items() const
{
    return static_cast<int>(editor_.dishes().state().list.items.size());
}

int DishListModel::item_of_row(int row) const
{
    int item = row;
    // With 2 rows inserted at 3, old row 3 is now item 5. With rows 3 and 4 removed, count is -2:
    // rows below 3 - (-2) = 5 give -1, and old row 5 is now item 3. Rows before the first moved
    // one keep their number.
    if (moving_.count != 0 && row >= moving_.first) {
        if (moving_.count < 0 && row < moving_.first - moving_.count) return -1;  // removed
        item = row + moving_.count;
    }
    // The list may already be shorter than rows_ when a view asks, so a row past its end gives -1
    // and data() returns an empty value.
    return item >= 0 && item < items() ? item : -1;
}

int DishListModel::rowCount(const QModelIndex& parent) const
{
    // Gives the count the views were told, not items(): Qt requires a count to change only between
    // the begin and end calls. A valid parent has no children, as the table is flat.
    return parent.isValid() ? 0 : rows_;
}

int DishListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : column_count;
}

QVariant DishListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const int row = item_of_row(index.row());
    if (row < 0) return {};
    const app::DishPage& page = editor_.dishes();
    const app::ListItem& item = page.state().list.items[static_cast<std::size_t>(row)];
    switch (role) {
        case Qt::DisplayRole: {
            if (index.column() == name) return text_of(item.caption);
            // The caption is no sub-item, so the figures start one column later: portions, column
            // 2, reads sub_items[1]. An item with fewer sub-items shows an empty cell.
            const auto sub = static_cast<std::size_t>(index.column() - 1);
            return sub < item.sub_items.size() ? text_of(item.sub_items[sub]) : QString();
        }
        case Qt::ToolTipRole:
            if (index.column() == portions) {
                const app::DishItemLook look = page.item_look(row);
                if (!look.eaters_note.empty())
                    return plain_tip(text_of(item.caption + "\n" + look.eaters_note));
            }
            if (index.column() == name || index.column() == yield) {
                const app::DishItemLook look = page.item_look(row);
                // A warning takes the place of the note, so the tip gives one reason at most; with
                // neither, the cell's own text is the tip.
                const std::string& why = look.mass_warning.empty() ? look.mass_note : look.mass_warning;
                if (!why.empty()) return plain_tip(text_of(item.caption + "\n" + why));
            }
            return plain_tip(data(index, Qt::DisplayRole).toString());
        case Qt::CheckStateRole:
            if (index.column() == name) return item.checked ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::DecorationRole:
            // A portion outside the mass of its course.
            if (index.column() == yield && !page.item_look(row).mass_warning.empty())
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            return {};
        case Qt::ForegroundRole: {
            const app::DishItemLook look = page.item_look(row);
            // Portions that differ from the day's eaters stand out: a second helping on purpose,
            // or a number left from another day.
            if (index.column() == portions && !look.eaters_note.empty())
                return QBrush(QColor(0xb3, 0x4d, 0x00));
            return QBrush(colour_of(look.text));
        }
        case Qt::BackgroundRole:
            if (const auto background = page.item_look(row).background) return QBrush(colour_of(*background));
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == name) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant DishListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= column_count) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(kHeaders[static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags DishListModel::flags(const QModelIndex& index) const
{
    // An invalid index stands for the area outside the rows, which accepts drops but cannot be
    // selected or dragged.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (index.column() == name) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool DishListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The row is checked against the editor's list as well as the model's own count, since the two
    // can differ until a notice is handled.
    if (role != Qt::CheckStateRole || !index.isValid() ||
        !checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() != name ||
        index.row() >= items())
        return false;
    const bool checked = value.value<Qt::CheckState>() == Qt::Checked;
    // The editor tells the views what the tick changed.
    editor_.run([&] { editor_.dishes().set_dish_chosen(item_of_row(index.row()), checked); });
    return true;
}

void DishListModel::changed(const app::Change& change)
{
    using Kind = app::Change::Kind;
    const int last = change.last_row == app::kEnd ? items() - 1 : change.last_row;
    switch (change.kind) {
        case Kind::inserted:
            // The notice must account exactly for the difference in counts: with 10 rows known, an
            // insertion of 3 to 4 is accepted only if the list now has 12. Otherwise the break
            // leads to the full reset below.
            if (change.first_row < 0 || change.first_row > rows_ || last < change.first_row ||
                rows_ + (last - change.first_row + 1) != items())
                break;
            // Set before beginInsertRows(), whose signal lets views query old rows, and cleared
            // before endInsertRows(), after which they ask by the new ones. Clearing it late would
            // shift every row from the first inserted one twice.
            moving_ = {change.first_row, last - change.first_row + 1};
            beginInsertRows({}, change.first_row, last);
            rows_ = items();
            moving_ = {};
            endInsertRows();
            return;
        case Kind::removed:
            if (change.first_row < 0 || last >= rows_ || last < change.first_row ||
                rows_ - (last - change.first_row + 1) != items())
                break;
            moving_ = {change.first_row, -(last - change.first_row + 1)};
            beginRemoveRows({}, change.first_row, last);
            rows_ = items();
            moving_ = {};
            endRemoveRows();
            return;
        case Kind::cells:
            // A cell notice cannot explain a different count, so that case is handled as a reset.
            if (rows_ != items()) break;
            rows_changed(change.first_row, change.last_row);
            return;
        case Kind::current:
            return;
        case Kind::reset:
            break;
    }
    // A reset, or a notice that does not fit the rows the views know: the rows are laid anew.
    beginResetModel();
    rows_ = items();
    endResetModel();
}

void DishListModel::sync()
{
    // With an equal count only the cells are refreshed, so views keep their selection and current
    // row, which a reset would drop.
    if (rows_ != items()) {
        beginResetModel();
        rows_ = items();
        endResetModel();
        return;
    }
    rows_changed(0, rows_ - 1);
}

void DishListModel::rows_changed(int first, int last)
{
    first = std::max(first, 0);
    // The end marker is resolved before clamping, so it is never compared as a row number. In an
    // empty model last becomes -1, and the next check returns without a signal.
    last = last == app::kEnd ? rows_ - 1 : std::min(last, rows_ - 1);
    if (first > last) return;
    emit dataChanged(index(first, 0), index(last, column_count - 1));
}

}  // namespace menu::ui
