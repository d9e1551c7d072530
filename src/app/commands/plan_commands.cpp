#include "app/commands/plan_commands.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <set>

#include "app/commands/day_files.h"
#include "app/document/menu_document.h"
#include "app/eaters.h"
#include "app/workplace.h"
#include "base/atomic_file.h"
#include "base/base_file.h"
#include "base/base_tables.h"
#include "base/environment.h"
#include "base/secret_box.h"
#include "catalogue/calculation.h"
#include "common/error.h"
#include "common/path_text.h"
#include "spreadsheet/file_bytes.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

std::chrono::sys_days days_of(Date date)
{
    return std::chrono::sys_days{date};
}

int days_from_to(Date from, Date to)
{
    return static_cast<int>((days_of(to) - days_of(from)).count()) + 1;
}

bool has_base(const fs::path& data_folder, Date day)
{
    // A day whose base cannot be reached is neither a cycle day to skip nor a day to make over it.
    return base::holds_base(base::base_folder(data_folder, date_text(day)));
}

enum class DayKind
{
    school,
    weekend,
    holiday,
};

// The cycle's range is the cycle's own: no day in it is made or replaced, or the next plan would
// find a cycle of other days.
bool in_cycle_range(const PlanRequest& request, Date day)
{
    return days_of(request.cycle_first) <= days_of(day) && days_of(day) <= days_of(request.cycle_last);
}

DayKind kind_of_day(const PlanRequest& request, Date day)
{
    if (std::find(request.holidays.begin(), request.holidays.end(), day) != request.holidays.end())
        return DayKind::holiday;
    const std::chrono::weekday weekday{days_of(day)};
    if (weekday == std::chrono::Sunday || (weekday == std::chrono::Saturday && !request.six_days))
        return DayKind::weekend;
    return DayKind::school;
}

// The choices of every cycle day, read before any day is made; the cycle days are only read.
std::vector<std::vector<catalogue::ChosenDish>> read_cycle(const fs::path& data_folder,
                                                           const std::vector<Date>& cycle,
                                                           base::SecretBox& secrets,
                                                           const std::function<void()>& pump)
{
    std::vector<std::vector<catalogue::ChosenDish>> choices;
    for (const Date day : cycle) {
        const fs::path folder = base::base_folder(data_folder, date_text(day));
        const fs::path file = folder / base::kBaseFileName;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(file, ec)))
            throw Error("Меню дня цикла " + date_text(day) +
                        " хранится в файлах предыдущей версии: сначала откройте этот день в программе "
                        "или выполните menu-tool convert " +
                        path_text(folder));
        try {
            const auto book = base::load_base_container(base::base_file_target(file), secrets, nullptr, pump);
            choices.push_back(catalogue::chosen_dishes(*book));
        } catch (const std::exception& error) {
            throw Error("Не удалось прочитать меню дня цикла " + date_text(day) + ": " + error_text(error));
        }
    }
    return choices;
}

// The general base as saved, read once for the whole period when a day is first made from it; a
// base that cannot be read fails every day made from it, with the same reason.
class GeneralBase
{
  public:
    GeneralBase(const fs::path& data_folder, base::SecretBox& secrets, const std::function<void()>& pump)
        : data_folder_(data_folder), secrets_(secrets), pump_(pump)
    {
    }
    const MenuDocument& document()
    {
        if (!read_) {
            read_ = true;
            try {
                const fs::path folder = base::base_folder(data_folder_);
                if (!fs::exists(folder / base::kBaseFileName))
                    throw Error("нет общей базы " + path_text(folder / base::kBaseFileName));
                document_.load(folder, secrets_, pump_);
            } catch (const std::exception& error) {
                problem_ = error_text(error);
            }
        }
        if (!problem_.empty()) throw Error(problem_);
        return document_;
    }

  private:
    const fs::path& data_folder_;
    base::SecretBox& secrets_;
    const std::function<void()>& pump_;
    MenuDocument document_;
    bool read_ = false;
    std::string problem_;
};

