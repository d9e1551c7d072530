// The requisition sub-page ("Требование-накладная"): the products grid under its two-line header,
// the cook beside it, the count, the total and the product entry. It shows the editor's
// requisition state and forwards every action to the editor as its command.
#pragma once

#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <string>

#include "app/page_part.h"
#include "app/pages/requisition_page.h"
#include "app/ports.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace menu::app {
class Session;
}

namespace menu::ui {

class TextGridModel;

// The cook beside the grid: one run plays the frames forth and back in 155 ticks of 20 ms.
class CookPicture final : public QLabel
{
    Q_OBJECT

  public:
    static constexpr int kTickMs = 20;
    static constexpr int kLastTick = 154;

    explicit CookPicture(QWidget* parent);
    // Starts a run unless one is playing.
    void start();
    bool running() const { return timer_.isActive(); }
    int tick() const { return tick_; }
    // Called on every tick, for the busy indicator to re-centre itself.
    void on_tick(std::function<void()> f) { on_tick_ = std::move(f); }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void advance();
    void show_frame(int frame);

    QTimer timer_;
    int tick_ = 0;
    std::function<void()> on_tick_;
};

// The grid: Enter moves down, Delete empties, the cursor passes over the columns that cannot be
// edited, and the row under the pointer is the one the context menu acts on.
class RequisitionView final : public QTableView
{
    Q_OBJECT

  public:
    RequisitionView(app::Session& editor, QWidget* parent);
    // Puts the current cell where the editor's state has it.
    void show_selected_cell();

  signals:
    void pointer_row(int row);

  protected:
    // A key typed on a cell that cannot be edited goes nowhere: the current cell does not jump to
    // another row whose text begins with it.
    void keyboardSearch(const QString&) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    void enter_down();
    bool selectable(const QModelIndex& index) const;

    app::Session& editor_;
    bool placing_ = false;  // the current cell follows the editor, not the person
};

// Draws the frames of the cells that cannot be edited and keeps an open editor's text while the
// editor says its cell changed to what is typed.
class GridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

  public:
    using Framed = std::function<bool(int col, int row)>;
    using FrameColour = std::function<QColor()>;
    GridDelegate(Framed framed, FrameColour colour, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    Framed framed_;
    FrameColour colour_;
};

class RequisitionWidget final : public QWidget
{
    Q_OBJECT

  public:
    RequisitionWidget(app::Session& editor, QWidget* parent);

    // The editor changed the grid or the labels.
    void show_grid();
    // The grid changed as the editor says: only the named cells are read again.
    void changed(const app::Change& change);
    void show_labels();
    // Plays the cook once unless he is playing.
    void start_cook() { cook_->start(); }
    void focus_entry();

    TextGridModel* model() const { return model_; }
    RequisitionView* view() const { return view_; }
    QLineEdit* entry() const { return entry_; }
    QPushButton* add_button() const { return add_; }
    QLabel* count_label() const { return count_; }
    QLabel* total_label() const { return total_; }
    QLabel* per_child_label() const { return per_child_; }
    CookPicture* cook() const { return cook_; }
    // The grid's context menu, as the person sees it.
    QMenu* menu() const { return menu_; }
    // The group of the daily set and the waste of the product in the current row, and the
    // filter of the products in no group.
    QComboBox* food_group() const { return food_group_; }
    QLineEdit* waste() const { return waste_; }
    QPushButton* set_food_button() const { return set_food_; }
    QCheckBox* without_group() const { return without_group_; }
    // The fields follow the current row (`again`: read anew for the same product); the filter
    // hides the rows of products with a group.
    void show_food(bool again = false);
    void show_filter();

  private:
    void command(const std::function<void()>& run);
    void show_menu(const QPoint& at);

    app::Session& editor_;
    std::vector<app::PagePart::Following> followings_;
    // Qt owns the widgets below through their parents.
    TextGridModel* model_ = nullptr;
    RequisitionView* view_ = nullptr;
    CookPicture* cook_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* per_child_ = nullptr;
    QLineEdit* entry_ = nullptr;
    QPushButton* add_ = nullptr;
    QMenu* menu_ = nullptr;
    QComboBox* food_group_ = nullptr;
    QLineEdit* waste_ = nullptr;
    QPushButton* set_food_ = nullptr;
    QCheckBox* without_group_ = nullptr;
    std::string food_product_;  // the product whose group and waste the fields show
};

// The header lines of a requisition column as one text, upper line first.
QString requisition_header(int col);

}  // namespace menu::ui
