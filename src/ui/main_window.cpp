#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include "app/commands/food_commands.h"
#include "app/commands/plan_commands.h"
#include "app/commands/ration_commands.h"
#include "app/commands/statement_commands.h"
#include "app/session.h"
#include "ui/dates.h"
#include "ui/day_field.h"
#include "ui/dish_base_page.h"
#include "ui/pictures.h"
#include "ui/plan_dialog.h"
#include "ui/qt_text.h"
#include "ui/rename_dialog.h"
#include "ui/requisition_widget.h"
#include "ui/settings_page.h"
#include "ui/small_dialogs.h"
#include "ui/statement_dialog.h"
#include "ui/text_grid_model.h"
#include "ui/window_ui.h"

namespace menu::ui {

namespace {

// The letters of a kind or section the selectors show before they elide the rest.
constexpr int kSelectorLetters = 24;

struct ToolbarCommand
{
    app::Command id;
    CommandPicture picture;
    void (*handler)(app::Session&);  // none: the command opens its menu
    QKeySequence::StandardKey shortcut;
};

// Every command the toolbar can show; the editor says which, in what order.
const ToolbarCommand kCommands[] = {
    {app::Command::new_day, CommandPicture::new_day, [](app::Session& e) { e.days().create_day(); },
     QKeySequence::UnknownKey},
    {app::Command::copy_day, CommandPicture::copy_day, [](app::Session& e) { e.days().open_copy_dialog(); },
     QKeySequence::UnknownKey},
    // Opens the plan's dialog, which the window owns.
    {app::Command::fill_period, CommandPicture::fill_period, nullptr, QKeySequence::UnknownKey},
    {app::Command::edit_day, CommandPicture::edit_day, [](app::Session& e) { e.days().edit_day(); },
     QKeySequence::UnknownKey},
    {app::Command::save, CommandPicture::save, [](app::Session& e) { e.days().save(); }, QKeySequence::Save},
    {app::Command::make_forms, CommandPicture::make_forms, [](app::Session& e) { e.print().make_forms(); },
     QKeySequence::UnknownKey},
    {app::Command::print, CommandPicture::print, nullptr, QKeySequence::Print},
    {app::Command::publish, CommandPicture::publish, [](app::Session& e) { e.publication().publish(); },
     QKeySequence::UnknownKey},
    {app::Command::withdraw, CommandPicture::withdraw, [](app::Session& e) { e.publication().withdraw(); },
     QKeySequence::UnknownKey},
    {app::Command::leave, CommandPicture::leave, [](app::Session& e) { e.days().leave_day(); },
     QKeySequence::UnknownKey},
};

// A menu caption shows "&" itself only when it is doubled.
QString menu_caption(const std::string& text)
{
    QString caption = text_of(text);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

QLabel* caption_label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

void WheelDeafComboBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();  // the page under it scrolls instead
}

void WheelDeafComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

MainWindow::MainWindow(app::Session& editor, WindowUi& ui, QWidget* parent)
    : QMainWindow(parent), editor_(editor), ui_(ui)
{
    setWindowIcon(program_icon());
    // Qt owns the widgets through their parents.
    pages_ = new QTabWidget(this);
    pages_->setDocumentMode(true);
    canteen_ = new QWidget(pages_);
    canteen_pages_ = new QTabWidget(canteen_);
    requisition_ = new RequisitionWidget(editor_, canteen_pages_);
    canteen_pages_->addTab(requisition_, QString::fromUtf8(kRequisitionPage));
    dish_base_ = build_dish_base();
    canteen_pages_->addTab(dish_base_, QString::fromUtf8(kDishBasePage));

    auto* canteen_layout = new QVBoxLayout(canteen_);
    canteen_layout->setContentsMargins(8, 8, 8, 8);
    canteen_layout->addWidget(build_header());
    canteen_layout->addWidget(canteen_pages_, 1);
    // While a kind without sections hides the pages, the header stays at the top.
    canteen_layout->addStretch();

    settings_page_ = new SettingsPage(editor_, pages_);
    settings_ = settings_page_;

    pages_->addTab(canteen_, QString::fromUtf8(kCanteenPage));
    pages_->addTab(settings_, QString::fromUtf8(kSettingsPage));
    setCentralWidget(pages_);

    copy_dialog_ = new CopyDialog(editor_, this);
    rename_dialog_ = new RenameDialog(editor_, this);
    unused_dialog_ = new UnusedProductsDialog(editor_, this);
    follow_the_pages();

    pages_->tabBar()->installEventFilter(this);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (!showing_) go_to_page(index);
    });
    connect(canteen_pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (showing_) return;
        run([this, index] {
            editor_.show_sub_page(index == 0 ? app::SubPage::requisition : app::SubPage::dishes);
        });
        show_page();
    });
    // A typed day is taken as typed; one that does not exist is refused with a word and the
    // field shows the day it had.
    connect(date_, &DayField::typed, this, [this](const QString& text) {
        if (showing_) return;
        if (!editor_.run([this, text] { editor_.set_day(utf8_of(text)); })) show_mode();
    });
    connect(kinds_, &QComboBox::activated, this,
            [this](int index) { run([this, index] { editor_.choose_kind(index); }); });
    connect(sections_, &QComboBox::activated, this,
            [this](int index) { run([this, index] { editor_.choose_section(index); }); });
    requisition_->cook()->on_tick([this] {
        if (ui_.is_busy()) ui_.indicator().recentre();
    });

    close_waiter_ = new QTimer(this);
    close_waiter_->setInterval(50);
    connect(close_waiter_, &QTimer::timeout, this, [this] {
        if (editor_.link().holds_outside_events() || QApplication::activeModalWidget()) return;
        close_waiter_->stop();
        statusBar()->clearMessage();
        statusBar()->hide();
        close();
    });

    // Never narrower than its pages need: below that a label or a header would be cut.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(1024, 600)));
    resize(QSize(1366, 768).expandedTo(minimumSize()));
}