// A school day made by the plan, kept so that a later day of the same cycle day can reuse it.
struct MadeDay
{
    fs::path file;          // its base file, as written
    base::FileStamp stamp;  // the file as it stood after the plan wrote it
    std::vector<catalogue::ChosenDish> missing;
};

// The days of a period that follow one cycle day get the same base, byte for byte: the general
// base with that cycle day's choices and every kind's figures. The first such day is made in
// memory and saved; each later one copies its file, as long as nobody has changed it since.
class PlannedBases
{
  public:
    PlannedBases(const fs::path& data_folder, GeneralBase& general, base::SecretBox& secrets,
                 const std::function<void()>& pump)
        : data_folder_(data_folder), general_(general), secrets_(secrets), pump_(pump)
    {
    }

    // The day's base following cycle day `index` (of date `cycle_date`) with `choices`, and that
    // day's eaters; the dishes that could not be carried over.
    std::vector<catalogue::ChosenDish> make(Date day, std::size_t index, Date cycle_date,
                                            const std::vector<catalogue::ChosenDish>& choices)
    {
        const fs::path folder = base::base_folder(data_folder_, date_text(day));
        base::check_base_file_place(folder / base::kBaseFileName,
                                    "Меню на " + date_text(day) + " нельзя создать");
        if (const auto made = made_.find(index); made != made_.end()) {
            if (std::optional<std::string> bytes = unchanged_bytes(made->second)) {
                make_day_folder(folder);
                base::write_file_atomically(base::base_file_target(folder / base::kBaseFileName), *bytes);
                carry_day_eaters(data_folder_, cycle_date, day);
                return made->second.missing;
            }
        }
        MenuDocument document;
        document.copy_from(general_.document());
        MadeDay made{{}, {}, catalogue::apply_choices(document.book(), choices)};
        for (const std::string& kind : base::kind_names(document.settings_sheet()))
            if (base::find_kind_block(document.book(), kind) >= 0)
                catalogue::kind_figures(document.book(), kind, pump_);
        make_day_folder(folder);
        made.file = base::base_file_target(folder / base::kBaseFileName);
        document.save(made.file, secrets_, pump_);
        made.stamp = base::file_stamp(made.file);
        carry_day_eaters(data_folder_, cycle_date, day);
        made_.insert_or_assign(index, made);
        return made.missing;
    }

  private:
    // The bytes of a day made earlier, when its file is still as the plan wrote it.
    static std::optional<std::string> unchanged_bytes(const MadeDay& made)
    {
        if (base::file_stamp(made.file) != made.stamp) return std::nullopt;
        std::string bytes;
        try {
            bytes = spreadsheet::read_file_bytes(made.file);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (base::file_stamp(made.file) != made.stamp) return std::nullopt;
        return bytes;
    }

    const fs::path& data_folder_;
    GeneralBase& general_;
    base::SecretBox& secrets_;
    const std::function<void()>& pump_;
    std::map<std::size_t, MadeDay> made_;
};

}  // namespace

std::vector<Date> cycle_days(const fs::path& data_folder, Date first, Date last)
{
    std::vector<Date> days;
    if (days_of(first) > days_of(last) || days_from_to(first, last) > kMaxPlanDays) return days;
    for (Date day = first; days_of(day) <= days_of(last); day = add_days(day, 1))
        if (has_base(data_folder, day)) days.push_back(day);
    return days;
}

void check_plan_request(const PlanRequest& request, int cycle_length)
{
    if (days_of(request.from) > days_of(request.to))
        throw Error("Первый день периода " + date_text(request.from) + " позже последнего " +
                    date_text(request.to));
    if (days_from_to(request.from, request.to) > kMaxPlanDays)
        throw Error("Слишком длинный период: с " + date_text(request.from) + " по " + date_text(request.to) +
                    " — за один раз не больше " + std::to_string(kMaxPlanDays) + " дней");
    if (days_of(request.cycle_first) > days_of(request.cycle_last))
        throw Error("Первый день цикла " + date_text(request.cycle_first) + " позже последнего " +
                    date_text(request.cycle_last));
    if (days_from_to(request.cycle_first, request.cycle_last) > kMaxPlanDays)
        throw Error("Слишком длинный цикл: с " + date_text(request.cycle_first) + " по " +
                    date_text(request.cycle_last) + " — не больше " + std::to_string(kMaxPlanDays) + " дней");
    if (cycle_length == 0)
        throw Error(
            "С " + date_text(request.cycle_first) + " по " + date_text(request.cycle_last) +
            " нет ни одного дня с меню: циклу не из чего состоять. Сначала составьте меню дней цикла.");
    if (request.start < 1 || request.start > cycle_length)
        throw Error("Начальный день цикла " + std::to_string(request.start) +
                    " вне цикла: в нём дни с 1 по " + std::to_string(cycle_length));
}

