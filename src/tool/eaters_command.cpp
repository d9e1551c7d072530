/*
 * Three commands around the cost of feeding one child: the first stores how many eat on a day, the
 * second the norm per child for a menu kind, and the third sets both against the cost of each day
 * in a range. Counts are kept per day and norms for the whole data folder, both as maps keyed by
 * kind name. The two storing commands first load a base and look the kind up in it, so a mistyped
 * kind leaves nothing behind. Wrong words are refused before a base is opened.
 */
#include "tool/eaters_command.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/commands/day_files.h"
#include "app/document/dishes.h"
#include "app/document/menu_document.h"
#include "app/eaters.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/environment.h"
#include "base/secret_box.h"
#include "catalogue/calculation.h"
#include "catalogue/number_text.h"
#include "common/error.h"
#include "tool/arguments.h"

namespace menu::tool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEatersForm = "eaters ДД.ММ.ГГГГ --kind ВИД ЧИСЛО [--portions]";
constexpr std::string_view kBudgetForm = "budget --kind ВИД (СУММА | --clear)";
constexpr std::string_view kCostForm = "cost С ПО --kind ВИД [--tsv]";

base::SecretBox user_secrets()
{
    return base::SecretBox(base::default_key_file(base::process_environment()));
}

// A kind must be both named on the settings sheet and have a block in the book; a negative index
// from find_kind_block means there is none.
bool has_kind(const app::MenuDocument& document, const std::string& kind)
{
    const std::vector<std::string> kinds = base::kind_names(document.settings_sheet());
    return !kind.empty() && std::find(kinds.begin(), kinds.end(), kind) != kinds.end() &&
           base::find_kind_block(document.book(), kind) >= 0;
}

// The base of `day` (or the general base) loaded; refused when there is none.
void load_base(app::MenuDocument& document, const fs::path& root, std::optional<app::Date> day,
               base::SecretBox& secrets)
{
    // An empty date text stands for the general base, a date for the base of that day.
    const fs::path folder = base::base_folder(root, day ? date_text(*day) : std::string());
    if (!base::holds_base(folder))
        throw Error(day ? "Меню на " + date_text(*day) + " не существует"
                        : "Нет общей базы " + (folder / base::kBaseFileName).string());
    document.load(folder, secrets);
}

// A missing value gives an empty text, so its column in the tab-separated output stays in place
// and differs from a real zero.
std::string money_or_empty(const std::optional<double>& value)
{
    return value ? catalogue::format_money(*value) : std::string();
}

}  // namespace

int set_eaters(const fs::path& root, const std::vector<std::string>& args)
{
    static constexpr std::array<Option, 2> known{Option{"--kind", 1}, Option{"--portions", 0}};
    const Arguments arguments(args, known, "Нужно: menu-tool " + std::string(kEatersForm));
    if (arguments.positional().size() != 2 || !arguments.has("--kind")) arguments.refuse();
    const app::Date day = date_argument(arguments.positional()[0]);
    const std::string& kind = arguments.value("--kind");
    const int count = app::eaters_from_text(arguments.positional()[1]);

    base::SecretBox secrets = user_secrets();
    app::MenuDocument document;
    load_base(document, root, day, secrets);
    if (!has_kind(document, kind))
        throw Error("В меню на " + date_text(day) + " нет вида меню «" + kind + "»");
    if (arguments.has("--portions")) {
        // Goes before the count of eaters is stored: if saving the base throws, that count is left
        // as it was.
        const int dishes = app::set_portions_of_kind(document, kind, count);
        // Saved at the target of a linked base, so the link itself is not replaced by a file.
        document.save(base::base_file_target(base::base_file(root, date_text(day))), secrets);
        std::cout << "Порций у выбранных блюд «" << kind << "»: " << count << " (блюд: " << dishes << ")\n";
    }
    // The whole map is read and written back, which keeps the counts of the day's other kinds.
    app::DayEaters eaters = app::read_day_eaters(root, day);
    eaters[kind] = count;
    app::write_day_eaters(root, day, eaters);
    std::cout << "Питающихся " << date_text(day) << " «" << kind << "»: " << count << '\n';
    return EXIT_SUCCESS;
}

int set_budget(const fs::path& root, const std::vector<std::string>& args)
{
    static constexpr std::array<Option, 2> known{Option{"--kind", 1}, Option{"--clear", 0}};
    const Arguments arguments(args, known, "Нужно: menu-tool " + std::string(kBudgetForm));
    const bool clear = arguments.has("--clear");
    // With --clear no sum may stand beside it; without it exactly one is needed. "--kind X --clear
    // 50" is therefore refused.
    if (!arguments.has("--kind") || arguments.positional().size() != (clear ? 0U : 1U)) arguments.refuse();
    const std::string& kind = arguments.value("--kind");
    const double sum = clear ? 0.0 : app::budget_from_text(arguments.positional()[0]);

    base::SecretBox secrets = user_secrets();
    app::MenuDocument document;
    // Norms belong to no single day, so the kind is looked up in the general base.
    load_base(document, root, std::nullopt, secrets);
    if (!has_kind(document, kind)) throw Error("В общей базе нет вида меню «" + kind + "»");
    app::KindBudgets budgets = app::read_budgets(root);
    // Erasing a kind that has no norm changes nothing, so --clear may be repeated.
    if (clear)
        budgets.erase(kind);
    else
        budgets[kind] = sum;
    app::write_budgets(root, budgets);
    if (clear)
        std::cout << "Норма «" << kind << "» снята\n";
    else
        std::cout << "Норма «" << kind << "» на одного ребёнка в день: " << catalogue::format_money(sum)
                  << " руб.\n";
    return EXIT_SUCCESS;
}