MainWindow::~MainWindow()
{
    // Hidden while its parts are whole: hiding moves the focus, and the focused part may still
    // hand an open edit to the editor.
    hide();
}

DishBasePage* MainWindow::build_dish_base()
{
    return new DishBasePage(editor_, canteen_pages_);
}

QWidget* MainWindow::build_header()
{
    auto* header = new QWidget(canteen_);
    date_ = new DayField(header);
    date_->setMinimumWidth(130);
    date_->setToolTip(QStringLiteral("День меню"));
    weekday_ = show_as_plain_text(new QLabel(header));
    weekday_->setAlignment(Qt::AlignCenter);

    kinds_ = new WheelDeafComboBox(header);
    sections_ = new WheelDeafComboBox(header);
    for (QComboBox* box : {kinds_, sections_}) {
        box->setMinimumWidth(180);
        // A name of a hundred letters would push «Печатать» and «Сохранить» off the toolbar: the
        // box keeps a width of its own, elides the name and shows it whole in its tooltip and
        // its list.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(kSelectorLetters);
        box->setMaximumWidth(box->fontMetrics().averageCharWidth() * kSelectorLetters * 3 / 2);
        box->setFocusPolicy(Qt::StrongFocus);
    }

    build_toolbar();
    mode_picture_ = new QLabel(header);
    mode_picture_->setFixedSize(64, 64);

    auto* date_column = new QVBoxLayout;
    date_column->setSpacing(2);
    date_column->addWidget(date_);
    date_column->addWidget(weekday_);

    auto* selectors = new QGridLayout;
    selectors->setHorizontalSpacing(8);
    selectors->setVerticalSpacing(4);
    auto* kind_label = caption_label(QStringLiteral("Вид"), header);
    auto* section_label = caption_label(QStringLiteral("Раздел"), header);
    kind_label->setBuddy(kinds_);
    section_label->setBuddy(sections_);
    selectors->addWidget(kind_label, 0, 0);
    selectors->addWidget(kinds_, 0, 1);
    selectors->addWidget(section_label, 1, 0);
    selectors->addWidget(sections_, 1, 1);
    eaters_ = new QLineEdit(header);
    eaters_->setMaxLength(5);
    eaters_->setFixedWidth(eaters_->fontMetrics().averageCharWidth() * 8);
    eaters_->setToolTip(QStringLiteral("Сколько детей этого вида меню питается в этот день"));
    eaters_label_ = caption_label(QStringLiteral("Питающихся"), header);
    eaters_label_->setBuddy(eaters_);
    selectors->addWidget(eaters_label_, 0, 2);
    selectors->addWidget(eaters_, 0, 3);
    connect(eaters_, &QLineEdit::editingFinished, this, [this] {
        if (!showing_) editor_.set_eaters(eaters_->text().trimmed().toStdString());
    });

    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(16);
    layout->addLayout(date_column);
    layout->addLayout(selectors);
    layout->addWidget(toolbar_, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(mode_picture_);

    setTabOrder(date_, kinds_);
    setTabOrder(kinds_, sections_);
    return header;
}

void MainWindow::build_toolbar()
{
    toolbar_ = new QToolBar(QStringLiteral("Действия"), canteen_);
    toolbar_->setIconSize(QSize(32, 32));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    for (const ToolbarCommand& command : kCommands) {
        const QString hint = text_of(std::string(app::hint(command.id)));
        auto* action = new QAction(command_icon(command.picture), hint, this);
        action->setIconText(text_of(std::string(app::short_caption(command.id))));
        action->setToolTip(hint);
        action->setStatusTip(hint);
        if (command.shortcut != QKeySequence::UnknownKey) {
            const QKeySequence keys(command.shortcut);
            action->setShortcut(keys);
            action->setToolTip(hint + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
                               QLatin1Char(')'));
        }
        if (command.handler) {
            const auto handler = command.handler;
            connect(action, &QAction::triggered, this,
                    [this, handler] { run([this, handler] { handler(editor_); }); });
        }
        commands_[command.id] = action;
    }
    build_print_menu();
    connect(command(app::Command::fill_period), &QAction::triggered, this, &MainWindow::open_plan_dialog);
    build_history_commands();
}

void MainWindow::build_history_commands()
{
    // On the toolbar of the canteen page, and by their keys on every page: a key typed in a field
    // takes back what was typed there first, as a field does.
    undo_ = new QAction(command_icon(CommandPicture::undo), QStringLiteral("Отменить"), this);
    undo_->setIconText(QStringLiteral("Отменить"));
    undo_->setShortcuts({QKeySequence(QKeySequence::Undo)});
    redo_ = new QAction(command_icon(CommandPicture::redo), QStringLiteral("Повторить"), this);
    redo_->setIconText(QStringLiteral("Повторить"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addAction(undo_);
    addAction(redo_);
    // What was taken back or done again is said for a moment where the person looks, also on a
    // page without the toolbar.
    const auto tell = [this](const QString& done, const std::string& name) {
        QToolTip::showText(mapToGlobal(QPoint(width() / 2, 48)), done + QStringLiteral(": ") + text_of(name),
                           this, {}, 2500);
    };
    // Fields with nothing of their own to take back leave the keys to the window (eventFilter).
    qApp->installEventFilter(this);
    connect(undo_, &QAction::triggered, this, [this, tell] {
        const std::string name = editor_.document().undo_name();
        if (name.empty()) return;
        run([this] { editor_.undo(); });
        if (editor_.document().redo_name() == name) tell(QStringLiteral("Отменено"), name);
    });
    connect(redo_, &QAction::triggered, this, [this, tell] {
        const std::string name = editor_.document().redo_name();
        if (name.empty()) return;
        run([this] { editor_.redo(); });
        if (editor_.document().undo_name() == name) tell(QStringLiteral("Повторено"), name);
    });
    show_history();
}

void MainWindow::show_history()
{
    const app::MenuDocument& document = editor_.document();
    const auto show = [](QAction* action, const QString& word, bool can, const std::string& name,
                         const QList<QKeySequence>& keys) {
        const QString text = can ? word + QStringLiteral(": ") + text_of(name) : word;
        if (action->text() == text && action->isEnabled() == can) return;
        action->setText(text);
        action->setEnabled(can);
        action->setToolTip(text + QStringLiteral(" (") + keys.front().toString(QKeySequence::NativeText) +
                           QLatin1Char(')'));
        action->setStatusTip(text);
    };
    show(undo_, QStringLiteral("Отменить"), document.can_undo(), document.undo_name(), undo_->shortcuts());
    show(redo_, QStringLiteral("Повторить"), document.can_redo(), document.redo_name(), redo_->shortcuts());
}

void MainWindow::build_print_menu()
{
    // "Печатать" opens its menu under the button: "Печать" with the day's documents, and the
    // folders they are in.
    print_menu_ = new QMenu(this);
    print_documents_ = print_menu_->addMenu(QStringLiteral("Печать"));
    QMenu* folders = print_menu_->addMenu(QStringLiteral("Отктыть папку с ..."));
    folders->addAction(QStringLiteral("Меню"), this,
                       [this] { run([this] { editor_.print().open_menu_folder(); }); });
    folders->addAction(QStringLiteral("Калькуляция"), this,
                       [this] { run([this] { editor_.print().open_cards_folder(); }); });
    QAction* site = print_menu_->addAction(QString::fromUtf8(kSaveForSite));
    site->setStatusTip(QStringLiteral("Файл меню дня ГГГГ-ММ-ДД-sm.xlsx для папки /food сайта школы"));
    connect(site, &QAction::triggered, this, [this] { run([this] { editor_.food().save_for_site(); }); });
    day_print_entries_ = {print_documents_->menuAction(), folders->menuAction(), site,
                          print_menu_->addSeparator()};
    QAction* statement = print_menu_->addAction(QString::fromUtf8(kPeriodStatement));
    statement->setStatusTip(
        QStringLiteral("Накопительная ведомость отпуска продуктов за период: таблица и страница для печати"));
    connect(statement, &QAction::triggered, this, &MainWindow::open_statement_dialog);
    QAction* ration = print_menu_->addAction(QString::fromUtf8(kRationStatement));
    ration->setStatusTip(
        QStringLiteral("Ведомость контроля за рационом питания: группы продуктов против "
                       "среднесуточного набора"));
    connect(ration, &QAction::triggered, this, &MainWindow::open_ration_dialog);
    QAction* print = command(app::Command::print);
    print->setMenu(print_menu_);
    connect(print, &QAction::triggered, this, [this] {
        if (QWidget* button = toolbar_->widgetForAction(command(app::Command::print)))
            print_menu_->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
}

void MainWindow::show_print_documents()
{
    print_documents_->clear();
    for (const app::PrintEntry& entry : editor_.canteen().print_menu)
        print_documents_->addAction(menu_caption(entry.caption), this, [this, entry] {
            run([this, entry] { editor_.print().preview_document(entry); });
        });
}

void MainWindow::open_statement_dialog()
{
    // Made at the first opening and then kept, so the signal is connected only once. Later
    // openings reuse the same dialog, and raising and activating it brings forward one that is
    // already open behind the window.
    if (!statement_dialog_) {
        statement_dialog_ = new StatementDialog(this);  // Qt owns it through its parent, the window
        connect(statement_dialog_, &StatementDialog::make_requested, this, &MainWindow::make_statement);
    }
    const app::StatementCommands commands(editor_);
    statement_dialog_->propose(commands.proposed_request(), commands.kinds());
    statement_dialog_->show();
    statement_dialog_->raise();
    statement_dialog_->activateWindow();
}

void MainWindow::make_statement()
{
    const app::StatementRequest request = statement_dialog_->request();
    // Out of the way of the page and its preview; back again when the period has to be mended.
    statement_dialog_->hide();
    // Goes to the editor directly, because run() drops the result that decides here whether the
    // dialog comes back. The request was copied out before hiding, so the command does not read
    // the dialog.
    if (!editor_.run([this, &request] { app::StatementCommands(editor_).make_statement(request); }))
        statement_dialog_->show();
}

void MainWindow::open_ration_dialog()
{
    if (!ration_dialog_) {
        // Qt owns it through its parent, the window.
        ration_dialog_ = new StatementDialog(this, StatementDialog::Statement::ration);
        connect(ration_dialog_, &StatementDialog::make_requested, this, &MainWindow::make_ration);
    }
    ration_dialog_->propose(app::RationCommands(editor_).proposed_request(),
                            app::StatementCommands(editor_).kinds());
    ration_dialog_->show();
    ration_dialog_->raise();
    ration_dialog_->activateWindow();
}

void MainWindow::make_ration()
{
    const app::StatementRequest request = ration_dialog_->request();
    ration_dialog_->hide();
    if (!editor_.run([this, &request] { app::RationCommands(editor_).make_ration(request); }))
        ration_dialog_->show();
}

void MainWindow::open_plan_dialog()
{
    // Made once and kept, like the statement dialog. It is given a callback for the cycle length
    // of a period, so it can ask for one whenever it needs it without being handed the editor.
    if (!plan_dialog_) {
        // Qt owns it through its parent, the window.
        plan_dialog_ = new PlanDialog(this, [this](app::Date first, app::Date last) {
            return app::PlanCommands(editor_).cycle_length(first, last);
        });
        connect(plan_dialog_, &PlanDialog::fill_requested, this, &MainWindow::fill_period);
    }
    plan_dialog_->propose(app::PlanCommands(editor_).proposed_request());
    plan_dialog_->show();
    plan_dialog_->raise();
    plan_dialog_->activateWindow();
}

void MainWindow::fill_period()
{
    std::string problem;
    const std::optional<app::PlanRequest> request = plan_dialog_->request(problem);
    if (!request) {
        editor_.link().ui().inform(problem);
        return;
    }
    std::optional<app::PlanResult> result;
    run([this, &request, &result] { result = app::PlanCommands(editor_).fill(*request); });
    if (!result) return;
    std::vector<std::string> lines{app::plan_summary(*result)};
    for (const app::PlannedDay& day : result->days) lines.push_back(app::planned_day_line(day));
    for (const std::string& line : app::missing_dish_lines(*result)) lines.push_back(line);
    plan_dialog_->show_result(lines);
    // The days made may include the chosen one: its commands follow.
    run([this] { editor_.set_mode(editor_.mode()); });
}

// Gives nullptr for an id that has no row in kCommands. show_mode() checks for that when it fills
// the toolbar, but save, print and fill_period are used elsewhere without a check, so their rows
// have to stay in the table.
QAction* MainWindow::command(app::Command id) const
{
    const auto found = commands_.find(id);
    return found == commands_.end() ? nullptr : found->second;
}

QStringList MainWindow::shown_commands() const
{
    QStringList hints;
    for (QAction* action : toolbar_->actions())
        if (action->isVisible() && action != undo_ && action != redo_) hints << action->text();
    return hints;
}

// For actions that need no answer: the result of the editor's run is dropped. Code that must act
// on a failure, such as the date field and the statement dialog, calls editor_.run itself.
void MainWindow::run(const std::function<void()>& command)
{
    editor_.run(command);
}

// --- showing the editor's state ---------------------------------------------------------------------

void MainWindow::show_everything()
{
    show_mode();
    show_selectors();
    show_page();
    show_requisition();
    dish_base_->show_everything();
    settings_page_->show_everything();
    show_dialogs();
}

void MainWindow::changed(const app::Change&)
{
    // Every change of the base ends with a notice: what can be undone follows it.
    show_history();
}

void MainWindow::follow_the_pages()
{
    // The pages and dialogs follow the parts they show themselves; the window follows its own.
    const app::SessionParts& session = editor_.parts();
    const app::RequisitionPage::Parts& requisition = editor_.requisition().parts();
    followings_.push_back(session.mode.follow([this](const app::Change&) { show_mode(); }));
    followings_.push_back(session.selectors.follow([this](const app::Change&) { show_selectors(); }));
    followings_.push_back(session.page.follow([this](const app::Change&) { show_page(); }));
    // The list of unused products is the busy command's own window.
    followings_.push_back(
        requisition.unused_products.follow([this](const app::Change&) { unused_dialog_->follow(); },
                                           [this](const app::Event&) { show_dialogs(); }));
}

void MainWindow::show_mode()
{
    const app::CanteenState& canteen = editor_.canteen();
    showing_ = true;
    const QDate day = qdate_of(canteen.day);
    if (date_->date() != day) date_->setDate(day);
    date_->setEnabled(canteen.date_enabled);
    showing_ = false;
    weekday_->setText(text_of(canteen.weekday));
    // The toolbar holds exactly the commands of the mode, so a hidden one leaves no gap.
    toolbar_->clear();
    for (const app::Command id : canteen.toolbar)
        if (QAction* action = command(id)) toolbar_->addAction(action);
    toolbar_->addAction(undo_);
    toolbar_->addAction(redo_);
    if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(command(app::Command::print))))
        button->setPopupMode(QToolButton::InstantPopup);
    for (QAction* entry : day_print_entries_) entry->setVisible(editor_.editing());
    command(app::Command::save)->setEnabled(canteen.save_enabled);
    mode_picture_->setPixmap(ui::mode_picture(editor_.editing(), mode_picture_->width()));
    mode_picture_->setToolTip(editor_.editing()
                                  ? QStringLiteral("Меню на %1").arg(text_of(date_text(editor_.day())))
                                  : QStringLiteral("Общая база"));
    setWindowTitle(text_of(editor_.caption()));
}

void MainWindow::show_selectors()
{
    const app::CanteenState& canteen = editor_.canteen();
    showing_ = true;
    const auto fill = [](QComboBox* box, const app::Selector& selector) {
        QStringList items;
        for (const std::string& item : selector.items) items << text_of(item);
        QStringList present;
        for (int i = 0; i < box->count(); ++i) present << box->itemText(i);
        if (present != items) {
            box->clear();
            box->addItems(items);
        }
        box->setCurrentIndex(selector.chosen);
    };
    fill(kinds_, canteen.kinds);
    fill(sections_, canteen.sections);
    eaters_label_->setVisible(canteen.eaters_enabled);
    eaters_->setVisible(canteen.eaters_enabled);
    if (eaters_->text() != text_of(canteen.eaters)) eaters_->setText(text_of(canteen.eaters));
    for (QComboBox* box : {kinds_, sections_}) {
        box->setToolTip(box->currentText());
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
    }
    showing_ = false;
    canteen_pages_->setVisible(canteen.work_area_visible);
    toolbar_->setVisible(canteen.toolbar_visible);
    show_print_documents();
}

void MainWindow::show_page()
{
    // Both calls below can emit currentChanged. With the flag up, the handlers take no notice, so
    // showing a page does not ask the editor for it again.
    showing_ = true;
    pages_->setCurrentWidget(editor_.page() == app::Page::canteen ? canteen_ : settings_);
    canteen_pages_->setCurrentIndex(editor_.sub_page() == app::SubPage::requisition ? 0 : 1);
    showing_ = false;
}

void MainWindow::show_requisition()
{
    requisition_->show_grid();
    requisition_->show_labels();
}

void MainWindow::show_dialogs()
{
    copy_dialog_->follow();
    rename_dialog_->follow();
    unused_dialog_->follow();
    // The list of unused products is the busy command's own window: the main window waits
    // greyed out, and the indicator steps aside.
    if (editor_.requisition().state().unused.visible) {
        ui_.show_busy();
        ui_.indicator().stop();
    }
}

// Only the pages are disabled, so the window can still be asked to close during a command;
// closeEvent() deals with that.
void MainWindow::set_busy(bool on)
{
    // The window takes no input; its dialogs stay usable, for a command that asks.
    pages_->setEnabled(!on);
    if (!on) activateWindow();
}

// --- the person's actions ------------------------------------------------------------------------

void MainWindow::go_to_page(int index)
{
    // The settings page is recognised by its widget and not by its position, and whatever else is
    // chosen counts as the canteen.
    const app::Page to = pages_->widget(index) == settings_ ? app::Page::settings : app::Page::canteen;
    if (to != editor_.page()) run([this, to] { editor_.request_page(to); });
    // Runs whether or not the editor agreed. If it stayed on its page, the tab goes back there; if
    // it moved, the tab follows.
    show_page();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A click on a page's tab asks the editor before the page changes, so the question about
    // leaving is asked over the page being left.
    if (watched == pages_->tabBar() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int index = pages_->tabBar()->tabAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index >= 0 && index != pages_->currentIndex()) {
            go_to_page(index);
            return true;
        }
    }
    // A field takes Ctrl+Z for what was typed in it; with nothing of its own to take back (a name
    // just added and emptied), the keys are the window's «Отменить» and «Повторить».
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* line = qobject_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (line && isAncestorOf(line)) {
            const bool undo = undo_->shortcuts().contains(QKeySequence(key->keyCombination()));
            const bool redo = redo_->shortcuts().contains(QKeySequence(key->keyCombination()));
            if ((undo && !line->isUndoAvailable()) || (redo && !line->isRedoAvailable())) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::closing_after_command() const
{
    return close_waiter_->isActive();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A long command finishes first, its questions answered: the window closes after it, so no
    // base or document is left half written. Then the closing question decides.
    if (editor_.link().holds_outside_events()) {
        statusBar()->show();
        statusBar()->showMessage(QString::fromUtf8(kClosingAfterCommand));
        close_waiter_->start();
        event->ignore();
        return;
    }
    if (!editor_.confirm_close()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace menu::ui
