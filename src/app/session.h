// The session of the editor: what the window is doing, composed of the open base (the document),
// the pages, the commands and the link to the window. Nothing here knows about a window.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/calendar.h"
#include "app/commands/food_commands.h"
#include "app/commands/print_commands.h"
#include "app/commands/publication_commands.h"
#include "app/day_commands.h"
#include "app/document/menu_document.h"
#include "app/nutrition_settings.h"
#include "app/page_state.h"
#include "app/pages/dish_page.h"
#include "app/pages/kinds_page.h"
#include "app/pages/requisition_page.h"
#include "app/pages/settings_page.h"
#include "app/ports.h"
#include "app/window_link.h"
#include "app/workplace.h"
#include "base/base_file.h"
#include "base/secret_box.h"
#include "common/error.h"
#include "common/version.h"
#include "spreadsheet/workbook.h"

namespace menu::app {

using spreadsheet::Sheet;
using spreadsheet::Workbook;

// The window caption as designed.
inline constexpr std::string_view kCaption = "Редактор меню v " MENU_VERSION;

// How a session starts: as the window starts, or bare, with the two fixed tables and nothing read
// or written, for a command that works on one base folder of its own choosing.
enum class Start
{
    general_base,
    bare,
};

// The session: what the window is doing. It composes the open base (the document), the pages, the
// commands and the link to the window, and is the only part that knows them all: it keeps the
// page and canteen sub-page shown, the chosen day, kind and section and the mode, and asks the
// pages that hold unfinished edits before a page, a day or the program is left. The pages and
// the commands see only its Workplace.
class Session final : public Workplace, private DocumentObserver
{
  public:
    // Starts the session on the data folder: the date is tomorrow, the general base is loaded
    // (and written at once when it did not exist). `key_file` keeps the key that protects the
    // server password; empty means the user's default.
    Session(std::filesystem::path data_folder, Ui& ui, const Clock& clock,
            std::filesystem::path key_file = {}, Start start = Start::general_base);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() override;

    // --- the pages and commands -----------------------------------------------------------------
    RequisitionPage& requisition() { return requisition_; }
    DishPage& dishes() { return dishes_; }
    KindsPage& kinds() { return kinds_; }
    SettingsPage& settings() { return settings_; }
    DayCommands& days() { return days_; }
    PrintCommands& print() { return print_; }
    FoodCommands& food() { return food_; }
    PublicationCommands& publication() { return publication_; }
    const MenuDocument& document() const { return document_; }
    // The repeating work of the session (the publication poll); a ManualTimer until the window
    // gives its own, which must outlive the session.
    void use_timer(Timer& timer);

    // --- what the window shows ------------------------------------------------------------------
    Page page() const { return page_; }
    SubPage sub_page() const { return sub_page_; }
    Mode mode() const { return mode_; }
    CanteenState& canteen() { return canteen_; }
    const SettingsState& settings_state() const { return settings_state_; }
    CopyDialogState& copy_dialog() { return copy_dialog_; }
    // The window caption: the program, the organisation and, while the base in memory differs
    // from its file, «*».
    std::string caption() const;
    bool closed() const { return closed_; }

    // --- the person's steps -----------------------------------------------------------------------
    // The date field changed; ignored while it is locked to the edited day.
    void set_day(Date day);
    void set_day(std::string_view day_text);
    // The toolbar of the mode, the print menu's entries of the day.
    void set_mode(Mode mode);
    void choose_kind(int kind_index);
    void choose_section(int section_index);
    // «Питающихся» of the chosen kind typed in a day: a whole number from 0 to 10 000, or empty
    // for none. Kept in the day's folder; when the kind has chosen dishes the person is offered to
    // give each of them as many portions, in the same step to undo. A wrong count is told and the
    // field shows the eaters kept.
    void set_eaters(std::string_view typed);
    void show_sub_page(SubPage to);
    // Asks what leaving a page needs; false cancels the change.
    bool request_page(Page to);
    // The program is ended from outside (SIGTERM, SIGHUP, a logout): an unsaved base goes to the
    // recovery file beside it, never over it. False when there was nothing to write or it could
    // not be written (`why` says why).
    bool write_recovery(std::string* why = nullptr);
    // Another kind chosen on the settings page: signatures typed for the kind shown and not added
    // are offered to be added first; «Отмена» keeps the kind shown.
    void choose_settings_kind(int index);
    // «Добавить вид меню»: the new kind is shown, so the signatures typed for the kind shown are
    // offered to be added first, as on a choice of another kind.
    void add_settings_kind();
    // Before closing: the dish in the editor and the unsaved base are offered to be saved, each
    // only when it holds changes; true lets the program close.
    bool confirm_close();
    // «Переименовать» of the rename dialog: a product's name goes to the requisition page, a
    // kind's or a section's to the kinds page; each checks the name and closes the dialog.
    void apply_rename();
    // Takes back the last change of the base, or does again the last one taken back; the pages
    // show the base as it is then. The dish in the editor is offered to be saved first.
    void undo();
    void redo();
    // Replaces the workbook with the base of `folder` and refreshes every page from it. A load
    // that fails names the file, which stays untouched, and nothing can be saved until a base
    // has loaded.
    void load_base(const std::filesystem::path& folder);
    // A recovery file beside the base just loaded is offered: «Да» makes it the unsaved state of
    // the base, «Нет» sets it aside.
    void offer_recovery(const std::filesystem::path& folder);
    // Neither the chosen kind's block nor its section's table is found until a kind is chosen
    // again (another base is in the workbook).
    void forget_selection() { selection_ = {}; }

