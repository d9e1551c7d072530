#include "tool/statement_command.h"

#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/calendar.h"
#include "app/statement_commands.h"
#include "base/environment.h"
#include "base/secret_box.h"
#include "common/error.h"

namespace menu::tool {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kForm = "Нужно: menu-tool statement ДД.ММ.ГГГГ ДД.ММ.ГГГГ --kind ВИД --out ФАЙЛ.xlsx";

app::Date date_argument(const std::string& text)
{
    const auto day = app::parse_date_text(text);
    if (!day) throw Error("Неверная дата: " + text + " (нужно ДД.ММ.ГГГГ, год от 2000 до 2099)");
    return *day;
}

std::string path_text(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace

int write_statement(const fs::path& root, const std::vector<std::string>& args)
{
    std::vector<std::string> dates;
    std::optional<std::string> kind;
    std::optional<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if ((arg == "--kind" || arg == "--out") && i + 1 < args.size()) {
            std::optional<std::string>& option = arg == "--kind" ? kind : out;
            if (option) throw Error(std::string(kForm));
            option = args[++i];
        } else if (arg.starts_with("--")) {
            throw Error(std::string(kForm));
        } else {
            dates.push_back(arg);
        }
    }
    if (dates.size() != 2 || !kind || !out) throw Error(std::string(kForm));

    app::StatementRequest request;
    request.from = date_argument(dates[0]);
    request.to = date_argument(dates[1]);
    request.kind = *kind;
    app::check_statement_request(request);
    const app::StatementFiles files = app::statement_files_beside(fs::path(*out));

    // The password of a base is not needed here; the key only opens it, and nothing is written.
    base::SecretBox secrets(base::default_key_file(base::process_environment()));
    const app::StatementResult result =
        app::make_statement_files(root, request, files, secrets, {}, [](const app::StatementDayOutcome& day) {
            const std::string date = app::date_text(day.day);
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
                case app::StatementDayOutcome::Outcome::unreadable:
                    std::cerr << date << ": база не прочитана, день не вошёл в ведомость: " << day.problem << '\n';
                    break;
            }
        });
    std::cout << path_text(result.files.xlsx) << '\n' << path_text(result.files.html) << '\n';
    return result.every_base_read ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace menu::tool
