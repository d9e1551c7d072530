/*
 * Picks the data folder by trying candidates in turn and returning the first that qualifies. The
 * one-argument overload packs the process environment, executable folder and access check into a
 * context for the two-argument one, which reaches the process only through it.
 */
#include "base/data_folder.h"

#include <unistd.h>

#include <array>
#include <string_view>
#include <system_error>

#include "common/error.h"

namespace menu::base {

namespace {

namespace fs = std::filesystem;

// Folders of the operating system's own programs.
bool is_system_folder(const fs::path& folder)
{
    // Purely textual, so "/opt/../usr/bin" counts as "/usr/bin" but symlinks are not followed.
    const fs::path normal = folder.lexically_normal();
    if (!normal.is_absolute()) return false;
    auto part = normal.begin();
    ++part;  // the root "/"
    if (part == normal.end()) return true;
    constexpr std::array<std::string_view, 8> system_tops{"usr",   "bin",   "sbin",   "lib",
                                                          "lib32", "lib64", "libx32", "snap"};
    // Only the whole first component is compared: "/usr/local/bin" matches "usr", "/opt/usr" does
    // not.
    for (const auto top : system_tops)
        if (part->string() == top) return true;
    return false;
}

}  // namespace

fs::path resolve_data_folder(const std::optional<fs::path>& explicit_root, const DataFolderContext& context)
{
    if (explicit_root) return *explicit_root;
    if (const auto home = non_empty(context.environment, "MENU_EDITOR_HOME")) return fs::path(*home);
    if (context.executable_folder && !is_system_folder(*context.executable_folder) &&
        context.is_writable(*context.executable_folder))
        return *context.executable_folder;
    // A relative value is passed over, and the choice falls through to HOME.
    if (const auto data = non_empty(context.environment, "XDG_DATA_HOME");
        data && fs::path(*data).is_absolute())
        return fs::path(*data) / "menu-editor";
    if (const auto home = non_empty(context.environment, "HOME"))
        return fs::path(*home) / ".local" / "share" / "menu-editor";
    throw Error("Не удалось найти папку данных: не заданы ни MENU_EDITOR_HOME, ни HOME");
}

fs::path resolve_data_folder(const std::optional<fs::path>& explicit_root)
{
    return resolve_data_folder(explicit_root,
                               {process_environment(), executable_folder(), is_writable_folder});
}

std::optional<fs::path> executable_folder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // The error code overload reports failure here instead of throwing, so the caller just moves
    // to its next rule.
    if (error || !executable.has_parent_path()) return std::nullopt;
    return executable.parent_path();
}

bool is_writable_folder(const fs::path& folder)
{
    std::error_code error;
    // Creating a file in a directory takes search permission as well as write permission.
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace menu::base
