// The rename dialog «Переименовать» of a kind, a section or a product: the old name, a field
// for the new one with the reason it would be refused shown as it is typed, and the button. It
// shows the editor's rename-dialog state and never blocks the program: it keeps the window from
// input while it is open, without a loop of its own.
#pragma once

#include <QDialog>
#include <optional>

#include "app/page_part.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace menu::app {
class Session;
}

namespace menu::ui {

class RenameDialog final : public QDialog
{
    Q_OBJECT

  public:
    RenameDialog(app::Session& editor, QWidget* parent);
    // Shows or hides itself and its texts as the editor's rename-dialog state says.
    void follow();

    QLabel* label() const { return label_; }
    QLineEdit* field() const { return field_; }
    QLabel* refusal() const { return refusal_; }
    QPushButton* rename_button() const { return rename_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::optional<app::PagePart::Following> following_;
    void show_refusal();

    app::Session& editor_;
    // Qt owns the widgets below through their parent, the dialog.
    QLabel* label_ = nullptr;
    QLineEdit* field_ = nullptr;
    QLabel* refusal_ = nullptr;
    QPushButton* rename_ = nullptr;
};

}  // namespace menu::ui
