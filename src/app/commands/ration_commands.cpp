/*
 * Makes the ration control statement of one kind of menu over a period and saves it as a
 * spreadsheet and an HTML page. Reading goes day by day and sorts the days into those used and
 * those omitted; the statement is built from both lists, and writing is a separate step. For the
 * window, make_ration joins these: it checks the request, names the files, reads, refuses a
 * statement that is not checked, writes and opens the preview.
 */
#include "app/commands/ration_commands.h"

#include <chrono>

#include "app/organisation.h"
#include "app/workplace.h"
#include "common/error.h"
#include "common/path_text.h"
#include "documents/document_file.h"
#include "documents/ration_forms.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

// Only the weekday decides: a holiday on a Tuesday counts as a school day, and a Saturday does
// not.
bool school_day(Date date)
{
    const std::chrono::weekday day{std::chrono::sys_days{date}};
    return day != std::chrono::Saturday && day != std::chrono::Sunday;
}

}  // namespace

void check_ration_request(const StatementRequest& request)
{
    const auto from = std::chrono::sys_days{request.from};
    const auto to = std::chrono::sys_days{request.to};
    if (from > to)
        throw Error("Первый день " + date_text(request.from) + " позже последнего " + date_text(request.to));
    // Both ends belong to the period, hence the 1: from the 1st to the 10th the difference is 9
    // and the period 10 days. The order test above keeps the count at 1 or more.
    if ((to - from).count() + 1 > kMaxRationDays)
        throw Error("Слишком много дней: с " + date_text(request.from) + " по " + date_text(request.to) +
                    " — в ведомости контроля рациона не больше " + std::to_string(kMaxRationDays));
    if (request.kind.empty()) throw Error("Не указан вид меню");
}

StatementFiles ration_files(const fs::path& folder, const StatementRequest& request)
{
    // The kind becomes part of the file name, so a name that cannot be one is refused here. An
    // empty answer means there is no problem.
    if (const std::string problem = documents::file_name_problem(request.kind); !problem.empty())
        throw Error("Ведомость вида меню «" + request.kind + "» нельзя сохранить в файл: " + problem +
                    ". Переименуйте вид меню в настройках.");
    const std::string stem =
        documents::ration_file_stem(request.kind, date_text(request.from), date_text(request.to));
    return {folder / path_from_text(stem + ".xlsx"), folder / path_from_text(stem + ".html")};
}

RationResult read_ration(const fs::path& data_folder, const StatementRequest& request,
                         base::SecretBox& secrets, const NutritionSettings& nutrition,
                         const ProductGroups& groups, const std::function<void()>& pump,
                         const std::function<void(const StatementDayOutcome&)>& told)
{
    check_ration_request(request);
    const documents::ProductRationOf ration_of = [&](std::string_view product) {
        // A product without a group gets no group index, but its waste is passed on all the same.
        const ProductFood food = groups.of(product);
        return catalogue::ProductRation{
            food.group.empty() ? std::nullopt : catalogue::food_group_index(food.group), food.waste};
    };
    RationResult result;
    std::vector<documents::RationDay> days;
    std::vector<documents::OmittedDay> omitted;
    // Visits each calendar day, weekends included, with both ends in.
    for (Date date = request.from; std::chrono::sys_days{date} <= std::chrono::sys_days{request.to};
         date = add_days(date, 1)) {
        // Declared outside the callback because the book is handed only to the callback, while the
        // day read from it is needed after the call.
        std::optional<documents::RationDay> day;
        const StatementDayOutcome outcome =
            read_period_day(data_folder, date, request.kind, secrets, pump, [&](spreadsheet::Workbook& book) {
                const documents::KindEaters eaters = kind_eaters(nutrition, book, request.kind);
                day = documents::read_ration_day(book, date_text(date), request.kind, eaters, nutrition.norms,
                                                 ration_of);
                return day.has_value();
            });
        // Taking the day out of the optional relies on this outcome being given only when the
        // callback returned true, that is, when the day was filled.
        if (outcome.outcome == StatementDayOutcome::Outcome::read)
            days.push_back(std::move(*day));
        else
            omitted.push_back(omitted_day(outcome));
        // An unreadable base does not stop the reading: the day is listed as omitted, and the flag
        // lets the caller tell the person.
        if (outcome.outcome == StatementDayOutcome::Outcome::unreadable) result.every_base_read = false;
        result.days.push_back(outcome);
        if (told) told(outcome);
    }
    result.statement =
        documents::build_ration_statement(request.kind, date_text(request.from), date_text(request.to), days,
                                          std::move(omitted), nutrition.daily_set, nutrition.norms);
    return result;
}

void write_ration_files(const fs::path& data_folder, const StatementFiles& files,
                        const documents::RationStatement& statement)
{
    documents::DocumentSettings settings;
    settings.organisation = read_organisation(data_folder);
    // Both forms are made as arguments, before the writing function is entered, so a failure in
    // making either one leaves the files untouched.
    write_statement_pair(data_folder, files, documents::ration_xlsx(statement, settings),
                         documents::ration_html(statement, settings));
}

StatementRequest RationCommands::proposed_request() const
{
    const Date to = work_.day();
    Date from = to;
    // The chosen day counts itself if it is a school day. For a count of 3, a chosen Monday is 1,
    // Sunday and Saturday are stepped over, Friday is 2 and Thursday 3, where the period starts.
    for (int school_days = school_day(to) ? 1 : 0; school_days < kProposedRationSchoolDays;) {
        from = add_days(from, -1);
        if (school_day(from)) ++school_days;
    }
    std::string kind = work_.chosen_kind();
    // With no kind chosen the first of the list is proposed. If the list is empty too, the kind
    // stays empty and check_ration_request refuses it.
    if (kind.empty() && !work_.canteen().kinds.items.empty()) kind = work_.canteen().kinds.items.front();
    return {from, to, kind};
}

StatementFiles RationCommands::make_ration(const StatementRequest& request)
{
    check_ration_request(request);
    // Done before the reading, so a kind that cannot name a file is refused without a wait.
    const StatementFiles files = ration_files(statement_folder(work_.data_folder()), request);
    RationResult result;
    {
        // The inner block ends the busy state before a refusal is thrown; the writing has its own,
        // so the notice and the preview below also come outside it.
        BusyScope busy(work_.link());
        result = read_ration(work_.data_folder(), request, work_.secrets(), work_.nutrition(),
                             read_product_groups_file(work_.data_folder()).groups, work_.link().pumper());
    }
    // Thrown before anything is written, so files of an earlier statement stay as they were.
    if (!result.statement.checked())
        throw Error("Ведомость контроля рациона не составлена. " +
                    documents::ration_unchecked_reason(result.statement));
    {
        BusyScope busy(work_.link());
        write_ration_files(work_.data_folder(), files, result.statement);
    }
    if (!result.every_base_read) work_.link().ui().inform(unread_days_notice(result.days));
    work_.link().ui().preview(files.html);
    return files;
}

}  // namespace menu::app
