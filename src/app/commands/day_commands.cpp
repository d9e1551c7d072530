#include "app/commands/day_commands.h"

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/session.h"
#include "base/atomic_file.h"
#include "base/base_file.h"
#include "common/error.h"
#include "spreadsheet/file_bytes.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

void create_folder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw Error("Не удалось создать папку " + in_quotes(folder) + ": " + system_reason(ec));
}

// Everything in `folder` but `keep` goes, silently: what cannot be removed stays behind, as a
// folder delete never reported anything.
void remove_all_but(const fs::path& folder, const fs::path& keep)
{
    std::vector<fs::path> others;
    std::error_code ec;
    for (fs::directory_iterator it{folder, ec}; !ec && it != fs::directory_iterator{}; it.increment(ec))
        if (it->path().filename() != keep) others.push_back(it->path());
    for (const fs::path& other : others) {
        std::error_code ignored;
        fs::remove_all(other, ignored);
    }
}

}  // namespace

void make_day_folder(const fs::path& folder)
{
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(folder, ec))) {
        fs::remove(folder, ec);
        if (ec) throw Error("Не удалось удалить ссылку " + in_quotes(folder) + ": " + system_reason(ec));
    }
    create_folder(folder);
}

std::string checked_base_bytes(const fs::path& from, base::SecretBox& secrets)
{
    std::string bytes = spreadsheet::read_file_bytes(from);
    base::StoredPassword password;
    base::KeptEntries kept;
    std::unique_ptr<Workbook> book;
    try {
        book = base::load_base_container_bytes(bytes, from.filename().string(), secrets, &password, &kept);
    } catch (const std::exception& error) {
        throw Error(error_text(error) + "\r\nФайл " + in_quotes(from) +
                    " не скопирован: это не исправная база. Ничего не изменено.");
    }
    // A password the source still keeps in clear is sealed in the copy, so no copy spreads it.
    if (password.in_clear) return base::base_container(*book, secrets, &password, {}, &kept);
    return bytes;
}

void copy_general_base_to_day(const fs::path& data_folder, Date day, base::SecretBox& secrets)
{
    // Without a general base there is nothing to copy: no day is made, and a day that exists
    // keeps its menu rather than losing it to a failed copy.
    const fs::path general = base::base_file(data_folder);
    if (!fs::exists(general)) return;
    const fs::path folder = base::base_folder(data_folder, date_text(day));
    const std::string bytes = checked_base_bytes(general, secrets);
    make_day_folder(folder);
    base::write_file_atomically(folder / base::kBaseFileName, bytes);
}

void copy_day_base(const fs::path& data_folder, Date from, Date to, base::SecretBox& secrets)
{
    if (from == to) throw Error("Нельзя копировать день сам в себя");
    const fs::path source = base::base_file(data_folder, date_text(from));
    if (!fs::exists(source)) throw Error("Меню на " + date_text(from) + " не существует");
    const fs::path folder = base::base_folder(data_folder, date_text(to));
    base::check_base_file_place(folder / base::kBaseFileName, "Меню нельзя скопировать на " + date_text(to));

    // The target folder ends up holding only the copy. The copy is complete there before the rest
    // of the folder goes, so a copy that fails loses nothing of the day it was to replace.
    const std::string bytes = checked_base_bytes(source, secrets);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status) && !fs::is_symlink(status)) fs::remove(folder, ec);
    make_day_folder(folder);
    base::write_file_atomically(folder / base::kBaseFileName, bytes);
    remove_all_but(folder, fs::path(base::kBaseFileName));
}

void DayCommands::create_day()
{
    if (editor_.editing()) return;  // a command of the general mode
    const std::string day = date_text(editor_.day());
    const fs::path folder = editor_.day_folder(editor_.day());
    const fs::path target = folder / base::kBaseFileName;
    // A folder or a FIFO in the day's place is no menu to replace: refused before the question.
    base::check_base_file_place(target, "Меню на " + day + " нельзя создать");
    const std::string question =
        fs::exists(target)
            ? "Меню на " + day + " уже существует.\r\nудалить существующее и создать новое меню?"
            : "Создать новое меню на " + day + "?\r\nПродолжить?";
    if (!editor_.link().ui().confirm(question)) return;

    BusyScope busy(editor_.link());
    copy_general_base_to_day(editor_.data_folder(), editor_.day(), editor_.secrets());
    editor_.set_mode(Mode::general);  // now offers «Редактировать данные на указанный день»
}

