// The workplace of one command of the command line: a day's base opened in a document of its own,
// a kind (and a section) chosen by name, the person answering through a Ui. No window, no page:
// the calculation cards and the publication run on it as they run in the window's session.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/calendar.h"
#include "app/document/menu_document.h"
#include "app/nutrition_settings.h"
#include "app/page_state.h"
#include "app/ports.h"
#include "app/window_link.h"
#include "app/workplace.h"
#include "base/secret_box.h"

namespace menu::app {

class CommandWorkplace final : public Workplace
{
  public:
    // Opens the day's base with the settings the window would show. Throws menu::Error when the
    // day has no menu or its base does not load.
    CommandWorkplace(std::filesystem::path data_folder, Ui& ui, const Clock& clock, Date day);
    CommandWorkplace(const CommandWorkplace&) = delete;
    CommandWorkplace& operator=(const CommandWorkplace&) = delete;

    // Chooses the kind, and the section when one is named, and makes the kind's figures from the
    // stored choices. Throws menu::Error naming a kind or section the base does not have.
    void choose(std::string_view kind, std::string_view section = {});
    ManualTimer& manual_timer() { return timer_; }

    MenuDocument& document() override { return document_; }
    WindowLink& link() override { return link_; }
    const SessionParts& parts() const override { return parts_; }
    const CanteenState& canteen() const override { return canteen_; }
    Date day() const override { return canteen_.day; }
    bool editing() const override { return true; }
    std::string chosen_kind() const override;
    std::string chosen_section() const override;
    const Selection& selection() const override { return selection_; }
    SettingsState& settings_state() override { return settings_state_; }
    RenameDialogState& rename_dialog() override { return rename_dialog_; }
    const NutritionSettings& nutrition() const override { return nutrition_; }
    void set_nutrition(NutritionSettings settings, std::string step = "нормы питания") override;
    const std::filesystem::path& data_folder() const override { return data_folder_; }
    base::SecretBox& secrets() override { return secrets_; }
    const Clock& clock() const override { return clock_; }
    Timer& timer() override { return timer_; }
    void save_current_base() override;
    // A command's document holds nothing unsaved: days may always be made.
    bool settle_before_making_days(std::string_view) override { return true; }

  private:
    std::filesystem::path data_folder_;
    const Clock& clock_;
    WindowLink link_;
    base::SecretBox secrets_;
    MenuDocument document_;
    SessionParts parts_;
    CanteenState canteen_;
    Selection selection_;
    SettingsState settings_state_;
    RenameDialogState rename_dialog_;
    NutritionSettings nutrition_;
    ManualTimer timer_;
};

}  // namespace menu::app
