/*
 * Builds the statement of a period and writes it as a spreadsheet and a page. The request is
 * checked first, then each day from the first to the last goes through read_period_day, which
 * turns an error into an outcome, so one bad day does not stop the rest. A day ends up either as a
 * column or among the omitted days. Only when there is a column are both files rendered and passed
 * to write_statement_pair. StatementCommands runs this for the window with the folder and secrets
 * of its Workplace.
 */
#include "app/commands/statement_commands.h"

#include <algorithm>
#include <optional>

#include "app/organisation.h"
#include "app/workplace.h"
#include "base/atomic_file.h"
#include "base/base_file.h"
#include "common/error.h"
#include "common/path_text.h"
#include "documents/document_file.h"
#include "documents/period_statement.h"
#include "documents/statement_forms.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

// Both ends count: 1 to 31 March is a difference of 30, so 31 days, and one day alone is 1. With
// FROM after TO the result is zero or negative and would pass an upper limit, so the order of the
// dates has to be checked separately.
int days_in(const StatementRequest& request)
{
    return static_cast<int>(
               (std::chrono::sys_days{request.to} - std::chrono::sys_days{request.from}).count()) +
           1;
}

// What one day of the period gives the statement: its column, or why it has none.
struct DayReading
{
    StatementDayOutcome outcome;
    std::optional<documents::StatementDay> column;
};

// The column leaves through the captured `reading`, because the workbook lives only while
// read_period_day runs; an empty column is what tells it that the kind is absent.
DayReading read_day(const fs::path& data_folder, Date date, const std::string& kind, base::SecretBox& secrets,
                    const std::function<void()>& pump)
{
    DayReading reading;
    reading.outcome =
        read_period_day(data_folder, date, kind, secrets, pump, [&](spreadsheet::Workbook& book) {
            reading.column = documents::read_statement_day(book, date_text(date), kind);
            return reading.column.has_value();
        });
    // A column is kept only with the outcome `read`, so the caller can sort the days by the column
    // alone.
    if (reading.outcome.outcome == StatementDayOutcome::Outcome::read)
        reading.outcome.products = static_cast<int>(reading.column->products.size());
    else
        reading.column.reset();
    return reading;
}

// A bare name such as "a.xlsx" has an empty parent path, which names no directory; "." stands for
// the current one. The page is taken to lie in the same folder.
fs::path folder_of(const StatementFiles& files)
{
    return files.xlsx.parent_path().empty() ? fs::path(".") : files.xlsx.parent_path();
}

// What killed statements left in the folder: a pair half put in place is finished, and the
// files they staged go, those of earlier versions (".<name>.tmp-…") too.
void clear_interrupted_statements(const fs::path& folder)
{
    // The folder's own status is asked, not that of a link's target, so a linked folder is left
    // alone; a missing one is no error, as there is nothing to clear.
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
    base::finish_interrupted_groups(folder);
    base::remove_abandoned_temporaries(folder, [](std::string_view target) {
        return (target.starts_with("Ведомость ") || target.starts_with("Контроль рациона ")) &&
               (target.ends_with(".xlsx") || target.ends_with(".html"));
    });
}

}  // namespace

// The opening and closing lines are there even when no day is unreadable, so call it only when
// every_base_read is false.
std::string unread_days_notice(const std::vector<StatementDayOutcome>& days)
{
    std::string told = "Ведомость составлена без дней, базы которых не удалось прочитать:";
    for (const StatementDayOutcome& day : days)
        if (day.outcome == StatementDayOutcome::Outcome::unreadable)
            told += "\r\n" + date_text(day.day) + ": " + day.problem;
    told += "\r\nЭти дни названы и под таблицей ведомости.";
    return told;
}

