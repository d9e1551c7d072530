/*
 * Turns a day's base into the spreadsheet the site's folder holds, either for the day being edited
 * or for a range of dates in one run. Both ways end in the free write_site_file, which computes
 * the kind's figures, builds the workbook and writes it under a name made from the date alone. The
 * command takes document, day and kind from the workplace and asks for the folder; the range run
 * loads a separate document per day and turns a day's exception into a failed outcome. The small
 * choice file in the data folder ties runs together: its folder and kind steer the command's
 * questions, and its branch goes into the files of both ways.
 */
#include "app/commands/food_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include "app/commands/print_commands.h"
#include "app/nutrition_settings.h"
#include "app/workplace.h"
#include "base/atomic_file.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/environment.h"
#include "catalogue/calculation.h"
#include "common/error.h"
#include "common/path_text.h"
#include "documents/daily_menu_file.h"
#include "documents/document_file.h"
#include "documents/nutrition_check.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

// The "=" belongs to each key, so whatever follows the prefix is the value, further "=" included:
// "kind=a=b" reads back as the kind "a=b".
constexpr std::string_view kFolderKey = "folder=";
constexpr std::string_view kKindKey = "kind=";
constexpr std::string_view kBranchKey = "branch=";

// A value with a line break would come back as several lines, and its tail could pass for another
// key.
bool one_line(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

std::string food_file_name(Date day)
{
    return iso_date_text(day) + "-sm.xlsx";
}

bool is_food_file_name(std::string_view name)
{
    // "2026-09-01-sm.xlsx"
    constexpr std::string_view kForm = "0000-00-00-sm.xlsx";
    // The equal length is what keeps name[i] in range below. A '0' in the form accepts any digit
    // and other characters must match exactly, so only the shape is checked: "2026-99-99-sm.xlsx"
    // passes too.
    if (name.size() != kForm.size()) return false;
    for (std::size_t i = 0; i < kForm.size(); ++i)
        if (kForm[i] == '0' ? !(name[i] >= '0' && name[i] <= '9') : name[i] != kForm[i]) return false;
    return true;
}

// Keys may stand in any order, unknown lines are skipped, and the last of a repeated key wins.
FoodChoice read_food_choice(const fs::path& data_folder)
{
    FoodChoice choice;
    const fs::path file = data_folder / kFoodChoiceFileName;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return choice;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The stream is binary, so a file with CRLF line ends would otherwise leave '\r' at the
        // end of the folder, kind or branch.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with(kFolderKey))
            choice.folder = path_from_text(std::string_view(line).substr(kFolderKey.size()));
        else if (line.starts_with(kKindKey))
            choice.kind = line.substr(kKindKey.size());
        else if (line.starts_with(kBranchKey))
            choice.branch = line.substr(kBranchKey.size());
    }
    return choice;
}

// The file is rebuilt from `choice` alone: a caller that changes one field must pass the others as
// they were read, or they are lost.
void write_food_choice(const fs::path& data_folder, const FoodChoice& choice)
{
    std::string text;
    if (const std::string folder = path_text(choice.folder); one_line(folder))
        text += std::string(kFolderKey) + folder + "\n";
    if (one_line(choice.kind)) text += std::string(kKindKey) + choice.kind + "\n";
    if (!choice.branch.empty() && one_line(choice.branch))
        text += std::string(kBranchKey) + choice.branch + "\n";
    base::write_file_atomically(data_folder / kFoodChoiceFileName, text);
}

fs::path write_site_file(MenuDocument& document, const fs::path& data_folder, Date day, std::string_view kind,
                         const fs::path& folder, const std::function<void()>& pump)
{
    // A negative kind_block_col marks a kind the base does not have; it is refused before any
    // figures are computed.
    const documents::DayKind made = day_kind(document, day, kind);
    if (kind.empty() || made.kind_block_col < 0) throw Error("В базе нет вида меню " + std::string(kind));
    // The order matters: the figures are computed from the book and told to the document first,
    // and only then is the day's workbook built from that same document.
    const catalogue::KindFigures figures = catalogue::kind_figures(document.book(), kind, pump);
    document.tell(BaseEvent::figures_of(std::string(kind), figures));
    const documents::SiteFile site{read_food_choice(data_folder).branch};
    const auto book =
        documents::daily_menu_book(document.book(), made, document_settings(document, data_folder), &site);
    const fs::path file = folder / food_file_name(day);
    // A folder gone since it was chosen (a share unmounted) is told as the file it was for.
    std::error_code ec;
    // No write has failed yet, so the reason is picked by hand: ENOTDIR when something other than
    // a folder stands there, ENOENT when nothing does. A link to a folder is accepted, as
    // fs::status follows it.
    const fs::file_status status = fs::status(folder, ec);
    if (!fs::is_directory(status))
        throw Error("Не удалось записать файл «" + path_text(file) +
                    "»: " + system_reason(fs::exists(status) ? ENOTDIR : ENOENT));
    documents::write_document(file, documents::daily_menu_xlsx(*book, file));
    // The site's folder is read by monitoring services: what killed runs left goes.
    documents::remove_leftovers(folder, [](std::string_view name) { return is_food_file_name(name); });
    return file;
}

fs::path FoodCommands::write_site_file(const fs::path& folder)
{
    if (work_.chosen_kind().empty()) throw Error("Вы не выбрали Вид меню");
    BusyScope busy(work_.link());
    // The app:: is needed: inside the class the member of the same name hides the free function.
    return app::write_site_file(work_.document(), work_.data_folder(), work_.day(), work_.chosen_kind(),
                                folder, work_.link().pumper());
}

