// menu-tool: the command-line companion of the editor. Every command does what its button does
// in the window, answering Yes to the questions and printing the messages.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/calendar.h"
#include "app/commands/day_files.h"
#include "app/commands/old_base.h"
#include "app/commands/print_commands.h"
#include "app/document/menu_document.h"
#include "app/instance_lock.h"
#include "base/atomic_file.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/data_folder.h"
#include "base/environment.h"
#include "base/secret_box.h"
#include "catalogue/calculation.h"
#include "catalogue/figure_bounds.h"
#include "common/error.h"
#include "common/version.h"
#include "tool/cards_command.h"
#include "tool/console_ui.h"
#include "tool/demo_command.h"
#include "tool/eaters_command.h"
#include "tool/food_command.h"
#include "tool/norms_command.h"
#include "tool/plan_command.h"
#include "tool/publication_command.h"
#include "tool/ration_command.h"
#include "tool/statement_command.h"

namespace {

namespace fs = std::filesystem;
using menu::Error;

constexpr std::string_view kUsage =
    "Как вызывать: menu-tool [--root ПАПКА] КОМАНДА [ПАРАМЕТРЫ]\n"
    "ПАПКА — папка данных (иначе MENU_EDITOR_HOME или папка данных по умолчанию).\n"
    "Команды:\n"
    "  check [ДД.ММ.ГГГГ]    загрузить общую базу (или базу этого дня) и перечислить её таблицы\n"
    "  resave [ДД.ММ.ГГГГ]   загрузить эту базу и сохранить её заново\n"
    "  new-day ДД.ММ.ГГГГ    создать меню этого дня из общей базы\n"
    "  copy-day С НА         скопировать меню дня С на день НА (ДД.ММ.ГГГГ)\n"
    "  recalc [ДД.ММ.ГГГГ] ВИД [--dry-run]\n"
    "                        пересчитать вид меню, как страница «Требование-накладная», напечатать\n"
    "                        итог, стоимость и погрешность каждого раздела и сохранить базу\n"
    "                        (с --dry-run — не сохранять)\n"
    "  convert ПАПКА [--delete-old]\n"
    "                        перевести базу предыдущей версии из ПАПКИ (папка общей базы или дня)\n"
    "                        в data.mnx; --delete-old затем удаляет старые файлы\n"
    "  print ДД.ММ.ГГГГ ВИД  сделать документы этого дня и вида, как «Создать печатную форму»,\n"
    "                        и напечатать папку, в которой они лежат\n"
    "  food С [ПО] --kind ВИД --out ПАПКА\n"
    "                        записать меню вида для сайта школы файлами ПАПКА/ГГГГ-ММ-ДД-sm.xlsx\n"
    "                        за каждый день с С по ПО (ДД.ММ.ГГГГ, включительно, не больше года),\n"
    "                        у которого есть меню; дни без меню названы пропущенными; код выхода 0,\n"
    "                        когда записан каждый день с меню. Только читает базы, поэтому работает\n"
    "                        и при открытом редакторе\n"
    "  statement С ПО --kind ВИД --out ФАЙЛ.xlsx\n"
    "                        накопительная ведомость вида с С по ПО (не больше года): каждый\n"
    "                        отпущенный продукт, его количество в каждый день с меню, количество и\n"
    "                        сумма за период; записывается в ФАЙЛ.xlsx и ФАЙЛ.html, по строке на\n"
    "                        каждый прочитанный день; код выхода 0, когда прочитана база каждого дня.\n"
    "                        Только читает базы, поэтому работает и при открытом редакторе\n"
    "  cards ДД.ММ.ГГГГ ВИД РАЗДЕЛ (--dish БЛЮДО | --chosen | --all)\n"
    "                        записать калькуляционные карточки блюда, выбранных блюд или всех блюд\n"
    "                        раздела, как страница «База блюд», и напечатать их папку\n"
    "  demo [--force]        поставить демонстрационную базу общей базой папки данных; имеющаяся\n"
    "                        база остаётся, если не указан --force (тогда она сохраняется как\n"
    "                        data.mnx.bak, или data.mnx.bak.1, .2, ... рядом с прежней копией,\n"
    "                        которая никогда не заменяется)\n"
    "  publish ДД.ММ.ГГГГ ВИД\n"
    "  withdraw ДД.ММ.ГГГГ ВИД\n"
    "                        опубликовать меню дня этого вида на сервере из базы дня или отменить\n"
    "                        публикацию; напечатать ответ сервера (обмен длится не больше 5 секунд);\n"
    "                        код выхода 0 при сообщении сервера, 1 при отказе, молчании или сбое\n"
    "  plan С ПО --cycle ПЕРВЫЙ ПОСЛЕДНИЙ [--start N] [--six-days] [--skip ДД.ММ.ГГГГ,...] [--replace]\n"
    "                        заполнить учебные дни с С по ПО по циклическому меню: дни цикла — дни\n"
    "                        с меню с ПЕРВОГО по ПОСЛЕДНИЙ, по очереди с дня цикла N (1); каждый день\n"
    "                        создаётся из общей базы с блюдами и порциями дня цикла; день с меню\n"
    "                        остаётся, если не указан --replace; по строке на день; код выхода 0,\n"
    "                        когда каждый учебный день создан или оставлен, 1, если день не создан,\n"
    "                        2 при ошибке\n"
    "  norms С [ПО] --kind ВИД [--tsv]\n"
    "                        проверить меню вида с С по ПО по нормам питания детей: калорийность,\n"
    "                        белки, жиры и углеводы каждого приёма пищи и масса порций; с --tsv —\n"
    "                        строка на каждый показатель через табуляцию; код выхода 0, когда все\n"
    "                        показатели проверенных дней в норме, 1, если нет, 2 при ошибке или\n"
    "                        когда проверить нечего (нет меню, вида, возраста). Только читает базы\n"
    "  ration С ПО --kind ВИД [--out ФАЙЛ.xlsx] [--tsv]\n"
    "                        ведомость контроля за рационом питания вида с С по ПО (не больше\n"
    "                        31 дня): по каждой группе суточного набора — норма, количество нетто на\n"
    "                        ребёнка в каждый день с меню, среднее и отклонение; записывается в\n"
    "                        ФАЙЛ.xlsx и ФАЙЛ.html (без --out — в menu/Ведомости); с --tsv — строка на\n"
    "                        группу через табуляцию (файлы — только с --out); код выхода 0, когда все\n"
    "                        группы в пределах допустимого отклонения, 1, если нет или база дня не\n"
    "                        прочитана, 2, когда проверить нечего или при ошибке. Только читает базы\n"
    "  eaters ДД.ММ.ГГГГ --kind ВИД ЧИСЛО [--portions]\n"
    "                        число питающихся вида в этот день (целое от 0 до 10 000); с --portions —\n"
    "                        столько же порций всем выбранным блюдам вида, база дня сохраняется\n"
    "  budget --kind ВИД (СУММА | --clear)\n"
    "                        норма стоимости дня одного ребёнка для вида, руб. (--clear снимает её)\n"
    "  cost С ПО --kind ВИД [--tsv]\n"
    "                        по каждому дню с меню: питающиеся, стоимость дня, на одного, норма и\n"
    "                        «норма», «превышение» или «нет данных»; с --tsv — через табуляцию; код\n"
    "                        выхода 0, когда ни один день не превышает норму, 1, если превышает,\n"
    "                        2 при ошибке. Только читает базы\n"
    "new-day, copy-day и convert работают как команды редактора: на вопросы отвечается «Да»\n"
    "(на удаление у convert — только с --delete-old), вопросы и сообщения печатаются.\n";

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
    if (!day) throw Error("Неверная дата: " + args[index] + " (нужно ДД.ММ.ГГГГ, год от 2000 до 2099)");
    return menu::date_text(*day);
}

