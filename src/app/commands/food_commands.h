// The daily menu for the school's website. Monitoring services read the site's folder /food and
// expect one spreadsheet per school day, named by its date: YYYY-MM-DD-sm.xlsx, laid out as our
// daily-menu file. These commands write that file straight from the day's base, so nobody has to
// copy and rename <date>_<kind>.xlsx by hand.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/calendar.h"
#include "app/document/menu_document.h"
#include "app/ports.h"

namespace menu::app {

class Workplace;

// The file the site's folder holds for a day: "2026-09-01-sm.xlsx".
std::string food_file_name(Date day);
// True for a name of that form.
bool is_food_file_name(std::string_view name);

// The folder last chosen for the site and the kind written there, kept between runs in a small
// text file of the data folder (not in a base: every day is a base of its own).
inline constexpr std::string_view kFoodChoiceFileName = "food.txt";

struct FoodChoice
{
    std::filesystem::path folder;
    std::string kind;
    std::string branch;  // «Отд./корп» of the file, set in the settings; may be empty
};

// Empty when nothing was remembered yet or the file cannot be read.
FoodChoice read_food_choice(const std::filesystem::path& data_folder);
// Replaces the file as a whole. A folder or kind with a line break cannot be kept in it and is
// left out. Throws menu::Error when the file cannot be written.
void write_food_choice(const std::filesystem::path& data_folder, const FoodChoice& choice);

// The day's daily-menu workbook of `kind`, its figures made from the stored choices as «Создать
// печатную форму» makes them, written as folder/YYYY-MM-DD-sm.xlsx: beside its name first, then
// renamed into place, so the folder never holds half a file. The folder must exist. Nothing of the
// base is saved. Returns the file. Throws menu::Error.
std::filesystem::path write_site_file(MenuDocument& document, const std::filesystem::path& data_folder,
                                      Date day, std::string_view kind, const std::filesystem::path& folder,
                                      const std::function<void()>& pump = {});

class FoodCommands
{
  public:
    explicit FoodCommands(Workplace& work) : work_(work) {}
    FoodCommands(const FoodCommands&) = delete;
    FoodCommands& operator=(const FoodCommands&) = delete;

    // «Сохранить для сайта (food)…»: asks for the site's folder (starting at the one last chosen),
    // writes the edited day's file for the chosen kind there, remembers the folder and the kind
    // and says which file was written. Another kind than the one last written into the same
    // folder is asked about first, as it replaces that kind's file of the day. Offered only
    // while a day is edited.
    void save_for_site();

    // Recomputes the chosen kind as «Создать печатную форму» does and writes the day's
    // daily-menu workbook as folder/YYYY-MM-DD-sm.xlsx: beside its name first, then renamed into
    // place, so the folder never holds half a file. The folder must exist. Nothing of the base
    // is saved. Returns the file. Throws menu::Error.
    std::filesystem::path write_site_file(const std::filesystem::path& folder);

  private:
    Workplace& work_;
};

// menu-tool food: the days FROM to TO of one kind.

// The longest range written in one run: a year. More is a typing error rather than a plan, and
// would only fill the site's folder with files nobody reads.
inline constexpr int kMaxFoodDays = 366;

struct FoodRange
{
    Date from;
    Date to;
    std::string kind;
    std::filesystem::path folder;  // made when missing
};

struct FoodDay
{
    enum class Outcome
    {
        written,
        skipped,  // no base for that day
        failed,
    };
    Date day;
    Outcome outcome = Outcome::skipped;
    std::filesystem::path file;  // written
    std::string reason;          // failed
    // written: what of the day's menu is outside the nutrition norms, one line each; the file is
    // written all the same.
    std::vector<std::string> nutrition;
};

// Checks the range and makes its folder; throws menu::Error saying what is wrong (FROM after TO,
// more than kMaxFoodDays days, no kind, a folder that cannot be made or is not a folder) before
// any day is read.
void check_food_range(const FoodRange& range);

// Writes the file of every day of the range that has a base, each read into a document of its own
// as the day's documents would be made from it; a day that fails does not stop the others. The
// bases and the rest of the data folder are only read, so the window may stay open. `ui` hears
// what the loads say; `told` is called after each day. Throws only what check_food_range throws.
std::vector<FoodDay> write_food_files(const std::filesystem::path& data_folder, const FoodRange& range,
                                      Ui& ui, const std::filesystem::path& key_file = {},
                                      const std::function<void(const FoodDay&)>& told = {});

}  // namespace menu::app
