// Writes a PNG of every page and dialog of the window, as a person would meet them: on the base
// of a data folder, and on an empty one. Run by `./dev screenshots` under Xvfb; not a test.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QThread>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>

#include "app/session.h"
#include "ui/dialogs.h"
#include "ui/document_view.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/program.h"
#include "ui/rename_dialog.h"
#include "ui/requisition_widget.h"
#include "ui/small_dialogs.h"
#include "ui/statement_dialog.h"

namespace {

using menu::ui::MainWindow;

QString out_dir;
int shot_number = 0;
QSize window_size(1366, 768);  // the main window's, as on a laptop unless told otherwise

void settle()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void shoot(QWidget* widget, const QString& name)
{
    settle();
    const QString file =
        QStringLiteral("%1/%2-%3.png").arg(out_dir).arg(++shot_number, 2, 10, QLatin1Char('0')).arg(name);
    widget->grab().save(file);
    std::printf("%s\n", file.toLocal8Bit().constData());
}

// Lets events through until `done` or about `seconds` have passed.
bool wait_until(const std::function<bool()>& done, int seconds = 30)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < seconds * 1000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return done();
}

// A window drawn by Qt WebEngine or a print preview: taken from the screen, as it is seen.
void shoot_screen(QWidget* window, const QString& name)
{
    settle();
    QThread::msleep(300);
    settle();
    const QString file =
        QStringLiteral("%1/%2-%3.png").arg(out_dir).arg(++shot_number, 2, 10, QLatin1Char('0')).arg(name);
    window->screen()->grabWindow(window->winId()).save(file);
    std::printf("%s\n", file.toLocal8Bit().constData());
}

// Shows each question and message as the real box, takes its picture and answers from a script.
class PhotographedDialogs final : public menu::ui::Dialogs
{
  public:
    std::deque<bool> answers;
    std::deque<menu::app::SaveAnswer> save_answers;  // «Не сохранять» when it has run out
    QString next_name = QStringLiteral("message");

    bool ask(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, menu::ui::kAttentionCaption, menu::ui::shown_text(text),
                        QMessageBox::NoButton, parent);
        box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        box.show();
        shoot(&box, next_name);
        const bool answer = answers.empty() ? true : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    menu::app::SaveAnswer ask_to_save(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, menu::ui::kAttentionCaption, menu::ui::shown_text(text),
                        QMessageBox::NoButton, parent);
        box.setDefaultButton(box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole));
        box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
        box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        box.show();
        shoot(&box, next_name);
        const auto answer = save_answers.empty() ? menu::app::SaveAnswer::discard : save_answers.front();
        if (!save_answers.empty()) save_answers.pop_front();
        return answer;
    }
    void tell(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Information, menu::ui::kInformationCaption, menu::ui::shown_text(text),
                        QMessageBox::Ok, parent);
        box.show();
        shoot(&box, next_name);
    }
    std::optional<QString> choose_file(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QColor> choose_colour(QWidget*, const QColor&) override { return std::nullopt; }
    bool open(const QString&) override { return true; }
    void preview(QWidget*, const QString&) override {}
};

void demo_base(const std::filesystem::path& folder, PhotographedDialogs& photographed)
{
    menu::app::SystemClock clock;
    menu::ui::DocumentDialogs dialogs(photographed);
    menu::ui::Program program(folder, dialogs, clock, folder / "key" / "secret.key");
    MainWindow& window = program.window();
    window.resize(window_size);
    window.show();
    shoot(&window, QStringLiteral("requisition"));

    window.canteen_pages()->setCurrentIndex(1);
    shoot(&window, QStringLiteral("dish-base"));
    window.canteen_pages()->setCurrentIndex(0);
    settle();

    QMenu* menu = window.requisition()->menu();
    menu->popup(window.mapToGlobal(QPoint(300, 300)));
    shoot(menu, QStringLiteral("requisition-menu"));
    menu->hide();

    menu::ui::BusyIndicator& busy = program.ui().indicator();
    busy.start();
    shoot(&busy, QStringLiteral("busy-indicator"));
    busy.stop();

    QWidget cook;
    cook.setFixedSize(4 * 110, 150);
    cook.setAutoFillBackground(true);
    for (int i = 0; i < 4; ++i) {
        auto* frame = new QLabel(&cook);  // owned by `cook`
        frame->setPixmap(menu::ui::cook_frame(i * 20));
        frame->move(i * 110, 0);
    }
    cook.show();
    shoot(&cook, QStringLiteral("cook-frames"));
    cook.hide();

    window.command(menu::app::Command::copy_day)->trigger();
    shoot(window.copy_dialog(), QStringLiteral("copy-dialog"));
    window.copy_dialog()->close();

    program.editor().requisition().point_at_row(2);
    program.editor().requisition().rename_product_under_pointer();
    shoot(window.rename_dialog(), QStringLiteral("rename-dialog"));
    window.rename_dialog()->close();

    program.editor().requisition().list_unused_products();
    if (window.unused_dialog()->isVisible()) {
        shoot(window.unused_dialog(), QStringLiteral("unused-products"));
        window.unused_dialog()->cancel_button()->click();
    }

    photographed.next_name = QStringLiteral("question-new-day");
    window.command(menu::app::Command::new_day)->trigger();
    // A price typed in the general base and not saved: entering the day offers to save it first.
    program.editor().run([&] { program.editor().requisition().edit_cell(menu::app::kReqPrice, 0, "95"); });
    photographed.next_name = QStringLiteral("question-edit-day");
    window.command(menu::app::Command::edit_day)->trigger();
    shoot(&window, QStringLiteral("editing-mode"));

    // The day's colours applied again, so the day holds a change the settings page may save.
    program.editor().run([&] { program.editor().settings().apply_scheme(); });
    photographed.next_name = QStringLiteral("question-settings");
    window.pages()->setCurrentIndex(1);
    shoot(&window, QStringLiteral("settings"));

    // A kind renamed to a name that a file of the day could not carry: the dialog says why.
    menu::app::Session& editor = program.editor();
    editor.run([&] { editor.kinds().rename_selected_kind(); });
    editor.rename_dialog().field = "Платное (1-4 классы)";
    window.rename_dialog()->follow();
    window.rename_dialog()->field()->setText(QStringLiteral("Платное (1-4 классы)"));
    shoot(window.rename_dialog(), QStringLiteral("rename-kind-refused"));
    window.rename_dialog()->close();
    window.pages()->setCurrentIndex(0);
    settle();

    // The day's documents, the requisition in the document view and its print preview.
    std::filesystem::path kind_folder;
    editor.run([&] { kind_folder = editor.print().make_documents(); });
    program.ui().preview(kind_folder / std::filesystem::path(u8"Требование-накладная.html"));
    menu::ui::DocumentView* view = dialogs.view();
    if (view && wait_until([view] { return view->preview() != nullptr; })) {
        QPrintPreviewDialog* preview = view->preview();
        shoot_screen(preview, QStringLiteral("print-preview"));
        preview->reject();
        wait_until([view] { return view->preview() == nullptr; }, 5);
        shoot_screen(view, QStringLiteral("document-view"));
        view->close();
    } else {
        std::fprintf(stderr, "the document view did not show the requisition\n");
    }

    photographed.next_name = QStringLiteral("question-close");
    photographed.save_answers = {menu::app::SaveAnswer::cancel};
    window.close();
}

