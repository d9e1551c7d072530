/*
 * Shows the editor's rename state and sends back what the user does. Each typed change goes to the
 * kinds page as type_rename, and the refusal is then read back from there; the button runs
 * apply_rename through the editor. Changes and events of the rename state both end in follow(),
 * which redraws or hides the dialog. Closing the window is reported to the editor too.
 */
#include "ui/rename_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/session.h"
#include "ui/dialogs.h"
#include "ui/kinds_sections_panel.h"
#include "ui/qt_text.h"

namespace menu::ui {

RenameDialog::RenameDialog(app::Session& editor, QWidget* parent) : QDialog(parent), editor_(editor)
{
    setWindowTitle(QStringLiteral("Переименовать"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::ApplicationModal);
    // Qt owns the widgets below through their parent, the dialog.
    label_ = show_as_plain_text(new QLabel(this));
    label_->setWordWrap(true);
    field_ = new QLineEdit(this);
    field_->setMinimumWidth(320);
    refusal_ = make_refusal_label(this);
    rename_ = new QPushButton(QStringLiteral("Переименовать"), this);
    rename_->setDefault(true);
    label_->setBuddy(field_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(label_);
    layout->addWidget(field_);
    layout->addWidget(refusal_);
    layout->addWidget(rename_, 0, Qt::AlignRight);

    connect(field_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        editor_.kinds().type_rename(utf8_of(typed));
        show_refusal();
    });
    connect(rename_, &QPushButton::clicked, this,
            [this] { editor_.run([this] { editor_.apply_rename(); }); });
    // Followed last, when the widgets that follow() touches exist. It rereads the whole state, so
    // it does not matter what changed.
    following_.emplace(editor_.parts().rename_dialog.follow([this](const app::Change&) { follow(); },
                                                            [this](const app::Event&) { follow(); }));
}

void RenameDialog::follow()
{
    const app::RenameDialogState& state = editor_.rename_dialog();
    if (!state.visible) {
        hide();
        return;
    }
    label_->setText(shown_text(text_of(state.label)));
    const QString field = text_of(state.field);
    // setText would move the cursor to the end, so a text that already matches is left alone while
    // the user types.
    if (field_->text() != field) field_->setText(field);
    show_refusal();
    if (!isVisible()) {
        // Sized to its new texts first, since the centring uses rect(). An open dialog is not
        // moved again.
        adjustSize();
        if (const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr)
            move(over->geometry().center() - rect().center());
        show();
        raise();
        activateWindow();
    }
    field_->setFocus();
}

void RenameDialog::show_refusal()
{
    const QString refusal = text_of(editor_.kinds().rename_refusal());
    refusal_->setText(refusal);
    refusal_->setVisible(!refusal.isEmpty());
}

void RenameDialog::closeEvent(QCloseEvent* event)
{
    editor_.kinds().rename_dialog_closed();
    event->accept();
}

}  // namespace menu::ui