std::vector<Date> existing_school_days(const fs::path& data_folder, const PlanRequest& request)
{
    std::vector<Date> days;
    if (days_of(request.from) > days_of(request.to) || days_from_to(request.from, request.to) > kMaxPlanDays)
        return days;
    for (Date day = request.from; days_of(day) <= days_of(request.to); day = add_days(day, 1))
        if (kind_of_day(request, day) == DayKind::school && !in_cycle_range(request, day) &&
            has_base(data_folder, day))
            days.push_back(day);
    return days;
}

PlanResult fill_period(const fs::path& data_folder, const PlanRequest& request, const fs::path& key_file,
                       const std::function<void()>& pump, const std::function<void(const PlannedDay&)>& told)
{
    const std::vector<Date> cycle = cycle_days(data_folder, request.cycle_first, request.cycle_last);
    check_plan_request(request, static_cast<int>(cycle.size()));
    base::SecretBox secrets(key_file.empty() ? base::default_key_file(base::process_environment())
                                             : key_file);
    const auto choices = read_cycle(data_folder, cycle, secrets, pump);

    PlanResult result;
    GeneralBase general(data_folder, secrets, pump);
    PlannedBases bases(data_folder, general, secrets, pump);
    int next = request.start - 1;
    for (Date date = request.from; days_of(date) <= days_of(request.to); date = add_days(date, 1)) {
        PlannedDay day;
        day.day = date;
        const DayKind kind = kind_of_day(request, date);
        if (kind != DayKind::school) {
            day.outcome =
                kind == DayKind::weekend ? PlannedDay::Outcome::weekend : PlannedDay::Outcome::holiday;
        } else if (const auto own = std::find(cycle.begin(), cycle.end(), date); own != cycle.end()) {
            // A cycle day of the period is its own cycle day, kept as it is; the next school day
            // takes the one after it.
            const int index = static_cast<int>(own - cycle.begin());
            next = (index + 1) % static_cast<int>(cycle.size());
            day.cycle_day = index + 1;
            day.cycle_date = date;
            day.outcome = PlannedDay::Outcome::exists;
        } else if (in_cycle_range(request, date)) {
            // A day of the cycle's range without a menu is no cycle day and takes none.
            day.outcome = PlannedDay::Outcome::in_cycle;
            day.cycle_first = request.cycle_first;
            day.cycle_last = request.cycle_last;
        } else {
            // Every school day takes its cycle day in turn, also one that keeps its menu: the cycle
            // follows the school calendar.
            const int index = next;
            next = (next + 1) % static_cast<int>(cycle.size());
            day.cycle_day = index + 1;
            day.cycle_date = cycle[static_cast<std::size_t>(index)];
            if (has_base(data_folder, date) && !request.replace) {
                day.outcome = PlannedDay::Outcome::exists;
            } else {
                try {
                    const auto cycle_index = static_cast<std::size_t>(index);
                    day.missing = bases.make(date, cycle_index, day.cycle_date, choices[cycle_index]);
                    day.outcome = PlannedDay::Outcome::made;
                } catch (const std::exception& error) {
                    day.outcome = PlannedDay::Outcome::failed;
                    day.problem = error_text(error);
                    day.missing.clear();
                    result.every_day_made = false;
                }
            }
        }
        result.days.push_back(day);
        if (told) told(result.days.back());
    }
    return result;
}

