// The dish list's view: a report list with check boxes and whole-row selection; a dish dragged
// onto another changes places with it, with a drag image in the colours of chosen rows.
#pragma once

#include <QTreeView>
#include <functional>

namespace menu::ui {

class DishListView final : public QTreeView
{
    Q_OBJECT

  public:
    // Marks an internal drag of a dish; the drop reads nothing else from it.
    static constexpr const char* kDragFormat = "application/x-menu-editor-dish";

    explicit DishListView(QWidget* parent = nullptr);

    // Whether a dragged dish may be dropped on `row`.
    void set_drop_check(std::function<bool(int)> check) { drop_check_ = std::move(check); }
    // The colours of the drag image: those of chosen rows.
    void set_drag_colours(const QColor& background, const QColor& text);
    // The picture dragged with `row`: the item's bounds, its caption at the left and, 285
    // pixels to the right, its three figures joined by ten blanks each.
    QPixmap drag_image(int row) const;

  signals:
    // The selected dish was dropped on the dish at `row`.
    void dishDropped(int row);
    void deletePressed();

  protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int row_at(const QPointF& position) const;

    std::function<bool(int)> drop_check_;
    QColor drag_background_;
    QColor drag_text_;
};

}  // namespace menu::ui