    // Runs a command; an error it raises leaves the busy state and is shown to the user.
    // Returns false when the command failed.
    template <class Command>
    bool run(Command&& command)
    {
        try {
            command();
            return true;
        } catch (const std::exception& error) {
            report_failure(error_text(error));
            return false;
        }
    }

    // --- the Workplace of the pages and commands ------------------------------------------------
    MenuDocument& document() override { return document_; }
    WindowLink& link() override { return link_; }
    const SessionParts& parts() const override { return parts_; }
    const CanteenState& canteen() const override { return canteen_; }
    Date day() const override { return canteen_.day; }
    bool editing() const override { return mode_ == Mode::editing; }
    std::string chosen_kind() const override;
    std::string chosen_section() const override;
    const Selection& selection() const override { return selection_; }
    SettingsState& settings_state() override { return settings_state_; }
    RenameDialogState& rename_dialog() override { return rename_dialog_; }
    const NutritionSettings& nutrition() const override { return nutrition_; }
    void set_nutrition(NutritionSettings settings, std::string step = "нормы питания") override;
    const std::filesystem::path& data_folder() const override { return data_folder_; }
    base::SecretBox& secrets() override { return *secrets_; }
    const Clock& clock() const override { return clock_; }
    Timer& timer() override { return *timer_; }
    // Saves where the workbook belongs: the day's folder in the editing mode, the general base
    // otherwise.
    void save_current_base() override;
    bool settle_before_making_days(std::string_view what_next) override;

  private:
    // Where the day's base lives; a day exists when its folder holds a base.
    std::filesystem::path day_folder(Date day) const;
    bool day_exists(Date day) const;
    // The day commands are the session's own: they change its day, its mode and its base.
    friend class DayCommands;

    void base_changed(const BaseEvent& event) override;
    void report_failure(const std::string& message);
    // Before an undo or redo: a text held in the requisition grid's cell is taken or refused.
    void settle_typed_cell();
    // Every part is new: after a base was loaded or a command failed half way.
    void notify_everything();
    // Every part of every page, in the order a view reads them anew.
    std::vector<const PagePart*> every_part() const;
    // The sub-page shown when the canteen page is shown next, without refreshing it now.
    void set_sub_page(SubPage to) { sub_page_ = to; }
    // The kinds of the settings sheet into the kind selector, the first chosen.
    void fill_kind_selector();
    // canteen_.eaters from the day's folder for the chosen kind.
    void show_eaters();
    // The sections of the chosen kind into the section selector and the print menu.
    void fill_section_selector();
    void refresh_sub_page();
    void show_canteen_page();
    // Before the dish in the editor is left: see DishPage::settle_editor.
    bool settle_dish_editor() { return dishes_.settle_editor(); }
    // Before the base in memory is left (`what_next`: "перед выходом из режима редактирования"),
    // asks whether to save it, only when it holds unsaved changes. True to go on: nothing was
    // unsaved, the person chose not to save, or the save went through; false to stay (the
    // person cancelled, or the save failed and has said why).
    bool settle_unsaved(std::string_view what_next);
    // Writes the workbook to folder/data.mnx; `report` shows "Данные успешно сохранены".
    void save_base_to(const std::filesystem::path& folder, bool report);
    // Converts the base of the previous version found in `folder`, saves it there at once and
    // offers to delete the old files.
    void convert_old_base(const std::filesystem::path& folder);
    // Writes the workbook where it belongs; false when the person chose not to overwrite a file
    // changed by someone else.
    bool save_where_it_belongs();
    // Before the dish sub-page or the canteen page is left: the dish in the editor is offered to
    // be saved when it holds changes, and then emptied; false to stay.
    bool leave_dish_editor();
    void reset_window();
    // The pages after a load: the canteen page with the first kind and section, or the settings
    // of a first run.
    void show_loaded_base();
    // The pages after a change taken back or done again.
    void show_base_again();
    // Writes the workbook to folder/data.mnx (the folder made when missing). A file that another
    // window or person has changed since it was loaded or saved here is written over only when
    // the user says so; false when they chose not to save.
    bool write_base(const std::filesystem::path& folder);

    std::filesystem::path data_folder_;
    const Clock& clock_;
    WindowLink link_;
    SessionParts parts_;
    std::unique_ptr<base::SecretBox> secrets_;
    MenuDocument document_;
    std::string told_password_problem_;    // the password problem already told in this session
    bool told_password_in_clear_ = false;  // told once a session that a clear password will be sealed

    Mode mode_ = Mode::general;
    Selection selection_;
    bool closed_ = false;
    Page page_ = Page::canteen;
    SubPage sub_page_ = SubPage::requisition;

    CanteenState canteen_;
    SettingsState settings_state_;
    NutritionSettings nutrition_;
    RenameDialogState rename_dialog_;
    CopyDialogState copy_dialog_;

    DayCommands days_{*this};
    KindsPage kinds_{*this};
    SettingsPage settings_{*this};
    RequisitionPage requisition_{*this};
    DishPage dishes_{*this};
    PrintCommands print_{*this};
    FoodCommands food_{*this};
    ManualTimer own_timer_;
    Timer* timer_ = &own_timer_;
    // Last, so it goes first: its connection closes and its poll stops while the rest still lives.
    PublicationCommands publication_{*this};
};

}  // namespace menu::app
