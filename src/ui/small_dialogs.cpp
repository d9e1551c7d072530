/*
 * Two application-modal windows: one copies the menu of one date to another, the other lists
 * unused products and offers to delete them. The editor's state decides whether each is open, and
 * follow() shows or hides the window to match. Buttons only send commands, and closing a window by
 * hand tells the editor if its state still has it open. The copy window subscribes to its part of
 * the session itself, while the products window sets up no subscription and relies on its follow()
 * being called.
 */
#include "ui/small_dialogs.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "app/session.h"
#include "ui/dates.h"
#include "ui/dialogs.h"
#include "ui/qt_text.h"
#include "ui/text_grid_model.h"

namespace menu::ui {

namespace {

// The small windows stay above the main window and keep it from input while they are open,
// without a nested event loop.
void make_small_window(QDialog& dialog, const QString& caption)
{
    dialog.setWindowTitle(caption);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog.setWindowModality(Qt::ApplicationModal);
}

void show_centred(QDialog& dialog)
{
    // An open window is left where it is, so a refresh does not pull it back after the person has
    // moved it.
    if (dialog.isVisible()) return;
    dialog.adjustSize();
    // The size must be settled by adjustSize() before this. With the parent's centre at (500, 400)
    // and a dialog of 300 by 100, the corner goes to (350, 350). Without a parent the position is
    // left to the system.
    if (QWidget* parent = dialog.parentWidget())
        dialog.move(parent->frameGeometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

QDateEdit* date_field(QWidget* parent)
{
    auto* field = new QDateEdit(parent);
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    field->setCalendarPopup(true);
    return field;
}

}  // namespace

// --- copy a day ----------------------------------------------------------------------------------

CopyDialog::CopyDialog(app::Session& editor, QWidget* parent) : QDialog(parent), editor_(editor)
{
    make_small_window(*this, QStringLiteral("Копировать меню"));
    // Qt owns the widgets through their parent, the dialog.
    from_ = date_field(this);
    to_ = date_field(this);
    copy_ = new QPushButton(QStringLiteral("Копировать"), this);
    copy_->setDefault(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Дату"), this));
    layout->addWidget(from_);
    layout->addWidget(new QLabel(QStringLiteral("на"), this));
    layout->addWidget(to_);
    layout->addSpacing(6);
    layout->addWidget(copy_);
    connect(copy_, &QPushButton::clicked, this, [this] {
        // The chosen dates must reach the editor before the confirmation, which carries none
        // itself. The window is not hidden here: follow() does that once the state says so.
        editor_.days().set_copy_dates(date_of(from_->date()), date_of(to_->date()));
        editor_.run([this] { editor_.days().confirm_copy(); });
    });
    // Changes and events of this part are handled alike, by reading the whole dialog state again.
    following_.emplace(editor_.parts().copy_dialog.follow([this](const app::Change&) { follow(); },
                                                          [this](const app::Event&) { follow(); }));
}

void CopyDialog::follow()
{
    const app::CopyDialogState& state = editor_.copy_dialog();
    if (!state.visible) {
        hide();
        return;
    }
    // The dates are taken from the state only as the window opens. While it is open, a further
    // call leaves the person's unconfirmed choice in the fields.
    if (!isVisible()) {
        from_->setDate(qdate_of(state.from));
        to_->setDate(qdate_of(state.to));
    }
    show_centred(*this);
}

void CopyDialog::closeEvent(QCloseEvent* event)
{
    // Tells the editor only when the person closes the window first. If the state already has it
    // closed, there is nothing to report.
    if (editor_.copy_dialog().visible) editor_.days().close_copy_dialog();
    event->accept();
}

// --- unused products -----------------------------------------------------------------------------

UnusedProductsDialog::UnusedProductsDialog(app::Session& editor, QWidget* parent)
    : QDialog(parent), editor_(editor)
{
    make_small_window(*this, QStringLiteral("Неиспользуемые продукты"));
    TextGridModel::Behaviour behaviour;
    // Returns a reference to the grid in the editor's state and not a copy, so the model reads
    // current data whenever it asks.
    behaviour.grid = [this]() -> const app::TextGrid& { return editor_.requisition().state().unused.grid; };
    behaviour.left = [](int col, int) { return col == app::kUnusedAccount || col == app::kUnusedName; };
    behaviour.named_col = app::kUnusedName;
    behaviour.headers = {QStringLiteral("Корреспонди рующий счет\nсчет, субсчет    1"),
                         QStringLiteral("Материальные ценности\nнаименование  2"),
                         QStringLiteral("Единицы измерения\nнаименование 3"),
                         QStringLiteral("Цена\nруб, коп 6"), QString()};
    model_ = new TextGridModel(std::move(behaviour), this);
    view_ = new QTableView(this);
    view_->setModel(model_);
    // The table is for reading only. The selected row does not limit the deletion, as
    // delete_unused() is called without any row.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->hide();
    // A row is the font's height plus 8 pixels but at least 20: a height of 17 gives 25, a height
    // of 10 gives 20.
    view_->verticalHeader()->setDefaultSectionSize(std::max(20, view_->fontMetrics().height() + 8));
    QHeaderView* header = view_->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter | static_cast<Qt::AlignmentFlag>(Qt::TextWordWrap));
    // Room for four lines of a wrapped caption plus 10 pixels; with a line spacing of 16 that
    // makes 74.
    header->setFixedHeight(header->fontMetrics().lineSpacing() * 4 + 10);
    header->setDefaultSectionSize(100);
    header->resizeSection(app::kUnusedName, 200);
    header->setSectionResizeMode(app::kUnusedName, QHeaderView::Stretch);
    // The column is hidden in the view only and stays in the model, so the other columns keep
    // their numbers.
    view_->setColumnHidden(app::kUnusedPosition, true);
    view_->setMinimumSize(520, 300);

    delete_ = new QPushButton(QStringLiteral("Удалить"), this);
    cancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    // Enter cancels unless the focus is on the delete button, so a stray key press does not delete
    // products.
    cancel_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(delete_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(view_, 1);
    layout->addWidget(new QLabel(QStringLiteral("Удалить неиспользуемые продукты из базы?"), this));
    layout->addLayout(buttons);
    // Both buttons leave the window open until follow() finds it closed in the state.
    connect(delete_, &QPushButton::clicked, this,
            [this] { editor_.run([this] { editor_.requisition().delete_unused(); }); });
    connect(cancel_, &QPushButton::clicked, this,
            [this] { editor_.run([this] { editor_.requisition().close_unused_dialog(); }); });
}

void UnusedProductsDialog::follow()
{
    // The model is brought up to date first, even for a hidden window, so the table is current by
    // the time it is shown.
    model_->follow();
    if (!editor_.requisition().state().unused.visible) {
        hide();
        return;
    }
    show_centred(*this);
}

void UnusedProductsDialog::closeEvent(QCloseEvent* event)
{
    // The test keeps a second close command from being sent when the editor has already closed the
    // window in its state.
    if (editor_.requisition().state().unused.visible)
        editor_.run([this] { editor_.requisition().close_unused_dialog(); });
    event->accept();
}

}  // namespace menu::ui
