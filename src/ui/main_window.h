// The main window: the canteen page with its header (date, kind, section, the day commands and
// the mode picture) over the requisition and dish-base sub-pages, and the settings page. It shows
// the editor's state and forwards every action to the editor; it keeps no datum of its own.
#pragma once

#include <QComboBox>
#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/page_part.h"
#include "app/page_state.h"
#include "app/ports.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;

namespace menu::app {
class Session;
}

namespace menu::ui {

class DayField;

class CopyDialog;
class DishBasePage;
class RenameDialog;
class SettingsPage;
class PlanDialog;
class StatementDialog;
class RequisitionWidget;
class UnusedProductsDialog;
class WindowUi;

// Captions of the pages, as the canteen knows them.
inline constexpr const char* kCanteenPage = "Столовая";
inline constexpr const char* kSettingsPage = "Настройки";
inline constexpr const char* kRequisitionPage = "Требование-накладная";
inline constexpr const char* kDishBasePage = "База блюд";
// The item of the «Печатать» menu that writes the day's file for the school's website.
inline constexpr const char* kSaveForSite = "Сохранить для сайта (food)…";
// The item of the «Печатать» menu that makes the cumulative statement of a period, in both modes.
inline constexpr const char* kPeriodStatement = "Ведомость за период…";
// The item that makes the ration statement of a period, in both modes.
inline constexpr const char* kRationStatement = "Контроль рациона за период…";
// What the window says when it is closed while a command runs: it closes after the command.
inline constexpr const char* kClosingAfterCommand =
    "Программа закроется, когда закончится текущая работа: данные не останутся записанными наполовину.";

// Selectors that a turn of the mouse wheel passing over them leaves alone, and that show a name
// longer than their width cut short with «…».
class WheelDeafComboBox final : public QComboBox
{
    Q_OBJECT

  public:
    using QComboBox::QComboBox;

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class MainWindow final : public QMainWindow
{
    Q_OBJECT

  public:
    MainWindow(app::Session& editor, WindowUi& ui, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Some part of what the window shows changed; the views that show it follow it themselves.
    void changed(const app::Change& change);
    void show_everything();
    // A long command runs: the window takes no input.
    void set_busy(bool on);

    QTabWidget* pages() const { return pages_; }
    QTabWidget* canteen_pages() const { return canteen_pages_; }
    DayField* date_field() const { return date_; }
    QLabel* weekday() const { return weekday_; }
    QComboBox* kinds() const { return kinds_; }
    QComboBox* sections() const { return sections_; }
    QLineEdit* eaters_field() const { return eaters_; }
    QToolBar* toolbar() const { return toolbar_; }
    QLabel* mode_picture() const { return mode_picture_; }
    // The command of the toolbar with this id.
    QAction* command(app::Command id) const;
    // «Отменить: …» and «Повторить: …».
    QAction* undo_command() const { return undo_; }
    QAction* redo_command() const { return redo_; }
    // The "Печатать" menu: "Печать" with the day's documents, "Отктыть папку с ..." with the folders.
    QMenu* print_menu() const { return print_menu_; }
    // The hints of the commands the toolbar shows, left to right.
    QStringList shown_commands() const;
    RequisitionWidget* requisition() const { return requisition_; }
    DishBasePage* dish_base() const { return dish_base_; }
    CopyDialog* copy_dialog() const { return copy_dialog_; }
    RenameDialog* rename_dialog() const { return rename_dialog_; }
    UnusedProductsDialog* unused_dialog() const { return unused_dialog_; }
    // The dialog of «Ведомость за период…», once it was opened; nullptr before.
    StatementDialog* statement_dialog() const { return statement_dialog_; }
    // The dialog of «Контроль рациона за период…», once it was opened; nullptr before.
    StatementDialog* ration_dialog() const { return ration_dialog_; }
    PlanDialog* plan_dialog() const { return plan_dialog_; }
    // True from a close asked for while a command ran until the window tries to close again.
    bool closing_after_command() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* build_header();
    void build_toolbar();
    void build_print_menu();
    void build_history_commands();
    // Every view follows the page part it shows.
    void follow_the_pages();
    // «Отменить» and «Повторить» with the names of their steps, enabled when there is one.
    void show_history();
    void show_print_documents();
    void open_statement_dialog();
    void open_ration_dialog();
    void open_plan_dialog();
    void fill_period();
    void make_statement();
    void make_ration();
    DishBasePage* build_dish_base();
    void show_mode();
    void show_selectors();
    void show_page();
    void show_requisition();
    void show_dialogs();
    // Asks the editor to show another top page; it may ask the person first.
    void go_to_page(int index);
    void run(const std::function<void()>& command);

    app::Session& editor_;
    WindowUi& ui_;
    bool showing_ = false;  // the widgets are being set from the editor's state

    // Qt owns every widget below through its parent, the window.
    QTabWidget* pages_ = nullptr;
    QTabWidget* canteen_pages_ = nullptr;
    QWidget* canteen_ = nullptr;
    QWidget* settings_ = nullptr;
    SettingsPage* settings_page_ = nullptr;  // the page in the «Настройки» tab
    DayField* date_ = nullptr;
    QLabel* weekday_ = nullptr;
    QComboBox* kinds_ = nullptr;
    QComboBox* sections_ = nullptr;
    QLineEdit* eaters_ = nullptr;
    QLabel* eaters_label_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLabel* mode_picture_ = nullptr;
    std::map<app::Command, QAction*> commands_;
    std::vector<app::PagePart::Following> followings_;  // of the views, for as long as the window lives
    QAction* undo_ = nullptr;  // «Отменить: …», the step the next undo takes back
    QAction* redo_ = nullptr;  // «Повторить: …»
    QMenu* print_menu_ = nullptr;
    QMenu* print_documents_ = nullptr;
    std::vector<QAction*> day_print_entries_;  // the entries of «Печатать» for the edited day only
    RequisitionWidget* requisition_ = nullptr;
    DishBasePage* dish_base_ = nullptr;
    CopyDialog* copy_dialog_ = nullptr;
    RenameDialog* rename_dialog_ = nullptr;
    UnusedProductsDialog* unused_dialog_ = nullptr;
    StatementDialog* statement_dialog_ = nullptr;
    StatementDialog* ration_dialog_ = nullptr;
    PlanDialog* plan_dialog_ = nullptr;
    // Closes the window once no command runs and no question is open, after a close asked for
    // while one did.
    QTimer* close_waiter_ = nullptr;
};

}  // namespace menu::ui
