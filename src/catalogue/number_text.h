// Number texts. Every quantity, price, sum and mark-up of the base lives as text with a decimal
// comma; these functions read such texts, normalise them and write numbers back in the forms that
// are stored and shown. They run in the innermost loops of the calculation, so they work on
// stack buffers and allocate at most the text they return.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace menu::catalogue {

// Reads a number text: optional sign, digits with one "," or "." at most, optional exponent,
// blanks around it ignored. An empty text, or anything that is not such a number (or does not
// fit a double), reads as 0; it never fails.
double read_number(std::string_view s);

// The value of a text that is a number as read_number reads it; nothing for an empty text, a text
// that is no number and one too large for a double.
std::optional<double> parse_number(std::string_view s);

// True when read_number reads the text as the number it is, not as 0 for want of one: blanks,
// a sign, digits with one "," or ".", an exponent. Letters ("дорого"), a second separator or
// blanks inside ("1 000") make a text that is no number. An empty text is none either.
bool is_number_text(std::string_view s);

// The power of ten of the first significant digit of a number text, read as read_number reads
// it but however large or small: 2 for 345,6, -3 for 0,0012, 400 for 1e400 (which read_number,
// beyond a double, reads as 0). Nothing for zero and for a text that is no number.
std::optional<long long> leading_power_of_ten(std::string_view s);

// Puts "0" before a leading "," or "." and turns every "." into ",": ".5" gives "0,5".
std::string normalise_decimal(std::string_view s);

// Cuts a number text to `decimals` decimals without rounding, working on its decimal digits (1,015
// stays 1,015). A non-zero value whose integer part is zero is never cut to all zeros: the cut
// then reaches its first significant digit. An empty text gives an empty text; a text that is
// not a number throws menu::Error.
std::string cut_decimals(std::string_view s, int decimals);

// Rounds half away from zero to `decimals` decimals (0…9), through the two digits that follow
// the cut of the double, so (1.005, 2) gives 1: that double lies below 1.005.
double round_half_away(double value, int decimals);

// The stored and shown forms of the figures. Each takes a number text and gives the form that is
// stored in the base or shown in the window and the documents.
// A quantity of a product or of one portion: three decimals, rounded; zero gives an empty text.
std::string format_quantity(std::string_view text);
// The total quantity of a dish's product: three decimals, rounded; zero shows as "0".
std::string format_total_quantity(std::string_view text);
// A product's price on the requisition: cut to two decimals without rounding; zero gives an empty text.
std::string format_price(std::string_view text);
// A sum of money on the requisition or a product's price in a dish: two decimals, rounded; zero
// gives an empty text.
std::string format_sum(std::string_view text);
// The sum of a dish's product: two decimals, rounded; zero shows as "0".
std::string format_total_sum(std::string_view text);
// The price of one portion: two decimals, rounded; zero shows as "0".
std::string format_portion_price(std::string_view text);
// The norm of a product in one portion in its display format (see format_norm); zero gives an
// empty text.
std::string format_portion_norm(std::string_view text);

// The general form of a value in a fixed buffer, for loops that only pass the text on: at most 15
// significant digits, no trailing zeros, decimal comma, "0" for zero, and the exponent form
// (5E-6, 1,5E20) below 0,00001 and from 16 integer digits on.
class GeneralForm
{
  public:
    explicit GeneralForm(double value);

    std::string_view view() const { return {text_.data(), size_}; }
    std::string str() const { return std::string(view()); }

  private:
    std::array<char, 32> text_{};
    std::size_t size_ = 0;
};

std::string general_form(double value);

// The value with at least one integer digit and between `min_decimals` and `max_decimals`
// decimals, rounded half away from zero at the last one; zeros beyond `min_decimals` dropped.
std::string format_fixed(double value, int min_decimals, int max_decimals);

// The display format "######0.00": sums of money.
std::string format_money(double value);

// The display format "#####0.00000###": norms of one portion.
std::string format_norm(double value);

}  // namespace menu::catalogue
