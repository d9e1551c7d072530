// Fitting a norm to a whole quantity ("Целое кол-во продуктов"): lowers the norm of one product of
// the dish in the editor just enough that the quantity for all the dish's portions becomes the
// whole part of the present one. The search tries the norms base, base + step, base + 2 step, …
// (added up in double precision) with the steps 0,00001 down to 0,00000001, each pass starting
// again from the integer part of the norm; the first norm whose quantity, cut to three decimals,
// reads as the whole number wins. The answer is found without trying every norm in turn, and is
// exactly the norm that trying them in turn would give.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace menu::catalogue {

// The norm n that the step-by-step search finds for P portions and the norm q, or nothing: the
// first norm whose quantity P × n, cut to three decimals, reads as whole_quantity_target(P, q).
// The search never raises the norm above q, and a pass whose step is lost in the norm ends as
// one that has passed it.
std::optional<double> find_whole_norm(double P, double q);

// Adds `step` to n again and again, each sum rounded to double precision as n := n + step does, as
// long as the next sum stays below `limit` and changes n; returns the last sum reached (n itself
// when the first one does not qualify). It takes time in the number of binades crossed, not
// in the number of additions.
double add_steps_below(double n, double step, double limit);

// The whole quantity that P portions of the norm q are fitted to: the integer part of P × q in
// decimal followed by ",000". Empty when P × q is not a finite number.
std::string whole_quantity_target(double P, double q);

// What fit_norm_to_whole_quantity does with one row of the dish-composition grid.
struct FittingOutcome
{
    // The message shown instead of a change; empty when the norm was fitted.
    std::string message;
    // When fitted: the new texts of the grid's columns 2 (norm) and 3 (quantity for the portions).
    std::string norm;
    std::string quantity;
    // True when the search ran (the command enters the busy state for it).
    bool searched = false;

    bool fitted() const { return message.empty(); }
};

// The messages of the command.
inline constexpr std::string_view kNoPortionsMessage = "Не указано количество порций";
inline constexpr std::string_view kNoNormMessage = "Не указан примерная граммовка";
inline constexpr std::string_view kZeroWholeMessage =
    "Вы хотите получить НОЛЬ целых?\r\nЯ не буду это делать";
inline constexpr std::string_view kAlreadyWholeMessage = "Количество продуктов и так целое число";
inline constexpr std::string_view kNotFoundMessage = "Не удалось подобрать";

// The message that refuses the fitting before any search (no portions, no norm, a whole part of 0,
// a quantity that is whole already), or an empty text when the search is to run.
std::string fitting_refusal(std::string_view portions, std::string_view norm, std::string_view quantity);

// Fits the norm of one row: `portions` is the text of the number-of-portions field, `norm` and
// `quantity` the row's columns 2 and 3. The caller writes the new texts into the row and
// recomputes the price of one portion, or shows the message.
FittingOutcome fit_norm_to_whole(std::string_view portions, std::string_view norm, std::string_view quantity);

}  // namespace menu::catalogue
