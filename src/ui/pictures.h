// The program's own pictures, drawn with QPainter: nothing is taken from elsewhere, so every
// picture scales cleanly and looks the same on every desktop.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace menu::ui {

// The commands of the toolbar, one drawing each.
enum class CommandPicture
{
    new_day,      // «Создать новое меню на день»: a calendar sheet with a plus
    copy_day,     // «Копировать меню указанного дня»: two sheets
    fill_period,  // «Заполнить период по циклу…»: a calendar with a round arrow
    edit_day,  // «Редактировать данные на указанный день»: a sheet with a pencil
    save,        // «Сохранить»: a floppy disk
    make_forms,  // «Создать печатную форму»: a document with lines
    print,       // «Печатать»: a printer
    publish,     // «Опубликовать»: a globe with an arrow up
    withdraw,    // «Отменить публикацию»: a globe with a cross
    leave,       // «Выйти из режима редактирования»: a door with an arrow
    add,         // «Добавить продукт»
    undo,        // «Отменить»: an arrow bending back to the left
    redo,        // «Повторить»: an arrow bending on to the right
};

QIcon command_icon(CommandPicture picture);

// The picture at the right of the canteen header: the open menu book in the general mode, the
// book under a pencil while a day is edited.
QPixmap mode_picture(bool editing, int size = 64);

// The busy indicator: `frame` 0…7 of a ring of plates turning, in `colour`.
inline constexpr int kBusyFrames = 8;
QPixmap busy_frame(int frame, const QColor& colour, int size = 80);

// The cook beside the requisition grid: `frame` 0…77 of him stirring a pot and lifting his ladle.
inline constexpr int kCookFrames = 78;
QPixmap cook_frame(int frame, int width = 110, int height = 150);

// The program's icon: a menu card behind a plate.
QIcon program_icon();

}  // namespace menu::ui
