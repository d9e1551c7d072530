/*
 * Shows the dish list and turns a drag of the current row into the signal dishDropped, changing no
 * rows itself. startDrag() packs the row number under kDragFormat with a picture from
 * drag_image(). The enter, move and drop handlers refuse other data, and the last two also ask
 * drop_check_ about the row under the pointer; until that check is set, no drop is accepted.
 */
#include "ui/dish_list_view.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <memory>

namespace menu::ui {

namespace {

constexpr int kFiguresOffset = 285;
const QString kTenBlanks = QString(10, QLatin1Char(' '));

}  // namespace

DishListView::DishListView(QWidget* parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(false);
    header()->setDefaultAlignment(Qt::AlignCenter);
}

void DishListView::set_drag_colours(const QColor& background, const QColor& text)
{
    drag_background_ = background;
    drag_text_ = text;
}

QPixmap DishListView::drag_image(int row) const
{
    if (!model() || row < 0 || row >= model()->rowCount()) return {};
    QRect bounds = visualRect(model()->index(row, 0));
    bounds.setLeft(0);
    bounds.setWidth(std::max(viewport()->width(), kFiguresOffset + 1));
    // A row that is not laid out can have an empty rectangle; as row heights are uniform, the
    // first row's height serves for it.
    if (bounds.height() <= 0) bounds.setHeight(sizeHintForRow(0));
    // The pixmap is sized in device pixels while painting uses logical ones: at a ratio of 2, a
    // row of 400 by 20 gets 800 by 40 pixels.
    QPixmap image(bounds.size() * devicePixelRatioF());
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(drag_background_.isValid() ? drag_background_ : palette().color(QPalette::Highlight));
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(drag_text_.isValid() ? drag_text_ : palette().color(QPalette::HighlightedText));
    const QRect area(0, 0, bounds.width(), bounds.height());
    QStringList figures;
    for (int col = 1; col < model()->columnCount(); ++col)
        figures << model()->index(row, col).data().toString();
    // The caption runs from 4 to 281 whatever the width: at 400 the right edge moves in by 119,
    // which leaves 277 pixels and a small gap before the figures at 285.
    const QRect caption = area.adjusted(4, 0, -(area.width() - kFiguresOffset + 4), 0);
    painter.drawText(
        caption, Qt::AlignLeft | Qt::AlignVCenter,
        fontMetrics().elidedText(model()->index(row, 0).data().toString(), Qt::ElideRight, caption.width()));
    painter.drawText(area.adjusted(kFiguresOffset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     figures.join(kTenBlanks));
    return image;
}

// Replaces the base drag, which removes the dragged rows from the model once a move has been
// accepted.
void DishListView::startDrag(Qt::DropActions)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QString::fromLatin1(kDragFormat), QByteArray::number(current.row()));
    // The drag takes the data and is deleted by Qt when it ends.
    auto* drag = new QDrag(this);
    drag->setMimeData(mime.release());
    const QPixmap image = drag_image(current.row());
    drag->setPixmap(image);
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    const QRect item = visualRect(current);
    drag->setHotSpot(QPoint(std::clamp(pointer.x(), 0, image.width()),
                            std::clamp(pointer.y() - item.top(), 0, item.height())));
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

// A position below the last row gives -1, and the callers hand that to drop_check_ as well, so the
// check must be able to answer for it.
int DishListView::row_at(const QPointF& position) const
{
    const QModelIndex index = indexAt(position.toPoint());
    return index.isValid() ? index.row() : -1;
}

// The row is not judged yet, because refusing the entry would stop the move events that follow: a
// drag may enter over an unsuitable row and go on to a suitable one.
void DishListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kDragFormat)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DishListView::dragMoveEvent(QDragMoveEvent* event)
{
    const int row = row_at(event->position());
    if (event->mimeData()->hasFormat(QString::fromLatin1(kDragFormat)) && drop_check_ && drop_check_(row))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DishListView::dropEvent(QDropEvent* event)
{
    const int row = row_at(event->position());
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kDragFormat)) || !drop_check_ ||
        !drop_check_(row)) {
        event->ignore();
        return;
    }
    // The editor lays the list anew; the view moves no row itself (startDrag removes nothing).
    event->acceptProposedAction();
    emit dishDropped(row);
}

void DishListView::keyPressEvent(QKeyEvent* event)
{
    // Emitted whether or not a row is selected; the base class does not see this key.
    if (event->key() == Qt::Key_Delete) {
        emit deletePressed();
        return;
    }
    QTreeView::keyPressEvent(event);
}

}  // namespace menu::ui
