/*
 * Installs the built-in demo base as the general base without losing one that is already there.
 * The existing base is looked up first, through a link if it is one; it is then refused,
 * recognised as the demo, or copied to a free backup name. The new base is written after that copy
 * succeeds, and the organisation name is filled in last.
 */
#include "tool/demo_command.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "app/organisation.h"
#include "base/atomic_file.h"
#include "base/base_file.h"
#include "base/shared_folder.h"
#include "common/error.h"

namespace menu::tool {

namespace {

namespace fs = std::filesystem;

std::string read_whole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that did not open has its fail bit set without the end-of-file bit, so it throws here
    // instead of passing for an empty base.
    if (!in.good() && !in.eof()) throw Error("Не удалось прочитать файл " + file.string());
    return bytes;
}

// The backups beside a base: data.mnx.bak, then data.mnx.bak.1, data.mnx.bak.2, …
fs::path backup_name(const fs::path& target, int number)
{
    fs::path name = fs::path(target).concat(".bak");
    return number == 0 ? name : name.concat("." + std::to_string(number));
}

// Numbers run from 0, the plain ".bak", to 999.
constexpr int kMaxBackups = 1000;

// The first backup name that nothing has taken yet.
int free_backup_number(const fs::path& target)
{
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // taken.
    for (int number = 0; number < kMaxBackups; ++number)
        if (!fs::exists(fs::symlink_status(backup_name(target, number)))) return number;
    throw Error("Рядом с базой " + target.string() + " уже " + std::to_string(kMaxBackups) +
                " резервных копий; уберите ненужные и повторите");
}

// Keeps the base in a backup of its own: never over an earlier backup, whatever another run left.
// Returns the number of the backup written.
int keep_backup(const fs::path& target, const std::string& bytes)
{
    // The free number is a first guess: another run may take the name before the file is created.
    // A false result moves on to the next number instead of overwriting.
    for (int number = free_backup_number(target); number < kMaxBackups; ++number)
        if (base::create_file_atomically(backup_name(target, number), bytes)) return number;
    throw Error("Рядом с базой " + target.string() + " уже " + std::to_string(kMaxBackups) +
                " резервных копий; уберите ненужные и повторите");
}

}  // namespace

int install_demo(const fs::path& root, const std::vector<std::string>& args)
{
    bool force = false;
    for (const std::string& arg : args) {
        if (arg != "--force") throw Error("Нужно: menu-tool demo [--force]");
        force = true;
    }
    const fs::path general = base::base_file(root);
    std::error_code error;
    // A link counts as existing even when its target is missing, so it is not mistaken for an
    // empty place.
    const bool exists = fs::symlink_status(general, error).type() != fs::file_type::not_found;
    // A missing file may be reported through `error` as well, and that is the normal first
    // install; other errors leave it unknown whether a base is there, so nothing is written.
    if (error && error != std::errc::no_such_file_or_directory)
        throw Error("Не удалось проверить файл " + general.string() + ": " + menu::system_reason(error));
    // A linked base is replaced at the link's target, so the link keeps pointing at it.
    const fs::path target = exists ? base::base_file_target(general) : general;
    bool installed = false;
    if (exists) {
        if (!force)
            throw Error("В папке данных уже есть база " + general.string() +
                        ", она не изменена. Чтобы заменить её демонстрационной, добавьте --force: "
                        "прежняя база сохранится рядом как " +
                        backup_name(target, free_backup_number(target)).filename().string());
        // This check follows links, so a folder or a link leading nowhere stops here, before the
        // backup and the write.
        if (!fs::is_regular_file(target, error))
            throw Error("База " + general.string() + " не обычный файл, она не изменена");
        const std::string bytes = read_whole(target);
        if (bytes == demo_base_container()) {
            // The demo of an earlier run: a copy of it would keep nothing of the canteen's.
            std::cout << "База " << general.string()
                      << " уже совпадает с демонстрационной, резервная копия не нужна\n";
            installed = true;
        } else {
            // Has to precede the write below: keep_backup throws when it finds no name, and the
            // old base is then still in place.
            const int number = keep_backup(target, bytes);
            std::cout << "Прежняя база сохранена: " << backup_name(target, number).string() << '\n';
            // With number 2 the names tried are data.mnx.bak and data.mnx.bak.1. A link leading
            // nowhere holds a number but is left out of the list.
            if (number > 0) {
                std::string earlier;
                for (int n = 0; n < number; ++n)
                    if (fs::exists(backup_name(target, n)))
                        earlier += (earlier.empty() ? "" : ", ") + backup_name(target, n).filename().string();
                if (!earlier.empty())
                    std::cout << "Более ранние копии не тронуты: " << earlier
                              << " (чем больше номер, тем позже копия)\n";
            }
        }
    } else {
        base::create_folders(general.parent_path());
    }
    if (!installed) base::write_file_atomically(target, demo_base_container());
    // Runs even when the demo was already in place, so a repeated run can still supply a missing
    // name. Trailing line ends of the built-in text are cut off first.
    if (app::read_organisation(root).empty()) {
        std::string name(demo_organisation());
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        app::write_organisation(root, name);
    }
    std::cout << "Демонстрационная база установлена: " << general.string() << '\n';
    return 0;
}

}  // namespace menu::tool
