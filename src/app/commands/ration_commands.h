// The control of the ration over a period for the medical worker: what a child of one menu kind
// received of each group of the daily food set, day by day, against the kind's part of the set.
// As the period statement, the days' bases are only read, each into memory of its own, so the
// command may run while the editor has the data folder open.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/commands/statement_commands.h"
#include "app/nutrition_settings.h"
#include "app/product_groups.h"
#include "documents/ration_statement.h"

namespace menu::app {

class Workplace;

// The longest period of one ration statement: a month.
inline constexpr int kMaxRationDays = 31;
// The school days the dialog proposes, back from the date shown.
inline constexpr int kProposedRationSchoolDays = 10;

// Throws menu::Error saying what is wrong: FROM after TO, more than kMaxRationDays days, no kind.
void check_ration_request(const StatementRequest& request);

// "<folder>/Контроль рациона <kind> <from>-<to>.xlsx" and ".html". Throws menu::Error when the
// kind cannot be part of a file name.
StatementFiles ration_files(const std::filesystem::path& folder, const StatementRequest& request);

struct RationResult
{
    documents::RationStatement statement;
    std::vector<StatementDayOutcome> days;
    bool every_base_read = true;  // false when a day's base could not be read; the notes name it
};

// Reads every day of the period that has a base and builds the statement with the nutrition
// settings and the products' groups of the data folder. Throws menu::Error when the request is
// wrong; a statement with nothing to check (no day of the kind, no age of the set, no meal) is
// returned unchecked.
RationResult read_ration(const std::filesystem::path& data_folder, const StatementRequest& request,
                         base::SecretBox& secrets, const NutritionSettings& nutrition,
                         const ProductGroups& groups, const std::function<void()>& pump = {},
                         const std::function<void(const StatementDayOutcome&)>& told = {});

// Writes both files, each beside its name first and put in place only when both are complete;
// their folder is made when missing. Throws menu::Error when a file cannot be written.
void write_ration_files(const std::filesystem::path& data_folder, const StatementFiles& files,
                        const documents::RationStatement& statement);

class RationCommands
{
  public:
    explicit RationCommands(Workplace& work) : work_(work) {}
    RationCommands(const RationCommands&) = delete;
    RationCommands& operator=(const RationCommands&) = delete;

    // What the dialog starts with: the ten school days (Monday to Friday) up to the date shown,
    // and the chosen kind (the first kind when none is chosen).
    StatementRequest proposed_request() const;

    // «Контроль рациона за период…» → «Составить»: writes both files into menu/Ведомости and
    // shows the page. The days whose base could not be read are told first. Throws menu::Error,
    // writing nothing, when the request is wrong or nothing can be checked.
    StatementFiles make_ration(const StatementRequest& request);

  private:
    Workplace& work_;
};

}  // namespace menu::app
