// menu-editor: the desktop window of the editor.
#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    menu::ui::MainWindow window;
    window.show();
    return application.exec();
}
