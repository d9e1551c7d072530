#include "app/commands/day_files.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/eaters.h"
#include "base/atomic_file.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/shared_folder.h"
#include "common/error.h"
#include "spreadsheet/file_bytes.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

void create_folder(const fs::path& folder)
{
    base::create_folders(folder);
}

// Everything in `folder` but the base and its eaters goes, silently: what cannot be removed stays
// behind, as a folder delete never reported anything.
void remove_all_but_base(const fs::path& folder)
{
    const fs::path keep = base::kBaseFileName;
    const fs::path eaters = kEatersFileName;
    std::vector<fs::path> others;
    std::error_code ec;
    for (fs::directory_iterator it{folder, ec}; !ec && it != fs::directory_iterator{}; it.increment(ec))
        if (it->path().filename() != keep && it->path().filename() != eaters) others.push_back(it->path());
    for (const fs::path& other : others) {
        std::error_code ignored;
        fs::remove_all(other, ignored);
    }
}

}  // namespace

void make_day_folder(const fs::path& folder)
{
    base::check_base_folder_not_linked(folder.parent_path() / base::kBaseFileName, "Меню дня нельзя создать");
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(folder, ec))) {
        fs::remove(folder, ec);
        if (ec) throw Error("Не удалось удалить ссылку " + in_quotes(folder) + ": " + system_reason(ec));
    }
    create_folder(folder);
}

std::vector<Date> days_from(const fs::path& data_folder, Date first)
{
    std::vector<Date> days;
    std::error_code ec;
    const fs::path folder = base::base_folder(data_folder);
    for (fs::directory_iterator it{folder, ec}; !ec && it != fs::directory_iterator{}; it.increment(ec)) {
        const std::optional<Date> day = parse_date_text(it->path().filename().string());
        if (day && *day >= first && base::holds_base(it->path())) days.push_back(*day);
    }
    std::sort(days.begin(), days.end());
    return days;
}

void carry_settings_to_day(const spreadsheet::Workbook& general, const fs::path& data_folder, Date day,
                           base::SecretBox& secrets)
{
    const fs::path file = base::base_file(data_folder, date_text(day));
    base::StoredPassword password;
    base::KeptEntries kept;
    std::unique_ptr<spreadsheet::Workbook> book =
        base::load_base_container(file, secrets, &password, {}, &kept);
    const spreadsheet::Sheet& from = *general.sheets.sheet(base::kSettingsSheet);
    spreadsheet::Sheet& to = *book->sheets.sheet(base::kSettingsSheet);
    // A password the general base could not open here (empty in it) leaves the day's as it is;
    // another one becomes the day's, sealed as the save seals it.
    const bool new_password = !from.cell_text(base::kPasswordCol, base::kFieldsRow).empty();
    for (int col = 0; col < base::kSettingsCols; ++col)
        if (col != base::kPasswordCol || new_password)
            to.set_cell_text(col, base::kFieldsRow, from.cell_text(col, base::kFieldsRow));
    if (new_password) password = {};
    const std::vector<std::string> kinds = base::kind_names(from);
    for (int k = 0; k < base::kMaxKinds; ++k) {
        const std::string_view kind = to.cell_text(base::kKindNameCol, base::kFirstSignatureRow + k);
        const auto found = std::find(kinds.begin(), kinds.end(), kind);
        if (kind.empty() || found == kinds.end()) continue;
        const int g = static_cast<int>(found - kinds.begin());
        for (int n = 0; n < base::kSignatureFields; ++n)
            to.set_cell_text(base::kFirstSignatureCol + n, base::kFirstSignatureRow + k,
                             from.cell_text(base::kFirstSignatureCol + n, base::kFirstSignatureRow + g));
    }
    base::save_base(*book, base::base_file_target(file), secrets, &password, {}, &kept);
}

std::string new_day_question(const fs::path& data_folder, Date day)
{
    const std::string text = date_text(day);
    return fs::exists(base::base_file(data_folder, text))
               ? "Меню на " + text + " уже существует.\r\nудалить существующее и создать новое меню?"
               : "Создать новое меню на " + text + "?\r\nПродолжить?";
}

std::string replace_day_question(Date to)
{
    return "Меню на " + date_text(to) + " уже существует.\r\nПерезаписать?";
}

std::string checked_base_bytes(const fs::path& from, base::SecretBox& secrets)
{
    std::string bytes = spreadsheet::read_file_bytes(from);
    base::StoredPassword password;
    base::KeptEntries kept;
    std::unique_ptr<spreadsheet::Workbook> book;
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
    carry_day_eaters(data_folder, std::nullopt, day);
}

void copy_day_base(const fs::path& data_folder, Date from, Date to, base::SecretBox& secrets)
{
    if (from == to) throw Error("Нельзя копировать день сам в себя");
    const fs::path source = base::base_file(data_folder, date_text(from));
    if (!fs::exists(source)) throw Error("Меню на " + date_text(from) + " не существует");
    // A day read through a link is no day of this canteen's: its menu does not become one.
    if (const std::string link = base::linked_base_folder(source); !link.empty())
        throw Error(link + ": день вне папки данных, меню на " + date_text(from) +
                    " не скопировано. Ничего не изменено.");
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
    carry_day_eaters(data_folder, from, to);
    remove_all_but_base(folder);
}

}  // namespace menu::app