// Loads a base that must exist. A password that cannot be opened is told about, and `password`
// keeps its stored text for the save.
// The entries of the container that are no table go to `kept`, for the save.
std::unique_ptr<menu::spreadsheet::Workbook> load_existing(const fs::path& root, const std::string& day,
                                                           menu::base::SecretBox& secrets,
                                                           menu::base::StoredPassword& password,
                                                           menu::base::KeptEntries* kept = nullptr)
{
    const fs::path file = menu::base::base_file(root, day);
    if (!fs::exists(menu::base::base_file_target(file))) throw Error("Нет базы " + file.string());
    auto book = menu::base::load_base_container(file, secrets, &password, {}, kept);
    if (!password.problem.empty())
        std::cerr << "Пароль сервера из базы не удалось расшифровать. " << password.problem
                  << " Сохранённый пароль остаётся в базе без изменений.\n";
    if (password.in_clear) std::cerr << menu::base::kPasswordInClearNotice << '\n';
    if (const std::string report = menu::catalogue::figures_beyond_bounds_report(*book, file.string());
        !report.empty())
        std::cerr << report << '\n';
    return book;
}

int check(const fs::path& root, const std::vector<std::string>& args)
{
    menu::base::SecretBox secrets(menu::base::default_key_file(menu::base::process_environment()));
    menu::base::StoredPassword password;
    const auto book = load_existing(root, day_argument(args, 0), secrets, password);
    for (int i = 0; i < book->sheets.count(); ++i) {
        const auto& sheet = *book->sheets.sheet(i);
        std::size_t filled = 0;
        sheet.for_each_stored_cell([&](int, int, std::string_view) { ++filled; });
        std::cout << sheet.title << ' ' << sheet.row_count() << 'x' << sheet.col_count() << ' ' << filled
                  << '\n';
    }
    return EXIT_SUCCESS;
}

