// The choices of a day: which dishes of which kind and section are chosen, with how many portions.
// A day of the cyclic menu gives its choices to a new day made from the general base; dishes are
// matched by name within the same kind and section.
#pragma once

#include <string>
#include <vector>

#include "spreadsheet/workbook.h"

namespace menu::catalogue {

using spreadsheet::Workbook;

struct ChosenDish
{
    std::string kind;
    std::string section;
    std::string dish;
    std::string portions;  // as stored in the day

    bool operator==(const ChosenDish&) const = default;
};

// Every chosen dish of the base, kind by kind and section by section as the settings list them,
// each section's dishes in the order of their slots.
std::vector<ChosenDish> chosen_dishes(const Workbook& book);

// Makes exactly `choices` the chosen dishes of `book`: in every section of every kind each dish is
// not chosen, then each dish of `choices` found in its kind and section is chosen with its portions.
// Returns the choices whose kind, section or dish the base does not have.
std::vector<ChosenDish> apply_choices(Workbook& book, const std::vector<ChosenDish>& choices);

}  // namespace menu::catalogue
