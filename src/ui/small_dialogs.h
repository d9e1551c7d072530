// The small windows of the canteen page: copying a day and the unused products (renaming is
// rename_dialog.h).
// Each shows its state in the editor and hands its buttons to the editor's commands; none of
// them blocks the program, so the window stays the one event loop.
#pragma once

#include <QDialog>
#include <optional>

#include "app/page_part.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace menu::app {
class Session;
}

namespace menu::ui {

class TextGridModel;

// "Копировать меню": copies the menu of one day onto another.
class CopyDialog final : public QDialog
{
    Q_OBJECT

  public:
    CopyDialog(app::Session& editor, QWidget* parent);
    // Shows or hides itself as the editor's copy-dialog state says.
    void follow();

    QDateEdit* from() const { return from_; }
    QDateEdit* to() const { return to_; }
    QPushButton* copy_button() const { return copy_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::optional<app::PagePart::Following> following_;
    app::Session& editor_;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QPushButton* copy_ = nullptr;
};

// "Неиспользуемые продукты": the products no dish uses, offered for deletion.
class UnusedProductsDialog final : public QDialog
{
    Q_OBJECT

  public:
    UnusedProductsDialog(app::Session& editor, QWidget* parent);
    void follow();

    TextGridModel* model() const { return model_; }
    QPushButton* delete_button() const { return delete_; }
    QPushButton* cancel_button() const { return cancel_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    app::Session& editor_;
    TextGridModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace menu::ui