StatementDayOutcome read_period_day(const fs::path& data_folder, Date date, const std::string& kind,
                                    base::SecretBox& secrets, const std::function<void()>& pump,
                                    const std::function<bool(spreadsheet::Workbook&)>& take)
{
    StatementDayOutcome outcome;
    outcome.day = date;
    const fs::path folder = base::base_folder(data_folder, date_text(date));
    const fs::path file = folder / base::kBaseFileName;
    std::error_code ec;
    // A data.mnx that is a link counts even when it points nowhere: that day has a menu which
    // cannot be reached, and the statement must say so rather than pass over it.
    const bool container = fs::exists(fs::symlink_status(file, ec));
    if (!container && !fs::exists(folder / base::kOldBaseFileName, ec)) {
        outcome.outcome = StatementDayOutcome::Outcome::no_base;
        return outcome;
    }
    // Whatever is thrown in here as a std::exception, by `take` too, becomes the day's `problem`
    // instead of ending the period.
    try {
        // A day read through a link is no day of this canteen's: named, not counted.
        if (const std::string link = base::linked_base_folder(file); !link.empty())
            throw Error(link + ": день вне папки данных, не учтён");
        // Loading it would convert it, and that writes the day's base.
        if (!container)
            throw Error("меню дня хранится в файлах предыдущей версии; сначала: menu-tool convert " +
                        path_text(folder));
        // Read into memory of our own and let go when the day has been read.
        const auto book = base::load_kind_tables(base::base_file_target(file), secrets, kind, pump);
        // The workbook is gone once this block ends, so `take` must copy out what it needs and
        // keep no reference into it.
        outcome.outcome =
            take(*book) ? StatementDayOutcome::Outcome::read : StatementDayOutcome::Outcome::no_kind;
    } catch (const std::exception& error) {
        outcome.outcome = StatementDayOutcome::Outcome::unreadable;
        outcome.problem = error_text(error);
    }
    return outcome;
}

// The default covers no_base, but a day that was read would land there as well; pass only days
// without a column.
documents::OmittedDay omitted_day(const StatementDayOutcome& day)
{
    using Reason = documents::OmittedDay::Reason;
    switch (day.outcome) {
        case StatementDayOutcome::Outcome::no_kind:
            return {date_text(day.day), Reason::no_kind, {}};
        case StatementDayOutcome::Outcome::unreadable:
            return {date_text(day.day), Reason::unreadable, day.problem};
        default:
            return {date_text(day.day), Reason::no_base, {}};
    }
}

// Only the file names go to the write, so both files land in the folder of the spreadsheet,
// whatever folder the page's path has.
void write_statement_pair(const fs::path& data_folder, const StatementFiles& files, std::string xlsx,
                          std::string html)
{
    const fs::path folder = folder_of(files);
    clear_interrupted_statements(folder);
    documents::create_document_folder(data_folder, folder);
    base::write_files_together(
        folder, {{files.xlsx.filename(), std::move(xlsx)}, {files.html.filename(), std::move(html)}});
}

fs::path statement_folder(const fs::path& data_folder)
{
    return documents::documents_folder(data_folder) / path_from_text(kStatementFolderName);
}

StatementFiles statement_files(const fs::path& folder, const StatementRequest& request)
{
    if (const std::string problem = documents::file_name_problem(request.kind); !problem.empty())
        throw Error("Ведомость вида меню «" + request.kind + "» нельзя сохранить в файл: " + problem +
                    ". Переименуйте вид меню в настройках.");
    const std::string stem =
        documents::statement_file_stem(request.kind, date_text(request.from), date_text(request.to));
    // The extension is appended to the text; replace_extension would take the end of the last date
    // for one and turn "31.03.2025" into "31.03.xlsx".
    return {folder / path_from_text(stem + ".xlsx"), folder / path_from_text(stem + ".html")};
}

StatementFiles statement_files_beside(const fs::path& xlsx)
{
    std::string extension = path_text(xlsx.extension());
    // Only ASCII letters are lowered, without regard to the locale, so "A.XLSX" is accepted. The
    // spreadsheet keeps its name as typed and the page becomes "A.html".
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    if (extension != ".xlsx" || xlsx.stem().empty())
        throw Error(
            "Файл ведомости «" + path_text(xlsx) +
            "» должен называться как файл таблицы: ИМЯ.xlsx (страница для печати ляжет рядом, ИМЯ.html)");
    fs::path html = xlsx;
    html.replace_extension(".html");
    return {xlsx, html};
}

