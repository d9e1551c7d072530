#include "ui/main_window.h"

#include <QTabWidget>
#include <QWidget>

namespace menu::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    // Qt owns the widgets through their parents.
    pages_ = new QTabWidget(this);
    canteen_pages_ = new QTabWidget(pages_);
    canteen_pages_->addTab(new QWidget(canteen_pages_), QString::fromUtf8(kRequisitionPage));
    canteen_pages_->addTab(new QWidget(canteen_pages_), QString::fromUtf8(kDishBasePage));
    pages_->addTab(canteen_pages_, QString::fromUtf8(kCanteenPage));
    pages_->addTab(new QWidget(pages_), QString::fromUtf8(kSettingsPage));
    setCentralWidget(pages_);
    resize(1366, 768);
}

}  // namespace menu::ui
