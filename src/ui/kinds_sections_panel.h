// The group "Виды меню" of the settings page: the kinds, the sections of the selected kind and
// the copy targets, with the commands that add, rename, delete, move and copy them. It shows the
// editor's lists and hands every click to the editor's kinds page.
#pragma once

#include <QGroupBox>
#include <functional>

#include "app/ports.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace menu::app {
class Session;
struct ListState;
}  // namespace menu::app

namespace menu::ui {

class ListStateModel;
class NormsDialog;

class KindsSectionsPanel final : public QGroupBox
{
    Q_OBJECT

  public:
    KindsSectionsPanel(app::Session& editor, QWidget* parent);

    // Reads the lists, the input fields and the move commands again.
    void show_everything();
    // One of the three lists (`model`) changed as the editor says.
    void changed(ListStateModel* model, const app::Change& change);
    // The input fields and the move commands.
    void show_fields();
    // A list's selection follows the editor's.
    void show_selection();

    // The widgets in the order Tab visits them.
    QList<QWidget*> tab_chain() const;

    ListStateModel* kinds_model() const { return kinds_model_; }
    ListStateModel* sections_model() const { return sections_model_; }
    ListStateModel* copy_targets_model() const { return copy_targets_model_; }
    QTreeView* kinds_view() const { return kinds_view_; }
    QTreeView* sections_view() const { return sections_view_; }
    QTreeView* copy_targets_view() const { return copy_targets_view_; }
    QLineEdit* new_kind() const { return new_kind_; }
    QLineEdit* new_section() const { return new_section_; }
    QLabel* new_kind_refusal() const { return new_kind_refusal_; }
    QLabel* new_section_refusal() const { return new_section_refusal_; }
    QPushButton* add_kind_button() const { return add_kind_; }
    QPushButton* add_section_button() const { return add_section_; }
    QPushButton* move_up_button() const { return move_up_; }
    QPushButton* move_down_button() const { return move_down_; }
    QPushButton* copy_button() const { return copy_; }
    QAction* rename_kind_action() const { return rename_kind_; }
    QAction* delete_kind_action() const { return delete_kind_; }
    QAction* rename_section_action() const { return rename_section_; }
    QAction* delete_section_action() const { return delete_section_; }
    QComboBox* age_group() const { return age_group_; }
    QComboBox* meal() const { return meal_; }
    QPushButton* norms_button() const { return norms_; }
    NormsDialog* norms_dialog() const { return norms_dialog_; }

  private:
    QTreeView* make_list(ListStateModel* model, const QString& name);
    // Hands a click on a list to the editor.
    void forward_selection(QTreeView* view, const std::function<void(int)>& select);
    void set_current(QTreeView* view, ListStateModel* model);
    void run(const std::function<void()>& command);
    void show_refusals();
    void show_eaters();
    void open_norms_dialog();

    app::Session& editor_;
    bool showing_ = false;  // the widgets are being set from the editor's state

    // Qt owns the models, views and actions below through their parent, the panel.
    ListStateModel* kinds_model_ = nullptr;
    ListStateModel* sections_model_ = nullptr;
    ListStateModel* copy_targets_model_ = nullptr;
    QComboBox* age_group_ = nullptr;
    QComboBox* meal_ = nullptr;
    QPushButton* norms_ = nullptr;
    NormsDialog* norms_dialog_ = nullptr;
    QTreeView* kinds_view_ = nullptr;
    QTreeView* sections_view_ = nullptr;
    QTreeView* copy_targets_view_ = nullptr;
    QLineEdit* new_kind_ = nullptr;
    QLineEdit* new_section_ = nullptr;
    QLabel* new_kind_refusal_ = nullptr;
    QLabel* new_section_refusal_ = nullptr;
    QPushButton* add_kind_ = nullptr;
    QPushButton* add_section_ = nullptr;
    QPushButton* move_up_ = nullptr;
    QPushButton* move_down_ = nullptr;
    QPushButton* copy_ = nullptr;
    QAction* rename_kind_ = nullptr;
    QAction* delete_kind_ = nullptr;
    QAction* rename_section_ = nullptr;
    QAction* delete_section_ = nullptr;
};

// The line under a name field that says why the typed name would be refused.
QLabel* make_refusal_label(QWidget* parent);

}  // namespace menu::ui
