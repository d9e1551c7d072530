/*
 * Opens one day's base without a window and lets a command pick a kind and section in it by name.
 * The constructor loads the document first, because the settings fields and kind names are then
 * read from its settings sheet. choose() turns the names into list positions in canteen_ and sheet
 * indexes in selection_. Saving uses the day fixed at construction.
 */
#include "app/command_workplace.h"

#include <algorithm>
#include <utility>

#include "app/organisation.h"
#include "app/pages/settings_page.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/environment.h"
#include "catalogue/calculation.h"
#include "common/error.h"

namespace menu::app {

namespace fs = std::filesystem;

CommandWorkplace::CommandWorkplace(fs::path data_folder, Ui& ui, const Clock& clock, Date day)
    : data_folder_(std::move(data_folder)),
      clock_(clock),
      link_(ui, clock),
      secrets_(base::default_key_file(base::process_environment()))
{
    canteen_.day = day;
    const std::string text = date_text(day);
    const fs::path folder = base::base_folder(data_folder_, text);
    if (!base::holds_base(folder)) throw Error("Меню на " + text + " не существует");
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and is left for load() to deal with.
    if (!fs::exists(fs::symlink_status(folder / base::kBaseFileName)))
        throw Error("Меню на " + text +
                    " хранится в файлах предыдущей версии: сначала откройте этот день в "
                    "программе или выполните menu-tool convert " +
                    folder.string());
    document_.load(folder, secrets_);
    for (const std::string& notice : load_notices(document_)) link_.ui().inform(notice);
    nutrition_ = read_nutrition_settings(data_folder_);
    fill_settings_fields(document_.settings_sheet(), settings_state_);
    settings_state_.organisation = read_organisation(data_folder_);
    canteen_.kinds.items = base::kind_names(document_.settings_sheet());
}

void CommandWorkplace::choose(std::string_view kind, std::string_view section)
{
    const auto& kinds = canteen_.kinds.items;
    const auto found = std::find(kinds.begin(), kinds.end(), kind);
    // The kind must be both listed in the settings and found as a block in the workbook; an empty
    // name is refused even if the list has a blank entry.
    if (kind.empty() || found == kinds.end() || base::find_kind_block(document_.book(), kind) < 0)
        throw Error("В базе нет вида меню " + std::string(kind));
    canteen_.kinds.chosen = static_cast<int>(found - kinds.begin());
    canteen_.sections.items = base::section_names(document_.settings_sheet(), canteen_.kinds.chosen);
    // Clears the section of an earlier call, so if the section below is refused, the new kind
    // stays chosen with none.
    canteen_.sections.chosen = -1;
    selection_ = {base::find_kind_block(document_.book(), kind), -1};
    if (!section.empty()) {
        const auto& sections = canteen_.sections.items;
        const auto at = std::find(sections.begin(), sections.end(), section);
        // A section missing from the settings list gets -1 without a search of the sheets, so both
        // refusals share one message.
        const int sheet = at == sections.end() ? -1 : base::find_menu_sheet(document_.book(), kind, section);
        if (sheet < 0)
            throw Error("У вида меню " + std::string(kind) + " нет раздела " + std::string(section));
        canteen_.sections.chosen = static_cast<int>(at - sections.begin());
        selection_.menu_sheet_index = sheet;
    }
    catalogue::kind_figures(document_.book(), kind);
}

std::string CommandWorkplace::chosen_kind() const
{
    return canteen_.kinds.chosen_name();
}

std::string CommandWorkplace::chosen_section() const
{
    return canteen_.sections.chosen_name();
}

void CommandWorkplace::set_nutrition(NutritionSettings settings, std::string)
{
    // Written before the member changes: if the write throws, nutrition_ keeps its earlier values.
    write_nutrition_settings(data_folder_, settings);
    nutrition_ = std::move(settings);
}

void CommandWorkplace::save_current_base()
{
    document_.save(base::base_file_target(base::base_file(data_folder_, date_text(canteen_.day))), secrets_);
    link_.ui().inform("Данные успешно сохранены");
}

}  // namespace menu::app
