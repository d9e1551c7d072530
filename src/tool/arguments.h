// The arguments of a menu-tool command: dates and names in order, and options by their names. A
// command says which options it knows and how many values each takes; anything else, a missing
// value or an option given twice is refused with the command's own form of use.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/calendar.h"

namespace menu::tool {

struct Option
{
    std::string_view name;  // with its dashes: "--kind"
    int values = 1;         // 0 for a switch such as "--replace"
};

class Arguments
{
  public:
    // Throws menu::Error with `form` (the command's «Нужно: …» line) when the arguments do not fit.
    Arguments(const std::vector<std::string>& args, std::span<const Option> known, std::string_view form);

    const std::vector<std::string>& positional() const { return positional_; }
    bool has(std::string_view option) const { return options_.contains(option); }
    // The values of an option that was given (empty for a switch); throws the form when it was not.
    const std::vector<std::string>& values(std::string_view option) const;
    const std::string& value(std::string_view option) const { return values(option).front(); }
    // Throws the form: for a command that finds its arguments wrong after reading them.
    [[noreturn]] void refuse() const;

  private:
    std::string form_;
    std::vector<std::string> positional_;
    std::map<std::string, std::vector<std::string>, std::less<>> options_;
};

// A date as typed on the command line, DD.MM.YYYY; anything else is refused in words.
app::Date date_argument(const std::string& text);

}  // namespace menu::tool
