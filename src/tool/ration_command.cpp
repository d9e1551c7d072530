/*
 * Makes the ration control statement of a period and decides where each part of it is printed. The
 * request is checked first, then the norms and product groups are loaded, the days are read with a
 * callback reporting on them, and the statement is printed or written. With --tsv standard output
 * carries the statement's lines alone, so day notes and file names are dropped and warnings go to
 * the error stream. A statement with nothing checked ends the command before any output is made
 * from it.
 */
#include "tool/ration_command.h"

#include <cstdlib>
#include <iostream>

#include "app/commands/ration_commands.h"
#include "base/environment.h"
#include "base/secret_box.h"
#include "common/path_text.h"
#include "documents/ration_forms.h"
#include "tool/arguments.h"
#include "tool/norms_command.h"

namespace menu::tool {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kForm =
    "Нужно: menu-tool ration ДД.ММ.ГГГГ ДД.ММ.ГГГГ --kind ВИД [--out ФАЙЛ.xlsx] [--tsv]";

// Names each refused line on the error stream, then moves the groups out of the local reading;
// returning the member without std::move would copy them.
app::ProductGroups product_groups_told(const fs::path& root)
{
    app::ProductGroupsReading reading = app::read_product_groups_file(root);
    const std::string file = path_text(root / app::kProductGroupsFileName);
    for (const std::string& line : reading.refused)
        std::cerr << file << ", " << line << " — не принята, группа взята по названию продукта\n";
    return std::move(reading.groups);
}

}  // namespace

int write_ration(const fs::path& root, const std::vector<std::string>& args)
{
    constexpr Option kOptions[] = {{"--kind"}, {"--out"}, {"--tsv", 0}};
    const Arguments arguments(args, kOptions, kForm);
    const std::vector<std::string>& dates = arguments.positional();
    if (dates.size() != 2) arguments.refuse();
    const bool tsv = arguments.has("--tsv");

    app::StatementRequest request;
    request.from = date_argument(dates[0]);
    request.to = date_argument(dates[1]);
    request.kind = arguments.value("--kind");
    // Checked before the settings, the key or a base are touched, so a bad period or kind costs no
    // reading.
    app::check_ration_request(request);
    // Files are written unless --tsv stands alone: no options gives true, --tsv gives false, --tsv
    // with --out gives true.
    const bool write = !tsv || arguments.has("--out");
    app::StatementFiles files;
    if (write)
        files = arguments.has("--out") ? app::statement_files_beside(fs::path(arguments.value("--out")))
                                       : app::ration_files(app::statement_folder(root), request);

    const app::NutritionSettings nutrition = nutrition_settings_told(root);
    const app::ProductGroups groups = product_groups_told(root);
    base::SecretBox secrets(base::default_key_file(base::process_environment()));
    const app::RationResult result = app::read_ration(
        root, request, secrets, nutrition, groups, {}, [&](const app::StatementDayOutcome& day) {
            const std::string date = menu::date_text(day.day);
            // Tested ahead of the --tsv return below, so that an unreadable day is reported in
            // both modes.
            if (day.outcome == app::StatementDayOutcome::Outcome::unreadable) {
                std::cerr << date << ": база не прочитана, день не вошёл в ведомость: " << day.problem
                          << '\n';
                return;
            }
            if (tsv) return;
            switch (day.outcome) {
                case app::StatementDayOutcome::Outcome::read:
                    std::cout << date << ": прочитан\n";
                    break;
                case app::StatementDayOutcome::Outcome::no_base:
                    std::cout << date << ": пропущен, меню на этот день нет\n";
                    break;
                // Unreadable days have already returned, so what is left here is a base without
                // the requested kind.
                default:
                    std::cout << date << ": пропущен, в базе дня нет этого вида меню\n";
                    break;
            }
        });
    const documents::RationStatement& statement = result.statement;
    if (!statement.checked()) {
        std::cerr << "Ведомость контроля рациона не составлена. "
                  << documents::ration_unchecked_reason(statement) << '\n';
        return 2;
    }
    if (tsv) std::cout << documents::ration_tsv(statement);
    if (write) {
        // Written before the names are printed, so a write that throws leaves no name of a
        // finished file on the output.
        app::write_ration_files(root, files, statement);
        if (!tsv) std::cout << path_text(files.xlsx) << '\n' << path_text(files.html) << '\n';
    }
    if (!statement.ungrouped.empty()) {
        std::string products;
        // The separator goes before every product but the first, which is recognised by the still
        // empty text.
        for (const std::string& product : statement.ungrouped)
            products += (products.empty() ? "" : ", ") + product;
        (tsv ? std::cerr : std::cout) << "Продукты без группы: " << products << '\n';
    }
    // Both must hold: groups within their limits do not make up for a day that could not be read.
    return statement.within() && result.every_base_read ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace menu::tool
