#include "ui/composition_view.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>

#include "app/pages/dish_page.h"
#include "ui/composition_model.h"
#include "ui/qt_text.h"

namespace menu::ui {

// --- the header ---------------------------------------------------------------------------------

CompositionHeader::CompositionHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

int CompositionHeader::row_height() const
{
    // With a font height of 16 a row is 24 pixels and the header 48. Size hint, captions and bands
    // share this value, so the two rows meet without a gap.
    return fontMetrics().height() + 8;
}

QSize CompositionHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(2 * row_height());
    return size;
}

QString CompositionHeader::band_of(int logicalIndex) const
{
    if (!model()) return {};
    return model()->headerData(logicalIndex, orientation(), CompositionModel::GroupRole).toString();
}

void CompositionHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid()) return;
    // A column without a band takes both rows; the band itself is drawn over the run of its
    // columns by paintEvent.
    const bool banded =
        model() && model()->headerData(logicalIndex, orientation(), CompositionModel::GroupRole).isValid();
    QRect caption = rect;
    // setTop moves the top edge and leaves the bottom: a section 48 high with 24-pixel rows keeps
    // its lower 24 pixels for the caption.
    if (banded) caption.setTop(rect.top() + row_height());
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = caption;
    option.section = logicalIndex;
    option.textAlignment = Qt::AlignCenter;
    option.text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    option.text = fontMetrics().elidedText(option.text, Qt::ElideRight, caption.width() - 6);
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}

void CompositionHeader::paintEvent(QPaintEvent* event)
{
    // The base class calls paintSection for the sections first; bands drawn earlier could be
    // painted over.
    QHeaderView::paintEvent(event);
    if (!model()) return;
    QPainter painter(viewport());
    // Walks screen positions, not model columns, because a run is made of neighbours on screen.
    // For the bands none, A, A, B it skips 0, draws 1 to 2 as one band, then 3 alone.
    for (int visual = 0; visual < count();) {
        const int logical = logicalIndex(visual);
        const QVariant band = model()->headerData(logical, orientation(), CompositionModel::GroupRole);
        if (!band.isValid()) {
            ++visual;
            continue;
        }
        // The run of neighbouring columns under the same band.
        int last = visual;
        while (last + 1 < count() && model()->headerData(logicalIndex(last + 1), orientation(),
                                                         CompositionModel::GroupRole) == band)
            ++last;
        // Viewport positions already include horizontal scrolling. Two columns of 90 pixels
        // starting at 200 give left 200, right 380 and a band 180 wide.
        const int left = sectionViewportPosition(logical);
        const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(left, 0, right - left, row_height());
        option.position = QStyleOptionHeader::Middle;
        option.textAlignment = Qt::AlignCenter;
        option.text = fontMetrics().elidedText(band.toString(), Qt::ElideRight, option.rect.width() - 6);
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        visual = last + 1;
    }
}

// --- typing a norm ------------------------------------------------------------------------------

QWidget* NormDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    // The view owns the editor through its parent.
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignCenter);
    // Follows its cell when rows are inserted or removed during the edit, where a plain index
    // could go stale; once the row is gone it reports row -1.
    const QPersistentModelIndex cell(index);
    // Qt hands out editors from a const method; telling what is typed changes no delegate state.
    auto* self = const_cast<NormDelegate*>(this);
    // textEdited answers the person's typing but not setText, so setEditorData can refresh the
    // editor without sending normTyped again.
    connect(editor, &QLineEdit::textEdited, self, [self, editor, cell](const QString& text) {
        emit self->normTyped(cell.row(), text);
        // The norm turns red while typed as soon as it has too many decimals.
        QPalette palette = editor->palette();
        // Read after normTyped, so a directly connected receiver has already judged the new text.
        // Without a model colour the parent's text colour is taken, as the editor's own palette
        // may still be red.
        const QVariant red = cell.data(Qt::ForegroundRole);
        palette.setColor(QPalette::Text, red.isValid()
                                             ? red.value<QBrush>().color()
                                             : editor->parentWidget()->palette().color(QPalette::Text));
        editor->setPalette(palette);
    });
    return editor;
}

void NormDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // A notice of the cell being typed must not move the cursor or undo the typing.
    auto* line = qobject_cast<QLineEdit*>(editor);
    // A newly opened editor is empty and gets filled here; later, equal texts skip setText, which
    // would send the cursor to the end.
    const QString text = index.data(Qt::EditRole).toString();
    if (line && line->text() != text) line->setText(text);
}

bool NormDelegate::eventFilter(QObject* object, QEvent* event)
{
    // Enter stores the norm and moves one row down, as it does outside an edit.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (auto* editor = qobject_cast<QWidget*>(object);
            editor && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // The order matters: the text is committed while the editor still exists, then the
            // editor closes, and enterTyped comes last so that its receivers find no edit open.
            // NoHint keeps the view from choosing a next cell itself, and returning true stops the
            // base filter from handling Enter again.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enterTyped();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void NormDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    // A cell that cannot be typed in is shaded, not framed: a frame would make it look like a field.
    if (index.data(CompositionModel::FramedRole).toBool() && frame_.isValid())
        painter->fillRect(option.rect, shade_of(frame_));
    QStyledItemDelegate::paint(painter, option, index);
}

// --- the grid -----------------------------------------------------------------------------------

CompositionView::CompositionView(QWidget* parent) : QTableView(parent)
{
    // Qt owns the header and the delegate through their parent, the view.
    setHorizontalHeader(new CompositionHeader(this));
    delegate_ = new NormDelegate(this);
    setItemDelegate(delegate_);
    // Forwards Enter from an open editor as the view's own signal, so a receiver needs one
    // connection for both cases.
    connect(delegate_, &NormDelegate::enterTyped, this, &CompositionView::enterPressed);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    // Without tracking, moves arrive only while a button is held, and viewportEvent could not
    // follow a hovering pointer.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setTabKeyNavigation(false);
}

void CompositionView::keyPressEvent(QKeyEvent* event)
{
    if (state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            emit enterPressed();
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            // Only the norm chosen is emptied; Delete on a figure of another column does nothing.
            if (model()->flags(currentIndex()) & Qt::ItemIsEditable) emit deletePressed();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

QModelIndex CompositionView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex moved = QTableView::moveCursor(action, modifiers);
    if (!moved.isValid()) return moved;
    // Keeps the row the base class chose and forces the column, so Up and Down change rows while
    // Left and Right stay on the norm.
    return model()->index(moved.row(), app::kDishGridNorm);
}

bool CompositionView::viewportEvent(QEvent* event)
{
    int row = pointer_row_;
    if (event->type() == QEvent::MouseMove)
        row = rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    else if (event->type() == QEvent::Leave)
        row = -1;
    // Reports a change of row, not each mouse move. The starting value -2 matches no result of
    // rowAt or Leave, so even a first move outside the rows is told as -1.
    if (row != pointer_row_) {
        pointer_row_ = row;
        emit pointerMoved(row);
    }
    return QTableView::viewportEvent(event);
}

}  // namespace menu::ui
