// The conversion of a base kept by the previous version: its text files become the document's
// workbook, which is saved as data.mnx in the same folder at once; the old files can go afterwards.
// The window and menu-tool convert alike.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/document/menu_document.h"
#include "app/ports.h"

namespace menu::app {

// What the conversion read besides the tables.
struct ImportedOldBase
{
    std::optional<std::string> organisation;  // named by the old settings; none without them
    int products = 0;                         // the products read, at least 1
};

// Reads the previous version's files of `folder` (and the old settings of the data folder) into
// `document`, which holds the converted base from then on (not yet saved); the organisation the
// old settings name is kept in the data folder. Throws menu::Error as the import does.
ImportedOldBase import_old_base(MenuDocument& document, const std::filesystem::path& data_folder,
                                const std::filesystem::path& folder, const base::Pump& pump = {});

// Once the converted base is saved: asks whether the old files go, and says what became of them.
// A file that cannot be deleted is reported, not thrown: the base is converted whatever happens.
void offer_to_delete_old_files(const std::filesystem::path& folder, Ui& ui);

}  // namespace menu::app
