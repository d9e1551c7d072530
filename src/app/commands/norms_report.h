// The nutrition check of a range of days, as `menu-tool norms` prints it: each day with a base is
// loaded into memory of its own, its kind's figures made from the stored choices and checked, and
// let go; nothing is written, so it runs while the editor has the data folder open.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/calendar.h"
#include "app/nutrition_settings.h"
#include "base/secret_box.h"
#include "documents/nutrition_check.h"

namespace menu::app {

// A year at most, as for the other ranges of days.
inline constexpr int kMaxNormsDays = 366;

struct NormsDay
{
    enum class Outcome
    {
        checked,
        no_base,
        no_kind,     // the day's base has no such kind
        unreadable,  // `problem` says why
    };
    Date day;
    Outcome outcome = Outcome::no_base;
    documents::NutritionCheck check;
    std::string problem;
};

// Throws menu::Error for a range backwards or longer than a year.
void check_norms_range(Date from, Date to);

// Checks `kind` on every day from `from` to `to`; `told` hears of each day when it is done.
std::vector<NormsDay> check_days(const std::filesystem::path& data_folder, Date from, Date to,
                                 const std::string& kind, const NutritionSettings& settings,
                                 base::SecretBox& secrets,
                                 const std::function<void(const NormsDay&)>& told = {});

// True for a day whose figures were held against the norms: its base read, the kind in it with an
// age group and at least one section that is a meal.
bool was_checked(const NormsDay& day);

// Why nothing of the days was checked, as one sentence («С 01.09.2026 по 30.09.2026 нет ни одного
// дня с меню»); empty when at least one day was.
std::string nothing_checked(const std::vector<NormsDay>& days, const std::string& kind);

// One line per figure, tab-separated: date, kind, section, meal, figure, value, low, high, verdict
// (the day's totals under the section «За день» without a meal); numbers with a comma and two
// decimals.
std::vector<std::string> norms_tsv_lines(const NormsDay& day, const std::string& kind);

// The day as a person reads it: a heading, then each meal with its sums and ranges, the dishes
// outside their mass, the dishes not counted, and the day's totals.
std::vector<std::string> norms_table_lines(const NormsDay& day, const std::string& kind);

}  // namespace menu::app
