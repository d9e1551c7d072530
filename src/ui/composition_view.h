// The dish-composition grid's view: a header of two rows (the price of one portion over the
// dish's columns, "Итого" over the totals), cells framed where they cannot be typed, norms typed
// in place with the live figures following each key, Enter moving down and Delete emptying.
#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

namespace menu::ui {

// Two header rows: a band caption (GroupRole) over each run of columns that share it, the
// column's own caption under it; a column without a band takes both rows.
class CompositionHeader final : public QHeaderView
{
    Q_OBJECT

  public:
    explicit CompositionHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    QString band_of(int logicalIndex) const;
    int row_height() const;
};

// Types a norm in place and tells each edit as it is typed, so the figures follow every key.
class NormDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

    // The colour of the cells that cannot be typed in.
    void set_frame_colour(const QColor& colour) { frame_ = colour; }

  signals:
    void normTyped(int row, const QString& text);
    // Enter in the cell being typed: the norm is stored and the editor closed.
    void enterTyped();

  private:
    QColor frame_;
};

class CompositionView final : public QTableView
{
    Q_OBJECT

  public:
    explicit CompositionView(QWidget* parent = nullptr);
    NormDelegate* norm_delegate() const { return delegate_; }
    // True while a norm is being typed in place.
    bool editing() const { return state() == QAbstractItemView::EditingState; }

  signals:
    // Enter was pressed in the grid; Delete was pressed outside an edit.
    void enterPressed();
    void deletePressed();
    // The pointer is over `row` (-1: outside the rows).
    void pointerMoved(int row);

  protected:
    // A key typed on a cell that cannot be edited goes nowhere: the current cell does not jump to
    // another row whose text begins with it.
    void keyboardSearch(const QString&) override {}
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool viewportEvent(QEvent* event) override;

  private:
    NormDelegate* delegate_ = nullptr;
    int pointer_row_ = -2;
};

}  // namespace menu::ui
