/*
 * Walks a range of dates, checks one menu kind's nutrition figures against the norms for each
 * date, and turns the results into text. The range and the kind are validated first; then each
 * date yields exactly one entry, whose outcome decides what the text functions can say about it. A
 * failure on one date is stored in its entry, so later dates are still checked. The entries then
 * feed the tab-separated lines, the readable table, or the single sentence explaining why nothing
 * was checked.
 */
#include "app/commands/norms_report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "base/base_file.h"
#include "catalogue/calculation.h"
#include "common/error.h"
#include "common/path_text.h"
#include "documents/day_source.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

// Meal figures and day totals both pass through here, so each line has the same nine fields in the
// same order.
std::string tsv_line(const std::string& date, const std::string& kind, const std::string& section,
                     const std::string& meal, const documents::FigureCheck& figure)
{
    return date + "\t" + kind + "\t" + section + "\t" + meal + "\t" + figure.figure + "\t" +
           catalogue::figure_text(figure.value) + "\t" + catalogue::figure_text(figure.range.low) + "\t" +
           catalogue::figure_text(figure.range.high) + "\t" +
           std::string(catalogue::verdict_name(figure.verdict));
}

// «  ккал        530,00   470,00–587,50   норма»
std::string table_line(const documents::FigureCheck& figure)
{
    char line[512];
    const std::string range =
        catalogue::figure_text(figure.range.low) + "–" + catalogue::figure_text(figure.range.high);
    // Right-aligns the value to ten characters so that figures of different length line up:
    // "530,00" gets four leading spaces. snprintf cuts anything beyond the buffer instead of
    // overrunning it.
    std::snprintf(line, sizeof line, "%10s  %s", catalogue::figure_text(figure.value).c_str(), range.c_str());
    return "    " + figure.figure + ": " + line + "  " + std::string(catalogue::verdict_name(figure.verdict));
}

}  // namespace

void check_norms_range(Date from, Date to)
{
    // As sys_days the dates subtract to a plain number of days, across month and year ends.
    const auto first = std::chrono::sys_days{from};
    const auto last = std::chrono::sys_days{to};
    if (first > last) throw Error("Первый день " + date_text(from) + " позже последнего " + date_text(to));
    // Both ends count, hence the + 1: 1 January to 31 December of a leap year differ by 365 and
    // make 366 days, which still passes; one day more throws.
    if ((last - first).count() + 1 > kMaxNormsDays)
        throw Error("Слишком много дней: с " + date_text(from) + " по " + date_text(to) +
                    " — за один раз не больше " + std::to_string(kMaxNormsDays));
}

// A bad range or an empty kind throws before any file is touched. After that the result holds one
// entry per date, in date order, including dates without a base.
std::vector<NormsDay> check_days(const fs::path& data_folder, Date from, Date to, const std::string& kind,
                                 const NutritionSettings& settings, base::SecretBox& secrets,
                                 const std::function<void(const NormsDay&)>& told)
{
    check_norms_range(from, to);
    if (kind.empty()) throw Error("Не указан вид меню");
    std::vector<NormsDay> days;
    for (Date date = from; std::chrono::sys_days{date} <= std::chrono::sys_days{to};
         date = add_days(date, 1)) {
        NormsDay day;
        day.day = date;
        const fs::path folder = base::base_folder(data_folder, date_text(date));
        const fs::path file = folder / base::kBaseFileName;
        std::error_code ec;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // a base and goes on to the checks below, not into `no_base`.
        const bool container = fs::exists(fs::symlink_status(file, ec));
        // With neither file present the entry keeps its default outcome, `no_base`. An old-format
        // file alone enters the block only to be reported as `unreadable`.
        if (container || fs::exists(folder / base::kOldBaseFileName, ec)) {
            try {
                // Loading it would convert it, and that writes the day's base.
                if (const std::string link = base::linked_base_folder(file); !link.empty())
                    throw Error(link + ": день вне папки данных, не проверен");
                if (!container)
                    throw Error("меню дня хранится в файлах предыдущей версии; сначала: menu-tool convert " +
                                path_text(folder));
                const auto book = base::load_kind_tables(base::base_file_target(file), secrets, kind);
                if (documents::kind_index(*book, kind) < 0) {
                    day.outcome = NormsDay::Outcome::no_kind;
                } else {
                    // The figures of the stored choices: a day made from the general base holds
                    // the general base's figures until it is recomputed.
                    catalogue::kind_figures(*book, kind);
                    day.check = documents::check_nutrition(*book, kind, kind_eaters(settings, *book, kind),
                                                           settings.norms);
                    // Set last: if making the figures or checking them throws, the handler marks
                    // the day `unreadable` instead.
                    day.outcome = NormsDay::Outcome::checked;
                }
            } catch (const std::exception& error) {
                day.outcome = NormsDay::Outcome::unreadable;
                day.problem = error_text(error);
            }
        }
        days.push_back(std::move(day));
        // `day` has been moved from, so the callback gets the stored entry. That reference holds
        // only during the call, since the next push_back may move the vector's storage. An
        // exception from the callback ends the whole run.
        if (told) told(days.back());
    }
    return days;
}

