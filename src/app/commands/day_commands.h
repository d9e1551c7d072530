// The day commands of the toolbar: create, copy, edit, leave, save. A day is a complete copy of
// the general base file, kept in base/<day>/data.mnx; once made, the day and the general base
// never exchange data.
#pragma once

#include <filesystem>
#include <string>

#include "app/calendar.h"
#include "base/secret_box.h"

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

// The bytes of a base file that loads, for a copy: a damaged base is refused with the load's
// message before anything is copied, so it never replaces a good day. The copy itself goes to a
// temporary file beside its target and replaces it only when complete. A server password the
// source keeps in clear comes out sealed; every other byte is the source's.
std::string checked_base_bytes(const std::filesystem::path& from, base::SecretBox& secrets);

// The day's base made a copy of the general base file as it was last saved. Without a general base
// nothing is made, and a day that exists keeps its menu. Throws menu::Error.
void copy_general_base_to_day(const std::filesystem::path& data_folder, Date day, base::SecretBox& secrets);

// The "to" day's folder holding only a copy of the "from" day's base: refused with a message when
// the days are the same, "from" has no base, or something that is no file stands in the way.
// Throws menu::Error.
void copy_day_base(const std::filesystem::path& data_folder, Date from, Date to, base::SecretBox& secrets);

// The day's folder as a folder of its own. A link there is removed, never followed: the folder
// it points to lies outside the data folder and is none of a day command's business.
void make_day_folder(const std::filesystem::path& folder);

}  // namespace menu::app
