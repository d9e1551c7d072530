// The main window: the canteen pages and the settings page over the editor's state.
#pragma once

#include <QMainWindow>

class QTabWidget;

namespace menu::ui {

// Captions of the pages, as the canteen knows them.
inline constexpr const char* kCanteenPage = "Столовая";
inline constexpr const char* kSettingsPage = "Настройки";
inline constexpr const char* kRequisitionPage = "Требование-накладная";
inline constexpr const char* kDishBasePage = "База блюд";

class MainWindow final : public QMainWindow
{
    Q_OBJECT

  public:
    explicit MainWindow(QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    QTabWidget* canteen_pages() const { return canteen_pages_; }

  private:
    QTabWidget* pages_ = nullptr;
    QTabWidget* canteen_pages_ = nullptr;
};

}  // namespace menu::ui
