// The dish-composition grid as a Qt model: one row per product with its marked-up price, the
// norm and quantity of the dish in the editor, and the section's totals. A typed norm goes back
// to the editor as its command; the editor computes every figure the grid shows.
#pragma once

#include <QAbstractTableModel>

#include "app/ports.h"

namespace menu::app {
class Session;
}

namespace menu::ui {

class CompositionModel final : public QAbstractTableModel
{
    Q_OBJECT

  public:
    // Roles the grid's painters read besides Qt's own.
    enum Role
    {
        FramedRole = Qt::UserRole + 1,  // bool: the cell is not editable and framed
        GroupRole,                      // header: the caption over a pair of columns
    };

    explicit CompositionModel(app::Session& editor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The editor changed the grid (a notice of the area dish_grid): the rows laid anew, or the
    // texts of a range of cells. The cell being typed in is left to its editor.
    void changed(const app::Change& change);
    // Everything may have changed: the rows are laid anew when their count differs.
    void sync();
    // Cells of rows first…last, columns first_col…last_col (kEnd: through the last) changed.
    void cells_changed(int first, int last, int first_col, int last_col);
    // The price of one portion over the dish columns changed.
    void price_changed();

  private:
    int grid_rows() const;

    app::Session& editor_;
    int rows_ = 0;  // the row count the views were told last
};

}  // namespace menu::ui
