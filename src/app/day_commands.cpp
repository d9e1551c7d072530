#include "app/day_commands.h"

#include <string>
#include <system_error>

#include "app/session.h"
#include "base/base_file.h"
#include "common/error.h"

namespace menu::app {

namespace fs = std::filesystem;

void DayCommands::create_day()
{
    if (editor_.editing()) return;  // a command of the general mode
    const std::string day = date_text(editor_.day());
    const fs::path folder = editor_.day_folder(editor_.day());
    const fs::path target = folder / base::kBaseFileName;
    // A folder or a FIFO in the day's place is no menu to replace: refused before the question.
    base::check_base_file_place(target, "Меню на " + day + " нельзя создать");
    if (!editor_.link().ui().confirm(new_day_question(editor_.data_folder(), editor_.day()))) return;
    // The day is a copy of the general base as saved: what the screen shows and the file does
    // not is offered to be saved first.
    if (!editor_.settle_before_making_days("перед созданием меню на " + day)) return;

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
    if (fs::exists(target) && !ui.confirm(replace_day_question(dialog.to))) return;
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
    canteen.date_enabled = true;  // the date stays the day just left, for the cook to go on from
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