int resave(const fs::path& root, const std::vector<std::string>& args)
{
    menu::base::SecretBox secrets(menu::base::default_key_file(menu::base::process_environment()));
    const std::string day = day_argument(args, 0);
    menu::base::StoredPassword password;
    menu::base::KeptEntries kept;
    const auto book = load_existing(root, day, secrets, password, &kept);
    const fs::path file =
        menu::base::save_base_where_it_belongs(*book, root, day, secrets, &password, {}, &kept);
    std::cout << "Данные успешно сохранены: " << file.string() << '\n';
    return EXIT_SUCCESS;
}

// An argument that must be a date.
menu::app::Date date_of(const std::string& arg)
{
    const auto day = menu::app::parse_date_text(arg);
    if (!day) throw Error("Неверная дата: " + arg + " (нужно ДД.ММ.ГГГГ, год от 2000 до 2099)");
    return *day;
}

void expect_arguments(const std::vector<std::string>& args, std::size_t count, std::string_view form)
{
    if (args.size() != count) throw Error("Нужно: menu-tool " + std::string(form));
}

// The key that protects the server password, as the window finds it.
menu::base::SecretBox user_secrets()
{
    return menu::base::SecretBox(menu::base::default_key_file(menu::base::process_environment()));
}

// The general base as the window finds it at its start: one kept by the previous version is
// converted (its old files kept unless `delete_old`), and a data folder without any gets a new,
// empty one.
void prepare_general_base(const fs::path& root, menu::tool::ConsoleUi& ui, menu::base::SecretBox& secrets)
{
    const fs::path folder = menu::base::base_folder(root);
    if (fs::exists(fs::symlink_status(folder / menu::base::kBaseFileName))) return;
    menu::app::MenuDocument document;
    const bool old_base = document.load(folder, secrets).old_base;
    if (old_base) menu::app::import_old_base(document, root, folder);
    fs::create_directories(folder);
    document.save(menu::base::base_file_target(folder / menu::base::kBaseFileName), secrets);
    if (!old_base) return;
    ui.inform("Данные успешно сохранены");
    menu::app::offer_to_delete_old_files(folder, ui);
}

