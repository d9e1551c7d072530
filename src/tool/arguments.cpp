/*
 * Sorts a command's words in one left-to-right pass, made by the constructor, into positional
 * arguments and options with their values; later lookups just read what it stored. An unknown,
 * repeated or short option and a lookup of an absent one all end in refuse(), which throws the
 * command's form. Dates are turned from text separately and carry a message of their own.
 */
#include "tool/arguments.h"

#include <algorithm>

#include "common/error.h"
#include "common/path_text.h"

namespace menu::tool {

Arguments::Arguments(const std::vector<std::string>& args, std::span<const Option> known,
                     std::string_view form)
    : form_(form)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--")) {
            positional_.push_back(arg);
            continue;
        }
        const auto option =
            std::find_if(known.begin(), known.end(), [&](const Option& o) { return o.name == arg; });
        // args.size() - i - 1 words follow the option: with "--kind" last that is 0 < 1, a
        // refusal, so the range copied below stays inside args.
        if (option == known.end() || options_.contains(arg) ||
            args.size() - i - 1 < static_cast<std::size_t>(option->values))
            refuse();
        std::vector<std::string> values(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                        args.begin() + static_cast<std::ptrdiff_t>(i) + 1 + option->values);
        i += static_cast<std::size_t>(option->values);
        options_.emplace(arg, std::move(values));
    }
}

const std::vector<std::string>& Arguments::values(std::string_view option) const
{
    const auto found = options_.find(option);
    if (found == options_.end()) refuse();
    return found->second;
}

void Arguments::refuse() const
{
    throw Error(form_);
}

app::Date date_argument(const std::string& text)
{
    const auto day = app::parse_date_text(text);
    if (!day) throw Error("Неверная дата: " + text + " (нужно ДД.ММ.ГГГГ, год от 2000 до 2099)");
    return *day;
}

}  // namespace menu::tool
