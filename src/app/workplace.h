// What the pages and the commands of the window may use of the session that composes them: the
// open base, the link to the window, where the canteen page stands, the state two pages share, and
// the data folder with its key, settings and clock. They see no other page, and the session's own
// commands (the days, the pages shown, closing) are not theirs.
#pragma once

#include <filesystem>
#include <string>

#include "app/calendar.h"
#include "app/document/menu_document.h"
#include "app/nutrition_settings.h"
#include "app/page_part.h"
#include "app/page_state.h"
#include "app/ports.h"
#include "app/window_link.h"
#include "base/secret_box.h"
#include "documents/nutrition_check.h"

namespace menu::app {

// Where the chosen kind and section live in the base.
struct Selection
{
    int kind_block_col = -1;    // block column of the chosen kind in the requisition sheet
    int menu_sheet_index = -1;  // menu sheet of the chosen kind and section
};

// The parts of the window the session itself keeps, and those of the settings page, whose state
// the kinds and the settings commands share.
struct SessionParts
{
    PagePart mode{"mode"};  // CanteenState: date field, weekday, toolbar, «Сохранить»; the caption
    PagePart selectors{"selectors"};  // CanteenState: kind and section selectors, work area, print menu
    PagePart page{"page"};            // which page and canteen sub-page is shown
    PagePart rename_dialog{"rename_dialog"};      // RenameDialogState, and the dialog shown or hidden
    PagePart copy_dialog{"copy_dialog"};          // CopyDialogState, and the dialog shown or hidden
    PagePart settings_fields{"settings_fields"};  // SettingsState: every field, check box, signature, button
    PagePart colours{"colours"};  // SettingsState::colours: scheme, swatches, the colours applied
    PagePart settings_kinds{"settings_kinds"};                // SettingsState::kinds
    PagePart settings_sections{"settings_sections"};          // SettingsState::sections
    PagePart settings_copy_targets{"settings_copy_targets"};  // SettingsState::copy_targets
};

class Workplace
{
  public:
    virtual ~Workplace() = default;

    // The open base and the link to the window (the person, the busy state, the notices).
    virtual MenuDocument& document() = 0;
    virtual WindowLink& link() = 0;
    // The session's parts a page tells of: the dialogs and the settings page's lists and fields.
    virtual const SessionParts& parts() const = 0;

    // Where the canteen page stands: the day, whether it is edited, the kind and section chosen
    // (empty when none) and where they live in the base.
    virtual const CanteenState& canteen() const = 0;
    virtual Date day() const = 0;
    virtual bool editing() const = 0;
    virtual std::string chosen_kind() const = 0;
    virtual std::string chosen_section() const = 0;
    virtual const Selection& selection() const = 0;

    // The state the kinds and the settings of the settings page share, and the rename dialog's,
    // which the requisition page and the kinds share.
    virtual SettingsState& settings_state() = 0;
    virtual RenameDialogState& rename_dialog() = 0;

    // Who eats each kind and section, and the canteen's nutrition norms; set_nutrition keeps new
    // ones in the data folder (menu::Error when it cannot, nothing changed), the dish page checks
    // them anew, and the change is a step to undo named `step`.
    virtual const NutritionSettings& nutrition() const = 0;
    virtual void set_nutrition(NutritionSettings settings, std::string step = "нормы питания") = 0;

    virtual const std::filesystem::path& data_folder() const = 0;
    virtual base::SecretBox& secrets() = 0;
    virtual const Clock& clock() const = 0;
    // The repeating work of the session (the publication poll).
    virtual Timer& timer() = 0;
    // Saves the base where it belongs and says so («Данные успешно сохранены»).
    virtual void save_current_base() = 0;
    // Before days are made from the general base as saved: a dish in the editor not yet stored
    // and the base's unsaved changes are offered to be saved first («Сохранить», «Не сохранять»,
    // «Отмена»), so no day is made from what the screen no longer shows. False when the person
    // cancelled or a save failed.
    virtual bool settle_before_making_days(std::string_view what_next) = 0;
};

// The check of the chosen kind against the nutrition norms in the base as it is now.
documents::NutritionCheck nutrition_check(Workplace& work);
// `check` of the chosen kind brought up to date after a change within `section` alone.
void recheck_nutrition(Workplace& work, documents::NutritionCheck& check, std::string_view section);
// Before the menu leaves the canteen: true when the chosen kind is within its norms, or when the
// person, told what is outside them, answers `ask` («Записать всё равно?») with Yes.
bool nutrition_allows(Workplace& work, std::string_view ask);

}  // namespace menu::app