int report_cost(const fs::path& root, const std::vector<std::string>& args)
{
    static constexpr std::array<Option, 2> known{Option{"--kind", 1}, Option{"--tsv", 0}};
    const Arguments arguments(args, known, "Нужно: menu-tool " + std::string(kCostForm));
    if (arguments.positional().size() != 2 || !arguments.has("--kind")) arguments.refuse();
    const app::Date from = date_argument(arguments.positional()[0]);
    const app::Date to = date_argument(arguments.positional()[1]);
    // Equal dates pass and give a report of one day.
    if (to < from) throw Error("Первый день " + date_text(from) + " позже последнего " + date_text(to));
    const std::string& kind = arguments.value("--kind");
    const bool tsv = arguments.has("--tsv");

    std::vector<app::Date> days = app::days_from(root, from);
    // Days after `to` are dropped; `to` itself stays in the report.
    std::erase_if(days, [&](app::Date day) { return to < day; });
    if (days.empty())
        throw Error("С " + date_text(from) + " по " + date_text(to) + " нет ни одного дня с меню");

    const app::KindBudgets budgets = app::read_budgets(root);
    const auto budget = budgets.find(kind);
    // No norm is kept apart from a norm of 0: the first reaches child_cost as an empty value.
    const std::optional<double> norm =
        budget != budgets.end() ? std::optional<double>(budget->second) : std::nullopt;
    base::SecretBox secrets = user_secrets();
    bool any_kind = false;
    bool over = false;
    for (const app::Date day : days) {
        // A new document for each day, so nothing of the day before can leak into the figures.
        app::MenuDocument document;
        try {
            load_base(document, root, day, secrets);
        } catch (const std::exception& error) {
            // A day that fails to load is named on the error stream and skipped; the rest are
            // still reported, and the tab-separated rows on standard output stay unmixed.
            std::cerr << date_text(day) << ": " << error_text(error) << '\n';
            continue;
        }
        if (!has_kind(document, kind)) {
            // Left out with --tsv, where each line has to be a row of figures.
            if (!tsv) std::cout << date_text(day) << ": в меню дня нет вида «" << kind << "»\n";
            continue;
        }
        any_kind = true;
        const catalogue::KindFigures figures = catalogue::kind_figures(document.book(), kind);
        // A kind without a requisition counts as costing 0 that day.
        const double day_cost = figures.requisition ? catalogue::read_number(figures.requisition->total) : 0;
        const app::DayEaters eaters = app::read_day_eaters(root, day);
        const auto found = eaters.find(kind);
        // A day with no stored count passes an empty value, not 0; the text output tells the two
        // apart.
        const app::ChildCost cost = app::child_cost(
            day_cost, found != eaters.end() ? std::optional<int>(found->second) : std::nullopt, norm);
        // Once one day is over the norm this stays true and decides the exit code.
        over = over || cost.state == app::BudgetState::over;
        const std::string eaters_text = cost.eaters ? std::to_string(*cost.eaters) : std::string();
        const std::string state(app::budget_state_text(cost.state));
        if (tsv) {
            // Six columns: date, eaters, cost of the day, cost per child, norm, state.
            std::cout << date_text(day) << '\t' << eaters_text << '\t' << catalogue::format_money(day_cost)
                      << '\t' << money_or_empty(cost.per_child) << '\t' << money_or_empty(cost.budget) << '\t'
                      << state << '\n';
            continue;
        }
        // Without a cost per child the text depends on the count: "нет питающихся" when one was
        // stored, a dash when none was.
        std::cout << date_text(day) << ": питающихся " << (cost.eaters ? eaters_text : "не указано")
                  << ", стоимость дня " << catalogue::format_money(day_cost) << " руб., на одного "
                  << (cost.per_child ? catalogue::format_money(*cost.per_child) + " руб."
                                     : std::string(cost.eaters ? "нет питающихся" : "—"))
                  << ", норма "
                  << (cost.budget ? catalogue::format_money(*cost.budget) + " руб." : "не указана") << ": "
                  << state << '\n';
    }
    // Reached when each day was skipped, for a failed load or a missing kind; an empty report
    // would otherwise look like success.
    if (!any_kind)
        throw Error("С " + date_text(from) + " по " + date_text(to) + " ни в одной базе дня нет вида меню «" +
                    kind + "»");
    // A day over the norm gives the failure code although the report is complete, so a script can
    // react without reading the text.
    return over ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace menu::tool