// The day made a copy of the general base as it was last saved, as «Новый день» makes it; the
// question the window asks is printed and answered yes.
int new_day(const fs::path& root, const std::vector<std::string>& args)
{
    expect_arguments(args, 1, "new-day ДД.ММ.ГГГГ");
    const menu::app::Date day = date_of(args[0]);
    const fs::path general = menu::base::base_file(root);
    const fs::path made = menu::base::base_file(root, menu::date_text(day));
    menu::tool::ConsoleUi ui(std::cout, false);
    ui.set_answer(true);
    menu::base::SecretBox secrets = user_secrets();
    prepare_general_base(root, ui, secrets);
    // A folder or a FIFO in the day's place is no menu to replace: refused before the question.
    menu::base::check_base_file_place(made, "Меню на " + menu::date_text(day) + " нельзя создать");
    ui.confirm(menu::app::new_day_question(root, day));
    menu::app::copy_general_base_to_day(root, day, secrets);
    // The day is the general base as saved, but for a password kept there in clear, which the
    // copy holds sealed.
    if (!fs::exists(general) || !fs::exists(made))
        throw Error("Меню на " + menu::date_text(day) + " не создано: нет общей базы " + general.string());
    return EXIT_SUCCESS;
}

// The menu of one day copied onto another, as «Копировать меню указанного дня» copies it.
int copy_day(const fs::path& root, const std::vector<std::string>& args)
{
    expect_arguments(args, 2, "copy-day ДД.ММ.ГГГГ ДД.ММ.ГГГГ");
    const menu::app::Date from = date_of(args[0]);
    const menu::app::Date to = date_of(args[1]);
    if (from == to) throw Error("Нельзя копировать день сам в себя");
    if (!fs::exists(menu::base::base_file(root, menu::date_text(from))))
        throw Error("Меню на " + menu::date_text(from) + " не существует");
    const fs::path target = menu::base::base_file(root, menu::date_text(to));
    menu::tool::ConsoleUi ui(std::cout, false);
    ui.set_answer(true);
    menu::base::SecretBox secrets = user_secrets();
    prepare_general_base(root, ui, secrets);
    menu::base::check_base_file_place(target, "Меню нельзя скопировать на " + menu::date_text(to));
    if (fs::exists(target)) ui.confirm(menu::app::replace_day_question(to));
    menu::app::copy_day_base(root, from, to, secrets);
    ui.inform("Скопировано");
    return EXIT_SUCCESS;
}

// The base of the day (or the general base) read into a document of its own; a base of the
// previous version is refused, as converting it writes it.
void open_base(menu::app::MenuDocument& document, const fs::path& root, const std::string& day,
               menu::base::SecretBox& secrets)
{
    const fs::path folder = menu::base::base_folder(root, day);
    const fs::path file = folder / menu::base::kBaseFileName;
    if (!day.empty() && !menu::base::holds_base(folder)) throw Error("Меню на " + day + " не существует");
    if (!fs::exists(fs::symlink_status(file)))
        throw Error("Нет базы " + file.string() +
                    (fs::exists(folder / menu::base::kOldBaseFileName)
                         ? ": база хранится в файлах предыдущей версии; сначала: "
                           "menu-tool convert " +
                               folder.string()
                         : std::string()));
    document.load(folder, secrets);
    for (const std::string& notice : menu::app::load_notices(document)) std::cerr << notice << '\n';
}

// The kind named on the command line; refused when the base has no such kind.
void check_kind(const menu::app::MenuDocument& document, const std::string& kind)
{
    const std::vector<std::string> kinds = menu::base::kind_names(document.settings_sheet());
    if (kind.empty() || std::find(kinds.begin(), kinds.end(), kind) == kinds.end() ||
        menu::base::find_kind_block(document.book(), kind) < 0)
        throw Error("В базе нет вида меню " + kind);
}