void check_statement_request(const StatementRequest& request)
{
    if (std::chrono::sys_days{request.from} > std::chrono::sys_days{request.to})
        throw Error("Первый день " + date_text(request.from) + " позже последнего " + date_text(request.to));
    // Exactly 366 days pass, so a whole leap year fits; 367 are refused.
    if (days_in(request) > kMaxStatementDays)
        throw Error("Слишком много дней: с " + date_text(request.from) + " по " + date_text(request.to) +
                    " — в одной ведомости не больше " + std::to_string(kMaxStatementDays));
    if (request.kind.empty()) throw Error("Не указан вид меню");
}

StatementResult make_statement_files(const fs::path& data_folder, const StatementRequest& request,
                                     const StatementFiles& files, base::SecretBox& secrets,
                                     const std::function<void()>& pump,
                                     const std::function<void(const StatementDayOutcome&)>& told)
{
    check_statement_request(request);
    // Done before the days are read, so leftovers go even when no column is found and nothing new
    // is written.
    clear_interrupted_statements(folder_of(files));
    StatementResult result;
    result.files = files;
    std::vector<documents::StatementDay> columns;
    std::vector<documents::OmittedDay> left_out;
    for (Date date = request.from; std::chrono::sys_days{date} <= std::chrono::sys_days{request.to};
         date = add_days(date, 1)) {
        DayReading reading = read_day(data_folder, date, request.kind, secrets, pump);
        if (reading.column)
            columns.push_back(std::move(*reading.column));
        else
            left_out.push_back(omitted_day(reading.outcome));
        if (reading.outcome.outcome == StatementDayOutcome::Outcome::unreadable)
            result.every_base_read = false;
        // Every day is recorded, with a column or without, in date order. The reference `told`
        // receives is good only during the call, since the next push_back may move the elements.
        result.days.push_back(reading.outcome);
        if (told) told(result.days.back());
    }
    // Unreadable days give no column either, so a period made only of them ends here, and their
    // reasons have gone to `told` alone.
    if (columns.empty())
        throw Error("С " + date_text(request.from) + " по " + date_text(request.to) +
                    " нет ни одного меню вида «" + request.kind +
                    "»: ведомость не составлена. Проверьте период и вид меню.");

    const documents::PeriodStatement statement = documents::build_period_statement(
        request.kind, date_text(request.from), date_text(request.to), columns, std::move(left_out));
    documents::DocumentSettings settings;
    settings.organisation = read_organisation(data_folder);
    // Both texts are complete before the call begins, so an error while rendering either leaves
    // the files on disk untouched.
    write_statement_pair(data_folder, files, documents::statement_xlsx(statement, settings),
                         documents::statement_html(statement, settings));
    return result;
}

// For a day in February 2024 this gives the 1st to the 29th. With no chosen kind and no kinds in
// the base, the kind stays empty and check_statement_request refuses it.
StatementRequest StatementCommands::proposed_request() const
{
    using namespace std::chrono;
    const Date shown = work_.day();
    const Date first = shown.year() / shown.month() / day{1};
    const Date last{year_month_day_last{shown.year(), month_day_last{shown.month()}}};
    std::string kind = work_.chosen_kind();
    if (kind.empty() && !kinds().empty()) kind = kinds().front();
    return {first, last, kind};
}

std::vector<std::string> StatementCommands::kinds() const
{
    return work_.canteen().kinds.items;
}

StatementFiles StatementCommands::make_statement(const StatementRequest& request)
{
    // Checked before the names are made, so a missing kind is reported as such and not as a bad
    // file name.
    check_statement_request(request);
    const StatementFiles files = statement_files(statement_folder(work_.data_folder()), request);
    StatementResult result;
    {
        // The inner block ends the busy state before the notice and the preview are shown, and
        // also when an error is thrown.
        BusyScope busy(work_.link());
        result =
            make_statement_files(work_.data_folder(), request, files, work_.secrets(), work_.link().pumper());
    }
    if (!result.every_base_read) work_.link().ui().inform(unread_days_notice(result.days));
    work_.link().ui().preview(files.html);
    return files;
}

}  // namespace menu::app