void DayCommands::open_copy_dialog()
{
    if (editor_.editing()) return;  // a command of the general mode
    CopyDialogState& dialog = editor_.copy_dialog();
    dialog.from = editor_.day();
    dialog.to = add_days(editor_.day(), 1);
    dialog.visible = true;
    editor_.link().notify(Change::whole(editor_.parts().copy_dialog));
    editor_.link().notify(Event::of(editor_.parts().copy_dialog, Event::Kind::show_copy));
}

void DayCommands::close_copy_dialog()
{
    editor_.copy_dialog().visible = false;
    editor_.link().notify(Event::of(editor_.parts().copy_dialog, Event::Kind::hide_copy));
}

void DayCommands::set_copy_dates(Date from, Date to)
{
    CopyDialogState& dialog = editor_.copy_dialog();
    dialog.from = from;
    dialog.to = to;
}

void DayCommands::confirm_copy()
{
    const CopyDialogState& dialog = editor_.copy_dialog();
    if (!dialog.visible) return;  // the dialog's button works only while it is shown
    Ui& ui = editor_.link().ui();
    if (dialog.from == dialog.to) {
        ui.inform("Нельзя копировать день сам в себя");
        return;
    }
    if (!fs::exists(editor_.day_folder(dialog.from) / base::kBaseFileName)) {
        ui.inform("Меню на " + date_text(dialog.from) + " не существует");
        return;
    }
    const fs::path target = editor_.day_folder(dialog.to) / base::kBaseFileName;
    base::check_base_file_place(target, "Меню нельзя скопировать на " + date_text(dialog.to));
    if (fs::exists(target) &&
        !ui.confirm("Меню на " + date_text(dialog.to) + " уже существует.\r\nПерезаписать?"))
        return;
    copy_day();
}

void DayCommands::copy_day()
{
    CopyDialogState& dialog = editor_.copy_dialog();
    copy_day_base(editor_.data_folder(), dialog.from, dialog.to, editor_.secrets());

    dialog.visible = false;
    editor_.link().notify(Event::of(editor_.parts().copy_dialog, Event::Kind::hide_copy));
    editor_.set_mode(Mode::general);
    editor_.link().ui().inform("Скопировано");
}

void DayCommands::edit_day()
{
    if (editor_.editing()) return;  // a command of the general mode
    const Date day = editor_.day();
    const std::string text = date_text(day);
    Ui& ui = editor_.link().ui();
    if (!editor_.day_exists(day)) {
        ui.inform("Меню на " + text + " не существует");
        return;
    }
    // The general base is left: what is typed or changed in it is offered to be saved first.
    if (!editor_.settle_dish_editor() || !editor_.settle_unsaved("перед переходом к меню на " + text)) return;

    BusyScope busy(editor_.link());
    editor_.canteen().date_enabled = false;  // the day is fixed now
    editor_.set_mode(Mode::editing);
    try {
        editor_.load_base(editor_.day_folder(day));  // an old day is converted there
    } catch (...) {
        // A day that did not load must not stay open: its save would write the half-loaded
        // workbook over the day's file. Back to the general base, then the error is shown.
        editor_.canteen().date_enabled = true;
        editor_.set_mode(Mode::general);
        try {
            editor_.load_base(base::base_folder(editor_.data_folder()));
        } catch (const std::exception&) {
            // The day's error is the one to show; this one would only hide it.
        }
        throw;
    }
    // The toolbar follows the day's own server switch, which the load has just read.
    editor_.set_mode(Mode::editing);
}

void DayCommands::leave_day()
{
    if (!editor_.editing()) return;  // a command of the editing mode
    if (!editor_.settle_dish_editor() || !editor_.settle_unsaved("перед выходом из режима редактирования"))
        return;

    BusyScope busy(editor_.link());
    CanteenState& canteen = editor_.canteen();
    canteen.date_enabled = true;
    canteen.day = add_days(editor_.clock().today(), 1);
    editor_.set_mode(Mode::general);
    editor_.load_base(base::base_folder(editor_.data_folder()));
    editor_.set_sub_page(SubPage::requisition);
    editor_.link().notify(Change::whole(editor_.parts().page));
}

void DayCommands::save()
{
    editor_.document().check_savable();  // no question when there is nothing that may be saved
    const std::string question = editor_.editing() ? "Сохранить данные на " + date_text(editor_.day()) + "?"
                                                   : std::string("Сохранить данные?");
    if (!editor_.link().ui().confirm(question)) return;
    editor_.save_current_base();  // writes where the base belongs, then tells the user
}

}  // namespace menu::app