// The folder named for convert, which must be the general base folder or a day folder in it:
// the conversion may delete every other file lying in it.
fs::path base_folder_argument(const fs::path& root, const std::string& arg)
{
    const fs::path general = menu::base::base_folder(root);
    if (arg.empty())
        throw Error("Не указана папка базы: нужна " + general.string() + " или папка дня ДД.ММ.ГГГГ в ней");
    fs::path folder = fs::weakly_canonical(fs::absolute(arg));
    if (folder.filename().empty()) folder = folder.parent_path();
    const fs::path canonical_general = fs::weakly_canonical(fs::absolute(general));
    if (folder == canonical_general) return general;
    if (folder.parent_path() == canonical_general) {
        if (const auto day = menu::app::parse_date_text(folder.filename().string()))
            if (menu::date_text(*day) == folder.filename().string()) return folder;
    }
    throw Error("Папка " + arg + " не папка базы: нужна " + general.string() +
                " или папка дня ДД.ММ.ГГГГ в ней");
}

int convert(const fs::path& root, const std::vector<std::string>& args)
{
    std::vector<std::string> folders;
    bool delete_old = false;
    for (const std::string& arg : args) {
        if (arg == "--delete-old")
            delete_old = true;
        else
            folders.push_back(arg);
    }
    expect_arguments(folders, 1, "convert ПАПКА [--delete-old]");
    const fs::path folder = base_folder_argument(root, folders[0]);
    if (!fs::exists(folder / menu::base::kOldBaseFileName))
        throw Error("В папке " + folder.string() + " нет базы предыдущей версии (" +
                    std::string(menu::base::kOldBaseFileName) + ")");
    if (fs::exists(folder / menu::base::kBaseFileName))
        throw Error("В папке " + folder.string() + " уже есть " + std::string(menu::base::kBaseFileName) +
                    ": база уже конвертирована");

    // Only FOLDER is read and converted, saved at once, and its old files deleted when asked.
    menu::tool::ConsoleUi ui(std::cout, delete_old);
    menu::base::SecretBox secrets = user_secrets();
    menu::app::MenuDocument document;
    menu::app::import_old_base(document, root, folder);
    document.save(menu::base::base_file_target(folder / menu::base::kBaseFileName), secrets);
    ui.inform("Данные успешно сохранены");
    menu::app::offer_to_delete_old_files(folder, ui);
    if (!fs::exists(folder / menu::base::kBaseFileName))
        throw Error("База в папке " + folder.string() + " не конвертирована");
    return EXIT_SUCCESS;
}

// The kind's figures made from the base's stored choices, as the window makes them: the figures
// are those its pages show, and the base saved is the one the window would save.
int recalc(const fs::path& root, const std::vector<std::string>& args)
{
    std::vector<std::string> words;
    bool dry_run = false;
    for (const std::string& arg : args) {
        if (arg == "--dry-run")
            dry_run = true;
        else
            words.push_back(arg);
    }
    if (words.empty() || words.size() > 2)
        throw Error("Нужно: menu-tool recalc [ДД.ММ.ГГГГ] ВИД [--dry-run]");
    const std::string day = words.size() == 2 ? day_argument(words, 0) : std::string();
    const std::string& kind = words.back();
    const fs::path file = menu::base::base_file(root, day);
    if (!fs::exists(menu::base::base_file_target(file))) throw Error("Нет базы " + file.string());

    menu::base::SecretBox secrets = user_secrets();
    menu::app::MenuDocument document;
    open_base(document, root, day, secrets);
    check_kind(document, kind);
    const menu::catalogue::KindFigures figures = menu::catalogue::kind_figures(document.book(), kind);

    std::cout << "Итого: " << (figures.requisition ? figures.requisition->total : std::string()) << '\n';
    const std::vector<std::string> kinds = menu::base::kind_names(document.settings_sheet());
    const int k = static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
    for (const std::string& section : menu::base::section_names(document.settings_sheet(), k)) {
        const int sheet = menu::base::find_menu_sheet(document.book(), kind, section);
        for (const menu::catalogue::SheetFigures& shown : figures.sheets)
            if (shown.sheet == sheet)
                std::cout << section << ": Стоимость одного дня: " << shown.figures.cost
                          << "; Погрешность: " << shown.figures.deviation << '\n';
    }
    if (!dry_run) {
        document.save(menu::base::base_file_target(file), secrets);
        std::cout << "Данные успешно сохранены: " << file.string() << '\n';
    }
    return EXIT_SUCCESS;
}

