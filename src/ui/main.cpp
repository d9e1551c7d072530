// menu-editor: the desktop window of the editor. One copy runs per data folder.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTranslator>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "app/instance_lock.h"
#include "base/data_folder.h"
#include "common/version.h"
#include "ui/dialogs.h"
#include "ui/document_view.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"

int main(int argc, char** argv)
{
    // Answered before Qt starts, so that it needs no display.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "menu-editor " << menu::kVersion << '\n';
        return 0;
    }
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout
            << "Как вызывать: menu-editor [--version | --help]\n"
               "Открывает окно «Редактора меню» на папке данных: MENU_EDITOR_HOME, иначе папка программы,\n"
               "если в неё можно писать, иначе ~/.local/share/menu-editor.\n"
               "Команды для командной строки и cron: menu-tool --help.\n";
        return 0;
    }
    // Run as root, the document view's engine would end the program at the first document.
    menu::ui::start_document_view_without_sandbox_as_root(std::cerr);
    // Where the engine cannot keep its shared memory it would end the program at the first
    // document: that is found out now, and documents then open on the desktop.
    const std::string engine_problem = menu::ui::prepare_document_engine();
    // Qt WebEngine shares its drawing context with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // Fusion looks the same on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("menu-editor"));
    QApplication::setWindowIcon(menu::ui::program_icon());
    // Qt's own dialogs and the calendar speak Russian too: month and day names, the folder
    // chooser, the print preview. Without Qt's translations installed they stay in English.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTranslator qt_texts;
    if (qt_texts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texts);
    menu::ui::DesktopDialogs desktop;
    // Documents open in the program's own view with their print preview.
    menu::ui::DocumentDialogs dialogs(desktop, engine_problem);

    const menu::app::HeldDataFolder held = menu::app::hold_data_folder(std::nullopt);
    if (!held.refusal.empty()) {
        dialogs.tell(nullptr, menu::ui::text_of(held.refusal));
        return 1;
    }

    menu::app::SystemClock clock;
    menu::ui::Program program(held.folder, dialogs, clock);
    // Where the window was when the program last closed, or where it fits the screen.
    QMainWindow& window = program.window();
    const QString placement = menu::ui::placement_file();
    menu::ui::show_placed(window, placement);
    const int status = application.exec();
    menu::ui::remember_placement(window, placement);
    return status;
}