void FoodCommands::save_for_site()
{
    if (!work_.editing()) return;  // a command of the editing mode
    Ui& ui = work_.link().ui();
    const std::string kind = work_.chosen_kind();
    if (kind.empty()) {
        ui.inform("Вы не выбрали Вид меню");
        return;
    }
    if (!nutrition_allows(work_, "Записать всё равно?")) return;
    // Read before the folder is asked for: its folder is where the dialog starts, its kind is
    // compared afterwards, and its branch is written back unchanged.
    const FoodChoice last = read_food_choice(work_.data_folder());
    const auto folder = ui.choose_folder("Папка сайта для меню (food)", last.folder);
    if (!folder) return;
    // The file's name has no kind in it: another kind would take the place of the one the site
    // published for that day.
    if (!last.kind.empty() && last.kind != kind && *folder == last.folder &&
        !ui.confirm("В папку «" + path_text(*folder) + "» сохранялось меню вида «" + last.kind +
                    "».\r\nСохранить в неё меню вида «" + kind + "»? Файл этого дня будет заменён."))
        return;

    const fs::path file = write_site_file(*folder);
    std::string told =
        "Меню на " + date_text(work_.day()) + " («" + kind + "») сохранено для сайта:\r\n" + path_text(file);
    // The site's file is already in place here, so a choice that cannot be remembered only adds a
    // line to the message.
    try {
        write_food_choice(work_.data_folder(), {*folder, kind, last.branch});
    } catch (const Error& error) {
        told += "\r\nПапку запомнить не удалось: " + std::string(error.what());
    }
    ui.inform(told);
}

void check_food_range(const FoodRange& range)
{
    const auto from = std::chrono::sys_days{range.from};
    const auto to = std::chrono::sys_days{range.to};
    if (from > to)
        throw Error("Первый день " + date_text(range.from) + " позже последнего " + date_text(range.to));
    // Both ends count: 1 to 30 September differ by 29, plus 1 makes 30 days. A whole leap year,
    // 366, still passes; one day more is refused.
    if ((to - from).count() + 1 > kMaxFoodDays)
        throw Error("Слишком много дней: с " + date_text(range.from) + " по " + date_text(range.to) +
                    " — за один раз не больше " + std::to_string(kMaxFoodDays));
    if (range.kind.empty()) throw Error("Не указан вид меню");
    if (range.folder.empty()) throw Error("Не указана папка для файлов сайта");
    std::error_code ec;
    const fs::file_status status = fs::status(range.folder, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status))
            throw Error("«" + path_text(range.folder) + "» не папка: файлы сайта в неё не записать");
        return;
    }
    // Reached only after the other checks have passed, so a refused range leaves no new folder
    // behind.
    documents::create_folder(range.folder);
}

std::vector<FoodDay> write_food_files(const fs::path& data_folder, const FoodRange& range, Ui& ui,
                                      const fs::path& key_file,
                                      const std::function<void(const FoodDay&)>& told)
{
    // This stands outside the try below, so a bad range ends the run instead of being reported as
    // a failed day.
    check_food_range(range);
    base::SecretBox secrets(key_file.empty() ? base::default_key_file(base::process_environment())
                                             : key_file);
    const NutritionSettings nutrition = read_nutrition_settings(data_folder);
    std::vector<FoodDay> days;
    for (Date date = range.from; std::chrono::sys_days{date} <= std::chrono::sys_days{range.to};
         date = add_days(date, 1)) {
        FoodDay day;
        day.day = date;
        try {
            const fs::path folder = base::base_folder(data_folder, date_text(date));
            if (!base::holds_base(folder)) {
                day.outcome = FoodDay::Outcome::skipped;
            } else if (const std::string link = base::linked_base_folder(folder / base::kBaseFileName);
                       !link.empty()) {
                throw Error(link + ": день вне папки данных, файл не записан");
            } else if (!fs::exists(fs::symlink_status(folder / base::kBaseFileName))) {
                // Loading it would convert it, and that writes the day's base.
                throw Error("меню дня хранится в файлах предыдущей версии; сначала: menu-tool convert " +
                            path_text(folder));
            } else {
                // A document of its own for every day: nothing of one day's base reaches the next.
                MenuDocument document;
                document.load(folder, secrets);
                // The notices are shown before the later checks, so they are heard even for a day
                // that then fails.
                for (const std::string& notice : load_notices(document)) ui.inform(notice);
                const std::vector<std::string> kinds = base::kind_names(document.settings_sheet());
                if (std::find(kinds.begin(), kinds.end(), range.kind) == kinds.end())
                    throw Error("в базе дня нет вида меню " + range.kind);
                catalogue::kind_figures(document.book(), range.kind);
                day.nutrition = documents::nutrition_problems(documents::check_nutrition(
                    document.book(), range.kind, kind_eaters(nutrition, document.book(), range.kind),
                    nutrition.norms));
                day.file = write_site_file(document, data_folder, date, range.kind, range.folder);
                // Set only once the file is written; an exception before this point goes to the
                // handler, which marks the day failed.
                day.outcome = FoodDay::Outcome::written;
            }
        } catch (const std::exception& error) {
            day.outcome = FoodDay::Outcome::failed;
            day.reason = error_text(error);
        }
        // One entry per date, in date order, skipped and failed days included. `told` gets a
        // reference into the vector, good only until the next day is added, and an exception from
        // it ends the run.
        days.push_back(day);
        if (told) told(days.back());
    }
    return days;
}

}  // namespace menu::app