// The day's documents of one kind, made as «Создать печатную форму» makes them in the window.
int print(const fs::path& root, const std::vector<std::string>& args)
{
    expect_arguments(args, 2, "print ДД.ММ.ГГГГ ВИД");
    const menu::app::Date day = date_of(args[0]);
    const std::string& kind = args[1];
    menu::base::SecretBox secrets = user_secrets();
    menu::app::MenuDocument document;
    open_base(document, root, menu::date_text(day), secrets);
    check_kind(document, kind);
    std::cout << menu::app::make_day_documents(document, root, day, kind).string() << '\n';
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "menu-tool " << menu::kVersion << '\n';
        return EXIT_SUCCESS;
    }
    // Asked for, the usage is the answer: standard output, status 0.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return EXIT_SUCCESS;
    }
    const auto invocation = parse(argc, argv);
    if (!invocation) {
        std::cerr << kUsage;
        return 2;
    }
    const std::map<std::string, std::function<int(const fs::path&, const std::vector<std::string>&)>>
        commands = {
            {"check", check},
            {"resave", resave},
            {"new-day", new_day},
            {"copy-day", copy_day},
            {"convert", convert},
            {"recalc", recalc},
            {"demo", menu::tool::install_demo},
            {"publish", menu::tool::publish},
            {"withdraw", menu::tool::withdraw},
            {"print", print},
            {"cards", menu::tool::make_cards},
            {"food", menu::tool::write_food},
            {"statement", menu::tool::write_statement},
            {"plan", menu::tool::plan_period},
            {"norms", menu::tool::check_norms},
            {"ration", menu::tool::write_ration},
            {"eaters", menu::tool::set_eaters},
            {"budget", menu::tool::set_budget},
            {"cost", menu::tool::report_cost},
        };
    const auto command = commands.find(invocation->command);
    if (command == commands.end()) {
        std::cerr << "menu-tool: неизвестная команда " << invocation->command << "\n" << kUsage;
        return 2;
    }
    // Stopped by cron, Ctrl+C or a closed terminal, a job takes its temporary files with it: the
    // site's folder and the day's documents never keep a half-written file.
    menu::base::remove_temporaries_on_termination();
    // plan's, norms' and ration's 1 says that a day failed or was outside its norms; an error that stopped
    // them is a 2.
    const int error_status = invocation->command == "plan" || invocation->command == "norms" ||
                                     invocation->command == "ration" || invocation->command == "cost"
                                 ? 2
                                 : EXIT_FAILURE;
    try {
        const fs::path root = menu::base::resolve_data_folder(invocation->root);
        // The demo may be the first thing put into a data folder that does not exist yet.
        if (invocation->command == "demo") fs::create_directories(root);
        // food, statement, norms and ration only read the bases and write no base: a nightly run for the
        // website, or the accountant's statement, must not fail because the editor was left open.
        std::optional<menu::app::InstanceLock> lock;
        if (invocation->command != "food" && invocation->command != "statement" &&
            invocation->command != "norms" && invocation->command != "ration" &&
            invocation->command != "cost") {
            lock = menu::app::InstanceLock::acquire(root);
            if (!lock) {
                std::cerr << menu::app::kAlreadyRunning << '\n';
                return error_status;
            }
        }
        return command->second(root, invocation->args);
    } catch (const std::exception& error) {
        std::cerr << menu::error_text(error) << '\n';
        return error_status;
    }
}
