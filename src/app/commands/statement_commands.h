// The cumulative statement of a period (накопительная ведомость) for the canteen's accountant:
// what the storeroom issued for one menu kind, day by day, and what it cost. The days' bases are
// only read: each is loaded into memory of its own, its requisition worked out there as printing
// recomputes it, and let go; neither the open window nor a day on disk is touched, so the command
// may run while the editor has the data folder open.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/calendar.h"
#include "base/secret_box.h"
#include "documents/period_statement.h"
#include "spreadsheet/workbook.h"

namespace menu::app {

class Workplace;

// The longest period of one statement: a year. More is a typing error rather than a plan.
inline constexpr int kMaxStatementDays = 366;

// The folder of the statements in the data folder: menu/Ведомости (beside the date folders,
// which are named DD.MM.YYYY, so it can never be taken for a day).
inline constexpr std::string_view kStatementFolderName = "Ведомости";
std::filesystem::path statement_folder(const std::filesystem::path& data_folder);

struct StatementRequest
{
    Date from;
    Date to;
    std::string kind;
};

// The two files of a statement: the spreadsheet and the page beside it, of the same name.
struct StatementFiles
{
    std::filesystem::path xlsx;
    std::filesystem::path html;
};

// "<folder>/Ведомость <kind> <from>-<to>.xlsx" and ".html". Throws menu::Error when the kind
// cannot be part of a file name.
StatementFiles statement_files(const std::filesystem::path& folder, const StatementRequest& request);
// The page beside a spreadsheet the user named: FILE.xlsx and FILE.html. Throws menu::Error
// when the name does not end with .xlsx.
StatementFiles statement_files_beside(const std::filesystem::path& xlsx);

// Checks the period and the kind before any day is read; throws menu::Error saying what is wrong
// (FROM after TO, more than kMaxStatementDays days, no kind).
void check_statement_request(const StatementRequest& request);

// What became of one day of the period.
struct StatementDayOutcome
{
    enum class Outcome
    {
        read,
        no_base,     // no menu was made for the day
        no_kind,     // the day's base has no such kind
        unreadable,  // `problem` says why
    };
    Date day;
    Outcome outcome = Outcome::no_base;
    int products = 0;  // read: the products issued that day
    std::string problem;
};

// What the person is told after a statement made without the days whose bases could not be
// read: each such day with why.
std::string unread_days_notice(const std::vector<StatementDayOutcome>& days);

// Reads the base of one day of a period, if there is one, into memory of its own with the fixed
// tables and the tables of `kind` alone, and hands it to `take`, which says whether the base has
// such a kind. A base that cannot be read (a link out of the data folder, the files of the
// previous version, a damaged file) is unreadable, with why; nothing is written.
StatementDayOutcome read_period_day(const std::filesystem::path& data_folder, Date date,
                                    const std::string& kind, base::SecretBox& secrets,
                                    const std::function<void()>& pump,
                                    const std::function<bool(spreadsheet::Workbook&)>& take);
// Both files staged first, then both put in place as one: whatever stops the write, the table
// and its page are both the old ones or both the new ones; what a write that was stopped left in
// their folder is cleared first. In the data folder's documents no link is followed, and the
// folder is made when missing. Throws menu::Error when a file cannot be written.
void write_statement_pair(const std::filesystem::path& data_folder, const StatementFiles& files,
                          std::string xlsx, std::string html);
// The day as the notes under a statement's table name it.
documents::OmittedDay omitted_day(const StatementDayOutcome& day);

struct StatementResult
{
    StatementFiles files;
    std::vector<StatementDayOutcome> days;
    // False when a day's base could not be read: the statement was written without that day,
    // which it names under the table.
    bool every_base_read = true;
};

// Reads every day of the period that has a base, builds the statement and writes its two files,
// each beside its name first and renamed into place only when both are complete; their folder is
// made when missing. `told` hears each day as it is read. Throws menu::Error, writing nothing,
// when the request is wrong (check_statement_request), when no day of the period has a menu of
// the kind, or when a file cannot be written.
StatementResult make_statement_files(const std::filesystem::path& data_folder,
                                     const StatementRequest& request, const StatementFiles& files,
                                     base::SecretBox& secrets, const std::function<void()>& pump = {},
                                     const std::function<void(const StatementDayOutcome&)>& told = {});

class StatementCommands
{
  public:
    explicit StatementCommands(Workplace& work) : work_(work) {}
    StatementCommands(const StatementCommands&) = delete;
    StatementCommands& operator=(const StatementCommands&) = delete;

    // What the dialog starts with: the month of the date field and the chosen kind (the first
    // kind when none is chosen).
    StatementRequest proposed_request() const;
    // The kinds the dialog offers: those of the base that is open.
    std::vector<std::string> kinds() const;

    // «Ведомость за период…» → «Составить»: writes both files into menu/Ведомости of the data
    // folder and shows the page with its print preview. The days whose base could not be read
    // are told first. Offered in both modes; what the edited day has not saved is not in it.
    // Returns the files. Throws menu::Error.
    StatementFiles make_statement(const StatementRequest& request);

  private:
    Workplace& work_;
};

}  // namespace menu::app
