#include "app/commands/old_base.h"

#include <algorithm>
#include <string_view>
#include <utility>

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

ImportedOldBase import_old_base(MenuDocument& document, const fs::path& data_folder, const fs::path& folder,
                                const base::Pump& pump)
{
    const fs::path setting_ini = data_folder / kOldSettingsFileName;
    base::OldBase old = base::import_old_base(setting_ini, folder, pump);
    document.adopt(std::move(old.book));
    ImportedOldBase imported;
    imported.products = std::max(old.products, 1);
    // Only the old settings name the organisation; without them the one kept so far stays.
    if (fs::exists(setting_ini)) {
        write_organisation(data_folder, old.organisation);
        imported.organisation = std::move(old.organisation);
    }
    return imported;
}

void offer_to_delete_old_files(const fs::path& folder, Ui& ui)
{
    if (!ui.confirm(std::string(kDeleteQuestion))) {
        ui.inform(std::string(kKept));
        return;
    }
    try {
        base::delete_old_base_files(folder);
        ui.inform(std::string(kDeleted));
    } catch (const Error& error) {
        ui.inform(error.what());
    }
}

}  // namespace menu::app