void empty_folder(const std::filesystem::path& folder, PhotographedDialogs& dialogs)
{
    menu::app::SystemClock clock;
    dialogs.next_name = QStringLiteral("empty-first-run");
    menu::ui::Program program(folder, dialogs, clock, folder / "key" / "secret.key");
    MainWindow& window = program.window();
    window.resize(window_size);
    window.show();
    shoot(&window, QStringLiteral("empty-settings"));
    // A first kind added and not saved yet: closing offers to save it.
    program.editor().run([&] {
        program.editor().kinds().type_new_kind("Льготное");
        program.editor().kinds().add_kind();
    });
    dialogs.next_name = QStringLiteral("question-close");
    dialogs.save_answers = {menu::app::SaveAnswer::cancel};
    window.close();
}

// The period statement of the demo day made above, from the general mode: its dialog, then its
// page in the document view. Last, so the pictures before keep their numbers.
void period_statement(const std::filesystem::path& folder, PhotographedDialogs& photographed)
{
    menu::app::SystemClock clock;
    menu::ui::DocumentDialogs dialogs(photographed);
    menu::ui::Program program(folder, dialogs, clock, folder / "key" / "secret.key");
    MainWindow& window = program.window();
    window.resize(window_size);
    window.show();
    for (QAction* action : window.print_menu()->actions())
        if (action->text() == QString::fromUtf8(menu::ui::kPeriodStatement)) action->trigger();
    menu::ui::StatementDialog* statement = window.statement_dialog();
    if (!statement) return;
    shoot(statement, QStringLiteral("statement-dialog"));
    statement->make_button()->click();
    menu::ui::DocumentView* view = dialogs.view();
    if (view && wait_until([view] { return view->preview() != nullptr; })) {
        view->preview()->reject();
        wait_until([view] { return view->preview() == nullptr; }, 5);
        shoot_screen(view, QStringLiteral("statement-view"));
        view->close();
    } else {
        std::fprintf(stderr, "the document view did not show the statement\n");
    }
}

// The person's slips on the demo day: a norm changed and another dish clicked, a word typed
// for a price. Last, so the pictures before keep their numbers.
void slips(const std::filesystem::path& folder, PhotographedDialogs& photographed)
{
    menu::app::SystemClock clock;
    menu::ui::DocumentDialogs dialogs(photographed);
    menu::ui::Program program(folder, dialogs, clock, folder / "key" / "secret.key");
    MainWindow& window = program.window();
    window.resize(window_size);
    window.show();
    menu::app::Session& editor = program.editor();
    window.canteen_pages()->setCurrentIndex(1);
    settle();
    editor.run([&] {
        editor.dishes().select_dish(0);
        editor.dishes().edit_norm(0, "0,3");
    });
    photographed.next_name = QStringLiteral("question-dish");
    photographed.save_answers = {menu::app::SaveAnswer::cancel};
    editor.run([&] { editor.dishes().select_dish(1); });
    editor.run([&] { editor.dishes().clear_editor_fields(); });
    window.canteen_pages()->setCurrentIndex(0);
    settle();
    photographed.next_name = QStringLiteral("price-refused");
    editor.run([&] {
        editor.requisition().edit_cell(menu::app::kReqPrice, 0, "дорого");
        editor.requisition().leave_cell(menu::app::kReqPrice, 0);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr,
                     "usage: window_screenshots DEMO_DATA_FOLDER EMPTY_DATA_FOLDER OUT_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    // Qt WebEngine shares its drawing context with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(menu::ui::program_icon());
    out_dir = QString::fromLocal8Bit(argv[3]);
    if (argc == 5) {
        const QStringList size = QString::fromLocal8Bit(argv[4]).split(QLatin1Char('x'));
        if (size.size() == 2) window_size = QSize(size[0].toInt(), size[1].toInt());
    }
    QDir().mkpath(out_dir);
    PhotographedDialogs dialogs;
    demo_base(argv[1], dialogs);
    empty_folder(argv[2], dialogs);
    period_statement(argv[1], dialogs);
    slips(argv[1], dialogs);
    return 0;
}
