// The dish list of the dish base page as a Qt model: one row per dish of the chosen section, in
// the editor's order, with its check box, its price of one portion, portions and yield, and the
// colours the editor gives each item. Ticks go back to the editor as its command.
#pragma once

#include <QAbstractTableModel>

namespace menu::app {
class Editor;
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

    explicit DishListModel(app::Editor& editor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The editor changed the list: items came or went (the rows are laid anew) or only their
    // texts, ticks and colours changed.
    void sync();
    // The texts, ticks or colours of rows first…last changed.
    void rows_changed(int first, int last);

  private:
    int items() const;

    app::Editor& editor_;
    // The row count the views were told last: the editor's list has already changed when a
    // notice arrives, and a view must hear of the change from the old count.
    int rows_ = 0;
};

}  // namespace menu::ui
