// A table model over a text grid of the editor's page states. It shows the texts as the editor
// keeps them and hands every edit back to the editor as its command; the row count it reports
// changes only when the editor says rows came or went, so a view never reads past the grid.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

#include "app/page_state.h"

namespace menu::ui {

class TextGridModel final : public QAbstractTableModel
{
    Q_OBJECT

  public:
    struct Behaviour
    {
        std::function<const app::TextGrid&()> grid;
        // Whether a cell takes typing; none when empty.
        std::function<bool(int col, int row)> editable;
        // Hands a typed text to the editor; true when it took it.
        std::function<bool(int col, int row, const std::string& text)> edit;
        // Left-aligned cells; the others are centred.
        std::function<bool(int col, int row)> left;
        // The column whose texts, names that a narrow column cuts, are their own tooltips; -1 none.
        int named_col = -1;
        QStringList headers;
    };

    TextGridModel(Behaviour behaviour, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // What the editor said changed.
    void reset();
    void cells(int first_row, int last_row, int first_col, int last_col);
    void inserted(int first_row, int last_row);
    void removed(int first_row, int last_row);
    // Rows came or went: a reset; otherwise every cell is told it changed, which keeps an open
    // editor open.
    void follow();

  private:
    const app::TextGrid& grid() const { return behaviour_.grid(); }

    Behaviour behaviour_;
    int rows_ = 0;
    int cols_ = 0;
};

}  // namespace menu::ui
