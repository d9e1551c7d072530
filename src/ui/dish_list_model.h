// The dish list of the dish base page as a Qt model: one row per dish of the chosen section, in
// the editor's order, with its check box, its price of one portion, portions and yield, and the
// colours the editor gives each item. Ticks go back to the editor as its command.
#pragma once

#include <QAbstractTableModel>

#include "app/ports.h"

namespace menu::app {
class Session;
}

namespace menu::ui {

class DishListModel final : public QAbstractTableModel
{
    Q_OBJECT

  public:
    // Columns: the dish ("блюдо"), the price of one portion ("1 п"), portions ("порц."), yield ("вых.").
    enum Column
    {
        name,
        price,
        portions,
        yield,
        column_count
    };

    explicit DishListModel(app::Session& editor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The editor changed the list (a notice of the area dish_list): rows laid anew, rows
    // inserted or removed, or the texts, ticks and colours of some rows.
    void changed(const app::Change& change);
    // Everything may have changed: the rows are laid anew when their count differs.
    void sync();
    // The texts, ticks or colours of rows first…last (kEnd: through the last) changed. A row's
    // colours span all its columns, so the whole rows are told.
    void rows_changed(int first, int last);

  private:
    int items() const;
    // The item shown in `row` as the views know the rows: while rows are being inserted or
    // removed the list has already changed, and the views still ask by the old rows. -1: none.
    int item_of_row(int row) const;

    // Rows first… being inserted (count > 0) or removed (count < 0), between the begin and the
    // end of telling the views.
    struct Moving
    {
        int first = 0;
        int count = 0;
    };
    Moving moving_;

    app::Session& editor_;
    // The row count the views were told last: the editor's list has already changed when a
    // notice arrives, and a view must hear of the change from the old count.
    int rows_ = 0;
};

}  // namespace menu::ui
