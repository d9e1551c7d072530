// A list of the settings page (the kinds, the sections of a kind, the copy targets) as a Qt
// model over the editor's list state. It keeps only its count of rows, which moves on the
// editor's notices, never on its own.
#pragma once

#include <QAbstractListModel>
#include <QString>

#include "app/page_state.h"

namespace menu::ui {

class ListStateModel final : public QAbstractListModel
{
    Q_OBJECT

  public:
    ListStateModel(const app::ListState& list, QString header, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The list may have changed as a whole: the rows are read again.
    void reset();
    // Rows first…last hold new captions.
    void rows_changed(int first, int last);
    // Rows first…last came in; rows first…last went.
    void rows_inserted(int first, int last);
    void rows_removed(int first, int last);

    // The index of the row the editor has selected; invalid when none.
    QModelIndex selected() const;

  private:
    const app::ListState& list_;
    QString header_;
    int rows_ = 0;
};

}  // namespace menu::ui
