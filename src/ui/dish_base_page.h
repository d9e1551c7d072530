// The dish base page ("База блюд"): the dish list of the chosen section with its search and the
// section's cost and deviation on the left, the dish editor and its dish-composition grid on
// the right. It shows the editor's dish page state and forwards every action to the editor as
// its command; it computes no figure and keeps no datum of its own.
#pragma once

#include <QWidget>
#include <functional>

#include "app/page_part.h"
#include "app/ports.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace menu::app {
class Session;
}

namespace menu::ui {

class CompositionModel;
class CompositionView;
class DishListModel;
class DishListView;
class NutritionPanel;

class DishBasePage final : public QWidget
{
    Q_OBJECT

  public:
    explicit DishBasePage(app::Session& editor, QWidget* parent = nullptr);

    // A part of the dish page changed; each redraws only what it names, so a norm being typed
    // keeps its editor.
    void list_changed(const app::Change& change);
    void grid_changed(const app::Change& change);
    void labels_changed();
    void nutrition_changed();
    void fields_changed();
    // «Только состав блюда»: the rows of the products without a norm in the dish hidden, or all
    // shown; the order of the products stays the base's.
    void show_composition_rows();
    void price_changed();
    // The colours applied to the window changed.
    void colours_changed();
    // The dish name takes the focus.
    void focus_name();
    // The page follows the parts of the editor's dish page and the colours.
    void follow_the_page();
    // Reads every part of the page again.
    void show_everything() { sync(); }

    DishListModel* list_model() const { return list_model_; }
    CompositionModel* composition_model() const { return composition_model_; }
    DishListView* list_view() const { return list_; }
    CompositionView* composition_view() const { return grid_; }
    QCheckBox* only_composition() const { return only_composition_; }
    // The list's context menu, built afresh for each request.
    QMenu* list_menu();
    QMenu* grid_menu();

  private:
    std::vector<app::PagePart::Following> followings_;
    void build();
    void connect_fields();
    // Shows the editor's state in the fields, labels and both views.
    void sync();
    void sync_fields();
    void sync_labels();
    void sync_list_selection();
    void sync_grid_cursor();
    void sync_colours();
    // Runs an editor command; its messages and errors reach the person through the editor.
    void command(const std::function<void()>& run);

    app::Session& editor_;
    bool syncing_ = false;  // the page is showing the editor's state, not taking input

    // Qt owns every widget below through its parent, the page.
    DishListModel* list_model_ = nullptr;
    CompositionModel* composition_model_ = nullptr;
    DishListView* list_ = nullptr;
    CompositionView* grid_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* day_cost_ = nullptr;
    QLabel* deviation_caption_ = nullptr;
    QLabel* deviation_ = nullptr;
    NutritionPanel* nutrition_ = nullptr;

    QPlainTextEdit* name_ = nullptr;
    QLineEdit* portions_ = nullptr;
    QLineEdit* yield_ = nullptr;
    QLineEdit* calories_ = nullptr;
    QLineEdit* section_ = nullptr;
    QLineEdit* recipe_ = nullptr;
    QLineEdit* proteins_ = nullptr;
    QLineEdit* fats_ = nullptr;
    QLineEdit* carbohydrates_ = nullptr;
    QPushButton* store_ = nullptr;
    QCheckBox* only_composition_ = nullptr;
    QPushButton* clear_ = nullptr;
    QMenu* list_menu_ = nullptr;
    QMenu* grid_menu_ = nullptr;
};

}  // namespace menu::ui
