/*
 * Makes the cumulative statement of a period for one menu kind and writes it as a spreadsheet and
 * a printable page. Arguments become a request that is checked before file names are derived or a
 * base is opened. One call then reads the days and writes the files, reporting on each day through
 * a callback, and the names printed last come from its result.
 */
#include "tool/statement_command.h"

#include <cstdlib>
#include <iostream>

#include "app/commands/statement_commands.h"
#include "base/environment.h"
#include "base/secret_box.h"
#include "common/path_text.h"
#include "tool/arguments.h"

namespace menu::tool {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kForm =
    "Нужно: menu-tool statement ДД.ММ.ГГГГ ДД.ММ.ГГГГ --kind ВИД --out ФАЙЛ.xlsx";

}  // namespace

int write_statement(const fs::path& root, const std::vector<std::string>& args)
{
    // Both options take one value, and both are needed: their values are asked for below without a
    // has() test.
    constexpr Option kOptions[] = {{"--kind"}, {"--out"}};
    const Arguments arguments(args, kOptions, kForm);
    const std::vector<std::string>& dates = arguments.positional();
    if (dates.size() != 2) arguments.refuse();
    const std::string& kind = arguments.value("--kind");
    const std::string& out = arguments.value("--out");

    app::StatementRequest request;
    request.from = date_argument(dates[0]);
    request.to = date_argument(dates[1]);
    request.kind = kind;
    // Comes first so that an unusable period or kind throws before a base is read or a file is
    // made.
    app::check_statement_request(request);
    const app::StatementFiles files = app::statement_files_beside(fs::path(out));

    // The password of a base is not needed here; the key only opens it, and nothing is written.
    base::SecretBox secrets(base::default_key_file(base::process_environment()));
    const app::StatementResult result =
        app::make_statement_files(root, request, files, secrets, {}, [](const app::StatementDayOutcome& day) {
            const std::string date = menu::date_text(day.day);
            // The outcomes are listed without a default, so a compiler that checks switches over
            // enums can point here when one is added.
            switch (day.outcome) {
                case app::StatementDayOutcome::Outcome::read:
                    std::cout << date << ": прочитан, продуктов отпущено: " << day.products << '\n';
                    break;
                case app::StatementDayOutcome::Outcome::no_base:
                    std::cout << date << ": пропущен, меню на этот день нет\n";
                    break;
                case app::StatementDayOutcome::Outcome::no_kind:
                    std::cout << date << ": пропущен, в базе дня нет этого вида меню\n";
                    break;
                // Only this outcome goes to the error stream; skipped days are ordinary news on
                // standard output.
                case app::StatementDayOutcome::Outcome::unreadable:
                    std::cerr << date << ": база не прочитана, день не вошёл в ведомость: " << day.problem
                              << '\n';
                    break;
            }
        });
    std::cout << path_text(result.files.xlsx) << '\n' << path_text(result.files.html) << '\n';
    // A day skipped for want of a menu or of the kind is no failure; an unread base is, even
    // though the files exist by then.
    return result.every_base_read ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace menu::tool