// The outcome `checked` alone is not enough, as a check can finish without an age group or meals.
// norms_table_lines prints «не проверено» for the same two conditions, so change them together.
bool was_checked(const NormsDay& day)
{
    return day.outcome == NormsDay::Outcome::checked && day.check.age != catalogue::AgeGroup::none &&
           !day.check.meals.empty();
}

std::string nothing_checked(const std::vector<NormsDay>& days, const std::string& kind)
{
    // The empty case must leave here, because front() and back() are used below.
    if (days.empty() || std::any_of(days.begin(), days.end(), was_checked)) return {};
    const auto count = [&](auto&& test) { return std::count_if(days.begin(), days.end(), test); };
    // Builds a predicate for one outcome; `wanted` is captured by value because the predicate
    // outlives this call.
    const auto outcome = [](NormsDay::Outcome wanted) {
        return [wanted](const NormsDay& day) { return day.outcome == wanted; };
    };
    const std::string period = days.size() == 1
                                   ? "На " + date_text(days.front().day)
                                   : "С " + date_text(days.front().day) + " по " + date_text(days.back().day);
    const std::string start = "Ничего не проверено. ";
    if (count(outcome(NormsDay::Outcome::no_base)) == static_cast<long>(days.size()))
        return start + period + " нет ни одного дня с меню";
    // The causes are tried from the broadest down. With 28 days lacking a base and 2 unreadable,
    // the answer is that no base was read; a single `no_kind` day among them turns it into advice
    // about the kind's name.
    if (count(outcome(NormsDay::Outcome::checked)) == 0) {
        if (count(outcome(NormsDay::Outcome::no_kind)) == 0)
            return start + period + " не прочитана ни одна база дня";
        return start + period + " ни в одной базе дня нет вида меню «" + kind +
               "»: проверьте, как он назван в «Настройках»";
    }
    const auto no_age = [](const NormsDay& day) {
        return day.outcome == NormsDay::Outcome::checked && day.check.age == catalogue::AgeGroup::none;
    };
    // At least one day has the outcome `checked` by now, and one without an age group is enough
    // for this answer. Otherwise those days all have an age but no meals, which leaves the last
    // sentence.
    if (count(no_age) > 0)
        return start + "У вида меню «" + kind + "» не указан возраст: укажите его в «Настройках»";
    return start + "Ни у одного раздела вида меню «" + kind +
           "» не указан приём пищи: укажите его в «Настройках»";
}

// The outcome is not consulted: lines come from whatever `day.check` holds. Yields are written
// whatever their verdict, while the table shows only those out of range.
std::vector<std::string> norms_tsv_lines(const NormsDay& day, const std::string& kind)
{
    std::vector<std::string> lines;
    const std::string date = date_text(day.day);
    for (const documents::MealCheck& meal : day.check.meals) {
        const std::string meal_text(catalogue::meal_name(meal.meal));
        for (const auto* figures : {&meal.sums, &meal.yields})
            for (const documents::FigureCheck& figure : *figures)
                lines.push_back(tsv_line(date, kind, meal.section, meal_text, figure));
    }
    // The empty meal keeps its tab, so the later columns stay in place.
    for (const documents::FigureCheck& figure : day.check.day)
        lines.push_back(tsv_line(date, kind, "За день", "", figure));
    return lines;
}

std::vector<std::string> norms_table_lines(const NormsDay& day, const std::string& kind)
{
    const std::string date = date_text(day.day);
    // Outcomes without a check return a single line here; only `checked` goes on to read
    // `day.check`.
    switch (day.outcome) {
        case NormsDay::Outcome::no_base:
            return {date + ": меню на этот день нет"};
        case NormsDay::Outcome::no_kind:
            return {date + ": в базе дня нет вида меню " + kind};
        case NormsDay::Outcome::unreadable:
            return {date + ": база не прочитана: " + day.problem};
        case NormsDay::Outcome::checked:
            break;
    }
    const documents::NutritionCheck& check = day.check;
    if (check.age == catalogue::AgeGroup::none)
        return {date + " «" + kind + "»: не проверено, у вида меню не указан возраст"};
    if (check.meals.empty())
        return {date + " «" + kind + "»: не проверено, ни у одного раздела не указан приём пищи"};
    std::vector<std::string> lines{date + " «" + kind + "», " +
                                   std::string(catalogue::age_group_name(check.age)) +
                                   (check.within() ? ": в норме" : ": есть отклонения")};
    for (const documents::MealCheck& meal : check.meals) {
        lines.push_back("  " + meal.section + " (" + std::string(catalogue::meal_name(meal.meal)) + ")");
        for (const documents::FigureCheck& figure : meal.sums) lines.push_back(table_line(figure));
        for (const documents::FigureCheck& figure : meal.yields)
            if (figure.verdict != catalogue::Verdict::within) lines.push_back(table_line(figure));
        for (const std::string& dish : meal.unreadable) lines.push_back("    не учтено: " + dish);
    }
    lines.push_back("  За день");
    for (const documents::FigureCheck& figure : check.day) lines.push_back(table_line(figure));
    return lines;
}

}  // namespace menu::app
