// menu-tool: the command-line companion of the editor. Every command does what its button does
// in the window, answering Yes to the questions and printing the messages.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/calendar.h"
#include "app/instance_lock.h"
#include "base/base_file.h"
#include "base/data_folder.h"
#include "base/secret_box.h"
#include "common/error.h"

namespace {

namespace fs = std::filesystem;
using menu::Error;

constexpr std::string_view kUsage =
    "usage: menu-tool [--root DIR] COMMAND [ARGS]\n"
    "commands:\n"
    "  check [DD.MM.YYYY]    load the general base (or that day's) and list its tables\n"
    "  resave [DD.MM.YYYY]   load that base and save it back\n";

struct Invocation
{
    std::optional<fs::path> root;
    std::string command;
    std::vector<std::string> args;
};

std::optional<Invocation> parse(int argc, char** argv)
{
    Invocation invocation;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            invocation.root = fs::path(argv[++i]);
        } else if (arg.starts_with("--root=")) {
            invocation.root = fs::path(arg.substr(7));
        } else {
            break;
        }
    }
    if (i >= argc) return std::nullopt;
    invocation.command = argv[i++];
    for (; i < argc; ++i) invocation.args.emplace_back(argv[i]);
    return invocation;
}

// The day named on the command line, as the folder name it gives ("" for the general base).
std::string day_argument(const std::vector<std::string>& args, std::size_t index)
{
    if (args.size() <= index) return {};
    const auto day = menu::app::parse_date_text(args[index]);
    if (!day) throw Error("Неверная дата: " + args[index] + " (нужно ДД.ММ.ГГГГ)");
    return menu::app::date_text(*day);
}

std::unique_ptr<menu::spreadsheet::TWorkbook> load_existing(const fs::path& root, const std::string& day,
                                                            menu::base::SecretBox& secrets)
{
    const fs::path file = menu::base::base_file(root, day);
    if (!fs::exists(file)) throw Error("Нет базы " + file.string());
    return menu::base::load_base_container(file, secrets);
}

int check(const fs::path& root, const std::vector<std::string>& args)
{
    menu::base::SecretBox secrets(menu::base::default_key_file(menu::base::process_environment()));
    const auto book = load_existing(root, day_argument(args, 0), secrets);
    for (int i = 0; i < book->Sheets.Count(); ++i) {
        const auto& sheet = *book->Sheets.Sheet(i);
        std::size_t filled = 0;
        sheet.ForEachStoredCell([&](int, int, const menu::spreadsheet::TCell& cell) { filled += !cell.Data.empty(); });
        std::cout << sheet.Title << ' ' << sheet.RowCount() << 'x' << sheet.ColCount() << ' ' << filled << '\n';
    }
    return EXIT_SUCCESS;
}

int resave(const fs::path& root, const std::vector<std::string>& args)
{
    menu::base::SecretBox secrets(menu::base::default_key_file(menu::base::process_environment()));
    const std::string day = day_argument(args, 0);
    const auto book = load_existing(root, day, secrets);
    const fs::path file = menu::base::XlPREDSaveBase(*book, root, day, secrets);
    std::cout << "Данные успешно сохранены: " << file.string() << '\n';
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto invocation = parse(argc, argv);
    if (!invocation) {
        std::cerr << kUsage;
        return 2;
    }
    const std::map<std::string, std::function<int(const fs::path&, const std::vector<std::string>&)>> commands = {
        {"check", check},
        {"resave", resave},
    };
    const auto command = commands.find(invocation->command);
    if (command == commands.end()) {
        std::cerr << "menu-tool: неизвестная команда " << invocation->command << "\n" << kUsage;
        return 2;
    }
    try {
        const fs::path root = menu::base::resolve_data_folder(invocation->root);
        const auto lock = menu::app::InstanceLock::acquire(root);
        if (!lock) {
            std::cerr << menu::app::kAlreadyRunning << '\n';
            return EXIT_FAILURE;
        }
        return command->second(root, invocation->args);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