std::string planned_day_line(const PlannedDay& day)
{
    const std::string date = date_text(day.day);
    const std::string cycle_day =
        "день цикла " + std::to_string(day.cycle_day) + " (" + date_text(day.cycle_date) + ")";
    switch (day.outcome) {
        case PlannedDay::Outcome::made:
            return date + " ← " + cycle_day;
        case PlannedDay::Outcome::weekend:
            return date + ": пропущен, выходной";
        case PlannedDay::Outcome::holiday:
            return date + ": пропущен, праздничный день";
        case PlannedDay::Outcome::in_cycle:
            return date + ": пропущен, внутри цикла (с " + date_text(day.cycle_first) + " по " +
                   date_text(day.cycle_last) + "), меню дня нет";
        case PlannedDay::Outcome::exists:
            return date + ": пропущен, меню уже есть (" + cycle_day + " не перенесён)";
        case PlannedDay::Outcome::failed:
            return date + ": не создан (" + cycle_day + "): " + day.problem;
    }
    return date;
}

std::string plan_summary(const PlanResult& result)
{
    const auto count = [&](PlannedDay::Outcome outcome) {
        return std::to_string(std::count_if(result.days.begin(), result.days.end(),
                                            [&](const PlannedDay& day) { return day.outcome == outcome; }));
    };
    return "Создано дней: " + count(PlannedDay::Outcome::made) +
           ", оставлено как есть: " + count(PlannedDay::Outcome::exists) +
           ", не создано: " + count(PlannedDay::Outcome::failed);
}

std::vector<std::string> missing_dish_lines(const PlanResult& result)
{
    std::vector<std::string> lines;
    for (const PlannedDay& day : result.days)
        for (const catalogue::ChosenDish& dish : day.missing)
            lines.push_back(date_text(day.day) + " (день цикла " + std::to_string(day.cycle_day) + "): «" +
                            dish.dish + "» — вид меню «" + dish.kind + "», раздел «" + dish.section +
                            "»: такого блюда нет в общей базе");
    if (!lines.empty()) lines.insert(lines.begin(), "Не перенесены блюда:");
    return lines;
}

PlanRequest PlanCommands::proposed_request() const
{
    using namespace std::chrono;
    PlanRequest request;
    request.from = work_.day();
    request.to = Date{year_month_day_last{request.from.year(), month_day_last{request.from.month()}}};
    // The cycle of the two school weeks before the period.
    request.cycle_last = add_days(request.from, -1);
    request.cycle_first = add_days(request.from, -14);
    return request;
}

int PlanCommands::cycle_length(Date first, Date last) const
{
    return static_cast<int>(cycle_days(work_.data_folder(), first, last).size());
}

std::optional<PlanResult> PlanCommands::fill(const PlanRequest& request)
{
    check_plan_request(
        request,
        static_cast<int>(cycle_days(work_.data_folder(), request.cycle_first, request.cycle_last).size()));
    // The days are copies of the general base as saved.
    if (!work_.settle_before_making_days("перед заполнением периода по циклу")) return std::nullopt;
    if (request.replace) {
        const std::vector<Date> existing = existing_school_days(work_.data_folder(), request);
        if (!existing.empty()) {
            std::string days;
            for (const Date day : existing) days += (days.empty() ? "" : ", ") + date_text(day);
            if (!work_.link().ui().confirm("Меню на эти дни уже есть и будет создано заново по циклу: " +
                                           days + ".\r\nДни цикла не заменяются. Продолжить?"))
                return std::nullopt;
        }
    }
    BusyScope busy(work_.link());
    const int days = static_cast<int>((days_of(request.to) - days_of(request.from)).count()) + 1;
    int done = 0;
    return fill_period(work_.data_folder(), request, work_.secrets().key_file(), work_.link().pumper(),
                       [this, days, &done](const PlannedDay& day) {
                           work_.link().ui().progress("День " + std::to_string(++done) + " из " +
                                                      std::to_string(days) + ": " + date_text(day.day));
                       });
}

}  // namespace menu::app
