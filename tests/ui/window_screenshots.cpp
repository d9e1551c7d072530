// Writes a PNG of every page and dialog of the window, as a person would meet them: on the base
// of a data folder, and on an empty one. Run by `./dev screenshots` under Xvfb; not a test.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabWidget>
#include <cstdio>
#include <deque>
#include <filesystem>

#include "app/editor.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/program.h"
#include "ui/requisition_widget.h"
#include "ui/rename_dialog.h"
#include "ui/small_dialogs.h"

namespace {

using menu::ui::MainWindow;

QString out_dir;
int shot_number = 0;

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

// Shows each question and message as the real box, takes its picture and answers from a script.
class PhotographedDialogs final : public menu::ui::Dialogs
{
  public:
    std::deque<bool> answers;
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
    void tell(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Information, menu::ui::kInformationCaption, menu::ui::shown_text(text),
                        QMessageBox::Ok, parent);
        box.show();
        shoot(&box, next_name);
    }
    std::optional<QString> choose_file(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QColor> choose_colour(QWidget*, const QColor&) override { return std::nullopt; }
    void open(const QString&) override {}
    void preview(QWidget*, const QString&) override {}
};

void demo_base(const std::filesystem::path& folder, PhotographedDialogs& dialogs)
{
    menu::app::SystemClock clock;
    menu::ui::Program program(folder, dialogs, clock, folder / "key" / "secret.key");
    MainWindow& window = program.window();
    window.resize(1366, 768);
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

    window.command("Копировать меню указанного дня")->trigger();
    shoot(window.copy_dialog(), QStringLiteral("copy-dialog"));
    window.copy_dialog()->close();

    program.editor().requisition().StringGrid1MouseMove(2);
    program.editor().requisition().N9Click();
    shoot(window.rename_dialog(), QStringLiteral("rename-dialog"));
    window.rename_dialog()->close();

    program.editor().requisition().N7Click();
    if (window.unused_dialog()->isVisible()) {
        shoot(window.unused_dialog(), QStringLiteral("unused-products"));
        window.unused_dialog()->cancel_button()->click();
    }

    dialogs.next_name = QStringLiteral("question-new-day");
    window.command("Создать новое меню на день")->trigger();
    dialogs.next_name = QStringLiteral("question-edit-day");
    window.command("Редактировать данные на указанный день")->trigger();
    shoot(&window, QStringLiteral("editing-mode"));

    dialogs.next_name = QStringLiteral("question-settings");
    window.pages()->setCurrentIndex(1);
    shoot(&window, QStringLiteral("settings"));
    dialogs.next_name = QStringLiteral("question-close");
    dialogs.answers = {false};
    window.close();
}

void empty_folder(const std::filesystem::path& folder, PhotographedDialogs& dialogs)
{
    menu::app::SystemClock clock;
    dialogs.next_name = QStringLiteral("empty-first-run");
    menu::ui::Program program(folder, dialogs, clock, folder / "key" / "secret.key");
    MainWindow& window = program.window();
    window.resize(1366, 768);
    window.show();
    shoot(&window, QStringLiteral("empty-settings"));
    dialogs.next_name = QStringLiteral("question-close");
    dialogs.answers = {false};
    window.close();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: window_screenshots DEMO_DATA_FOLDER EMPTY_DATA_FOLDER OUT_DIR\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(menu::ui::program_icon());
    out_dir = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(out_dir);
    PhotographedDialogs dialogs;
    demo_base(argv[1], dialogs);
    empty_folder(argv[2], dialogs);
    return 0;
}
