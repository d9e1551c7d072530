#include "tool/demo_command.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "app/organisation.h"
#include "base/atomic_file.h"
#include "base/base_file.h"
#include "common/error.h"

namespace menu::tool {

namespace {

namespace fs = std::filesystem;

std::string read_whole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) throw Error("Не удалось прочитать файл " + file.string());
    return bytes;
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
    const bool exists = fs::symlink_status(general, error).type() != fs::file_type::not_found;
    if (error && error != std::errc::no_such_file_or_directory)
        throw Error("Не удалось проверить файл " + general.string() + ": " + menu::system_reason(error));
    // A linked base is replaced at the link's target, so the link keeps pointing at it.
    const fs::path target = exists ? base::base_file_target(general) : general;
    if (exists) {
        if (!force)
            throw Error("В папке данных уже есть база " + general.string() +
                        ", она не изменена. Чтобы заменить её демонстрационной, добавьте --force: "
                        "прежняя база сохранится рядом как " + std::string(base::kBaseFileName) + ".bak");
        if (!fs::is_regular_file(target, error))
            throw Error("База " + general.string() + " не обычный файл, она не изменена");
        const fs::path backup = fs::path(target).concat(".bak");
        base::write_file_atomically(backup, read_whole(target));
        std::cout << "Прежняя база сохранена: " << backup.string() << '\n';
    } else {
        fs::create_directories(general.parent_path(), error);
        if (error) throw Error("Не удалось создать папку " + general.parent_path().string() + ": " + menu::system_reason(error));
    }
    base::write_file_atomically(target, demo_base_container());
    if (app::read_organisation(root).empty()) {
        std::string name(demo_organisation());
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        app::write_organisation(root, name);
    }
    std::cout << "Демонстрационная база установлена: " << general.string() << '\n';
    return 0;
}

}  // namespace menu::tool
