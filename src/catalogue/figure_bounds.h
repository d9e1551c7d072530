// The figures a canteen types, and the largest each may be. A larger one is a slip of the
// keyboard (1e308 for 130, a price pasted into the portions), and its products with the other
// figures would leave the range of a double, so totals came out as "INF" or as a 309-digit sum.
// Such a figure is refused where it is typed; in a stored base it is reported by name, and the
// calculation counts it as 0 meanwhile, as it counts a text that is no number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/workbook.h"

namespace menu::catalogue {

enum class Figure
{
    price,     // руб. for one unit of a product
    markup,    // per cent
    norm,      // units of the product in one portion
    portions,  // of a dish
    calories,  // of one portion, kcal
    proteins,  // of one portion, g
    fats,
    carbohydrates,
};

// Far above any canteen's figure, far below what the sums of 1000 products over 200 dishes in
// 400 sections could take to leave the range of a double. Either sign.
inline constexpr double kLargestPrice = 1'000'000;
inline constexpr double kLargestMarkup = 10'000;
inline constexpr double kLargestNorm = 1'000;
inline constexpr double kLargestPortions = 100'000;
// A portion's energy and nutrients: far above a day's need, as a slip of the keyboard is.
inline constexpr double kLargestCalories = 100'000;
inline constexpr double kLargestNutrient = 10'000;

double largest(Figure figure);

// A bound as the canteen reads figures: 1000000 → «1 000 000».
std::string bound_text(double value);

// True when the text is a number beyond the figure's bound, a number too large for a double
// included. A text that is no number is not beyond: it reads as 0.
bool beyond_bound(Figure figure, std::string_view text);

// The value the calculation takes: read_number's, and 0 beyond the bound.
double read_figure(Figure figure, std::string_view text);

// Why `text` cannot stand as the figure: "Цена «1e308» больше допустимой: не больше 1 000 000.";
// empty when it can.
std::string figure_refusal(Figure figure, std::string_view text);

// Why `text`, typed or pasted by hand, cannot stand as the figure, naming it and the text: not a
// number as the program reads it («дорого», «1 000»), below zero (a mark-up alone may be), or
// beyond its bound. Empty when it can; an empty text can (no figure).
std::string typed_figure_refusal(Figure figure, std::string_view text);
// What the person is told of the value a refused entry goes back to, as shown.
std::string kept_value_text(std::string_view old);

// What is wrong with a stored figure that a check adds up (a dish's calories, proteins, fats or
// carbohydrates): "«н/д» не число", "«-150» меньше нуля", "«1e308» больше 100 000"; empty for a number from
// zero to its bound. Such a figure is named and left out of the sums, never counted.
std::string stored_figure_problem(Figure figure, std::string_view text);

// Every figure of a stored base beyond its bound, one line each naming the product or the dish,
// its kind or section, and the text: the prices and mark-ups of every kind, the portions and
// norms of every dish, and the calories, proteins, fats and carbohydrates of every dish, which may
// not be below zero either.
std::vector<std::string> figures_beyond_bounds(const spreadsheet::Workbook& book);

// What the user is told about them when the base `file_name` is loaded: the first ten, how many
// more, that they count as 0 until mended, and where to mend them. Empty when there are none.
std::string figures_beyond_bounds_report(const spreadsheet::Workbook& book, std::string_view file_name);

}  // namespace menu::catalogue
