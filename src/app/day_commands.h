// The day commands of the toolbar: create, copy, edit, leave, save. They are the session's own: they
// change its day, its mode and the base it holds.
#pragma once

#include <filesystem>
#include <string>

#include "app/calendar.h"
#include "app/commands/day_files.h"

namespace menu::app {

class Session;

class DayCommands
{
  public:
    explicit DayCommands(Session& editor) : editor_(editor) {}
    DayCommands(const DayCommands&) = delete;
    DayCommands& operator=(const DayCommands&) = delete;

    // «Создать новое меню на день»: the chosen day becomes a copy of the general base file as it
    // was last saved. The workbook in memory is neither saved nor reloaded.
    void create_day();
    // «Копировать меню указанного дня»: opens the copy dialog with "from" the chosen day and "to"
    // the day after. While the dialog is shown the main window is disabled.
    void open_copy_dialog();
    // «Копировать» of the copy dialog: checks the two dates of the dialog, then copy_day. A refused
    // copy keeps the dialog open.
    void confirm_copy();
    // The two dates of the copy dialog as they are set.
    void set_copy_dates(Date from, Date to);
    // Replaces the "to" day by a copy of the "from" day; nothing else stays in its folder.
    void copy_day();
    // The close button of the copy dialog: the main window is enabled again.
    void close_copy_dialog();
    // «Редактировать данные на указанный день»: loads the chosen day and enters the editing mode.
    void edit_day();
    // «Выйти из режима редактирования»: back to the general mode and the general base, tomorrow.
    void leave_day();
    // «Сохранить»: writes the workbook where it belongs.
    void save();

  private:
    Session& editor_;
};

}  // namespace menu::app
