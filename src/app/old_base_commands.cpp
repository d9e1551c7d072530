// The conversion of a base kept by the previous version: its text files become the workbook,
// which is saved as data.mnx in the same folder at once; the old files can go afterwards.
#include <algorithm>
#include <string_view>

#include "app/editor.h"
#include "app/organisation.h"
#include "base/old_base_import.h"
#include "common/error.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

// The settings of the previous version lie in the data folder, one file for every base folder.
constexpr std::string_view kOldSettingsFileName = "setting.ini";

constexpr std::string_view kDeleteQuestion =
    "База данных предыдущей версии программы успешно конвертинована в новый формат\r\n"
    "Удалить файлы старой бызы данных?";
constexpr std::string_view kDeleted = "Файлы старой бызы данных успешно удалены";
constexpr std::string_view kKept = "Ну как хотите. Я б с удовольствием.";

}  // namespace

void Editor::convert_old_base(const fs::path& folder)
{
    BusyScope busy(*this);
    const fs::path setting_ini = data_folder_ / kOldSettingsFileName;
    base::OldBase old = base::import_old_base(setting_ini, folder, pumper());
    base_book_ = std::move(old.book);
    failed_load_.clear();  // the converted base is the base now, and is saved below
    stored_password_ = {};
    kept_entries_.clear();
    kind_block_col = -1;
    menu_sheet_index = -1;

    // Only the old settings name the organisation; without them the one kept so far stays.
    if (fs::exists(setting_ini)) {
        settings_state_.organisation = old.organisation;
        write_organisation(data_folder_, old.organisation);
    }
    settings_state_.kinds.clear();
    settings_state_.sections.clear();
    settings_state_.copy_targets.clear();
    kinds_.fill_lists_from_sheet();
    settings_.fill_fields_from_sheet();
    const int rows = std::max(old.products, 1);
    requisition_.set_rows(rows);
    dishes_.set_rows(rows);
    notify(Change::whole(Area::settings_fields));
    notify(Change::whole(Area::settings_kinds));
    notify(Change::whole(Area::settings_sections));
    notify(Change::whole(Area::settings_copy_targets));

    show_canteen_page();
    save_base_to(folder, true);

    if (!ui().confirm(std::string(kDeleteQuestion))) {
        ui().inform(std::string(kKept));
        return;
    }
    // The base is converted and saved whatever becomes of the old files, so a file that cannot
    // be deleted is reported without failing the load.
    try {
        base::delete_old_base_files(folder);
        ui().inform(std::string(kDeleted));
    } catch (const Error& error) {
        ui().inform(error.what());
    }
}

}  // namespace menu::app
