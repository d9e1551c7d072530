#include "catalogue/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "common/error.h"

namespace menu::catalogue {
namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trim_blanks(std::string_view s)
{
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// The pieces of a number text, pointing into it. A text is a number when it is blanks, an optional
// sign, digits with at most one separator ("," or "."; at least one digit in all), an optional
// exponent ("E" or "e", optional sign, at least one digit), blanks.
struct NumberParts
{
    bool negative = false;
    std::string_view int_digits;
    std::string_view frac_digits;
    std::string_view exponent;  // with its sign, without the "E"; empty when there is none
};

std::optional<NumberParts> split_number(std::string_view s)
{
    s = trim_blanks(s);
    NumberParts parts;
    std::size_t i = 0;
    const auto take_digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && is_digit(s[i])) ++i;
        return s.substr(start, i - start);
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        parts.negative = s[i] == '-';
        ++i;
    }
    parts.int_digits = take_digits();
    if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
        ++i;
        parts.frac_digits = take_digits();
    }
    if (parts.int_digits.empty() && parts.frac_digits.empty()) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        const std::size_t start = ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (take_digits().empty()) return std::nullopt;
        parts.exponent = s.substr(start, i - start);
    }
    if (i != s.size()) return std::nullopt;
    return parts;
}

// The powers of ten a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The double nearest to the number, or nothing when it lies beyond the range of a double (too
// large, or so small that it would read as zero).
std::optional<double> to_double(const NumberParts& parts)
{
    // Most texts are a few digits without an exponent ("0,05", "1250"): up to fifteen digits are
    // an exact integer in a double, and so is ten to a power up to 22, so one division, rounded
    // as every operation is, gives the nearest double, the one from_chars gives.
    constexpr std::size_t kExactDigits = 15;
    if (parts.exponent.empty() && parts.int_digits.size() + parts.frac_digits.size() <= kExactDigits) {
        std::uint64_t digits = 0;
        for (const char d : parts.int_digits) digits = digits * 10 + static_cast<std::uint64_t>(d - '0');
        for (const char d : parts.frac_digits) digits = digits * 10 + static_cast<std::uint64_t>(d - '0');
        const double value = static_cast<double>(digits) / kExactPowersOfTen[parts.frac_digits.size()];
        return parts.negative ? -value : value;
    }
    // from_chars wants a point and no plus sign, so the text is rebuilt; ordinary lengths fit on
    // the stack.
    const std::size_t length =
        3 + parts.int_digits.size() + parts.frac_digits.size() + 1 + parts.exponent.size();
    std::array<char, 128> small;
    std::string large;
    char* const first = length <= small.size() ? small.data() : (large.resize(length), large.data());
    char* out = first;
    if (parts.negative) *out++ = '-';
    if (parts.int_digits.empty()) *out++ = '0';
    out = std::copy(parts.int_digits.begin(), parts.int_digits.end(), out);
    if (!parts.frac_digits.empty()) {
        *out++ = '.';
        out = std::copy(parts.frac_digits.begin(), parts.frac_digits.end(), out);
    }
    if (!parts.exponent.empty()) {
        *out++ = 'e';
        out = std::copy(parts.exponent.begin(), parts.exponent.end(), out);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, out, value);
    if (error != std::errc{} || end != out) return std::nullopt;
    return value;
}

// A value as significant decimal digits: value = ±0.d1d2…dn × 10^point. No digits means zero.
struct Decimal
{
    bool negative = false;
    std::array<char, 24> digits{};
    int count = 0;
    int point = 0;

    void strip_trailing_zeros()
    {
        while (count > 0 && digits[count - 1] == '0') --count;
        if (count == 0) point = 0;
    }

    // Keeps the first `keep` digits, adding one unit at the last of them when `up`.
    void cut(int keep, bool up)
    {
        if (keep >= count) return;
        if (keep < 0 || (keep == 0 && !up)) {
            count = 0;
            point = 0;
            return;
        }
        count = keep;
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits[0] = '1';
                count = std::max(count, 1);
                ++point;
            }
        }
        strip_trailing_zeros();
    }
};

// Reads what std::to_chars writes in scientific form ("d.ddde±xx") into `decimal`.
void read_scientific(const char* first, const char* last, Decimal& decimal)
{
    const char* p = first;
    decimal.count = 0;
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.' && decimal.count < static_cast<int>(decimal.digits.size()))
            decimal.digits[decimal.count++] = *p;
    int exponent = 0;
    bool negative = false;
    if (p != last) ++p;  // the 'e'
    if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
    for (; p != last; ++p) exponent = exponent * 10 + (*p - '0');
    decimal.point = (negative ? -exponent : exponent) + 1;
}

// The shortest decimal that reads back as the same double (finite values only).
Decimal shortest_decimal(double value)
{
    Decimal decimal;
    decimal.negative = std::signbit(value);
    if (value == 0) return decimal;
    std::array<char, 40> text;
    const auto result = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                      std::chars_format::scientific);
    read_scientific(text.data(), result.ptr, decimal);
    decimal.strip_trailing_zeros();
    return decimal;
}

// The decimal of at most fifteen significant digits that reads back as `magnitude` (positive),
// when there is one, found by scaling; nothing when there is none or the value lies outside
// [1e-7, 1e15), where the scaling is no longer exact. Such a decimal is the value rounded to
// fifteen digits: whatever reads back as a double lies within half a unit in its last binary
// place, less than 1,2e-16 of it, while half a unit of the fifteenth decimal place is at least
// 5e-16 of it; so no tie and no other neighbour is possible.
std::optional<Decimal> short_decimal(double magnitude)
{
    constexpr double kFifteenDigits = 1e15;
    if (!(magnitude >= 1e-7 && magnitude < kFifteenDigits)) return std::nullopt;
    // Scaled by 10^scale the value has fifteen integer digits: 10^14 ≤ scaled < 10^15.
    // log10(2) is just above 0,30103: the binary exponent gives the decimal one or one less.
    constexpr double kLog10Of2 = 0.30103;
    const int last_scale = static_cast<int>(kExactPowersOfTen.size()) - 1;
    int scale =
        std::clamp(14 - static_cast<int>(std::floor(std::ilogb(magnitude) * kLog10Of2)), 0, last_scale);
    double scaled = magnitude * kExactPowersOfTen[static_cast<std::size_t>(scale)];
    if (scaled >= kFifteenDigits && scale > 0)
        scaled = magnitude * kExactPowersOfTen[static_cast<std::size_t>(--scale)];
    else if (scaled < kFifteenDigits / 10 && scale < last_scale)
        scaled = magnitude * kExactPowersOfTen[static_cast<std::size_t>(++scale)];
    const double whole = std::nearbyint(scaled);
    if (whole >= kFifteenDigits || whole / kExactPowersOfTen[static_cast<std::size_t>(scale)] != magnitude)
        return std::nullopt;
    Decimal decimal;
    std::array<char, 24> digits;
    const auto end =
        std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<std::uint64_t>(whole)).ptr;
    decimal.count = static_cast<int>(end - digits.data());
    std::copy(digits.data(), end, decimal.digits.begin());
    decimal.point = decimal.count - scale;
    decimal.strip_trailing_zeros();
    return decimal;
}

// The value rounded half away from zero to 15 significant digits of its exact binary value
// (finite, non-zero values only).
Decimal fifteen_digits(double value)
{
    constexpr int kDigits = 15;
    Decimal decimal;
    decimal.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    std::array<char, 40> text;
    if (const std::optional<Decimal> short_one = short_decimal(magnitude)) {
        decimal.digits = short_one->digits;
        decimal.count = short_one->count;
        decimal.point = short_one->point;
        return decimal;
    }
    auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                std::chars_format::scientific, kDigits + 1);
    read_scientific(text.data(), result.ptr, decimal);
    // Seventeen correctly rounded digits decide the cut, except when the two after it read "50":
    // the exact value may then lie on either side of the half, so its full expansion is asked.
    bool up = decimal.digits[kDigits] >= '5';
    if (decimal.digits[kDigits] == '5' && decimal.digits[kDigits + 1] == '0') {
        std::array<char, 800> exact;  // a double has at most 767 significant digits
        result = std::to_chars(exact.data(), exact.data() + exact.size(), magnitude,
                               std::chars_format::scientific, 766);
        up = exact[kDigits + 1] >= '5';  // exact[1] is the point
    }
    decimal.cut(kDigits, up);
    return decimal;
}

// Appends the plain positional form of `decimal` (without sign): integer digits, at least "0",
// then `decimals` fraction digits after a comma (none and no comma when `decimals` is 0).
char* write_positional(const Decimal& decimal, int decimals, char* out)
{
    if (decimal.point <= 0) {
        *out++ = '0';
    } else {
        for (int i = 0; i < decimal.point; ++i) *out++ = i < decimal.count ? decimal.digits[i] : '0';
    }
    if (decimals > 0) {
        *out++ = ',';
        for (int j = 0; j < decimals; ++j) {
            const int i = decimal.point + j;
            *out++ = i >= 0 && i < decimal.count ? decimal.digits[i] : '0';
        }
    }
    return out;
}

std::size_t write_non_finite(double value, char* out)
{
    const std::string_view text = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    std::copy(text.begin(), text.end(), out);
    return text.size();
}

[[noreturn]] void throw_not_a_number(std::string_view s)
{
    throw Error("\"" + std::string(s) + "\" не является числом");
}

// A number text as the digits of its value, with the exponent expanded. Digits point into the text.
struct ExpandedNumber
{
    bool negative = false;
    std::string_view int_digits;
    std::string_view frac_digits;
    std::size_t first = 0;  // first significant digit of int_digits + frac_digits
    std::size_t last = 0;   // one past the last significant digit; first == last for zero
    long point = 0;         // value = ±0.(significant digits) × 10^point

    char digit(std::size_t i) const
    {
        return i < int_digits.size() ? int_digits[i] : frac_digits[i - int_digits.size()];
    }
    // The digit with place value 10^(point - 1 - k), counting k from the first significant one.
    char digit_at(long k) const
    {
        return k >= 0 && static_cast<std::size_t>(k) < last - first ? digit(first + k) : '0';
    }
};

ExpandedNumber expand(std::string_view s)
{
    const auto parts = split_number(s);
    if (!parts) throw_not_a_number(s);
    ExpandedNumber number;
    number.negative = parts->negative;
    number.int_digits = parts->int_digits;
    number.frac_digits = parts->frac_digits;
    const std::size_t total = parts->int_digits.size() + parts->frac_digits.size();
    while (number.first < total && number.digit(number.first) == '0') ++number.first;
    number.last = total;
    while (number.last > number.first && number.digit(number.last - 1) == '0') --number.last;
    if (number.first == number.last) return number;  // zero, whatever its exponent

    // The text must name a double; that also bounds the expansion to a few hundred digits.
    const auto value = to_double(*parts);
    if (!value || *value == 0) throw_not_a_number(s);
    long exponent = 0;
    std::from_chars(parts->exponent.data() + (parts->exponent.starts_with('+') ? 1 : 0),
                    parts->exponent.data() + parts->exponent.size(), exponent);
    number.point = static_cast<long>(parts->int_digits.size()) - static_cast<long>(number.first) + exponent;
    return number;
}

}  // namespace

double read_number(std::string_view s)
{
    const auto parts = split_number(s);
    if (!parts) return 0;
    const auto value = to_double(*parts);
    return value ? *value + 0.0 : 0;  // + 0.0 turns "-0" into 0
}

std::optional<double> parse_number(std::string_view s)
{
    const auto parts = split_number(s);
    if (!parts) return std::nullopt;
    const auto value = to_double(*parts);
    if (!value) return std::nullopt;
    return *value + 0.0;
}

bool is_number_text(std::string_view s)
{
    return split_number(s).has_value();
}

std::optional<long long> leading_power_of_ten(std::string_view s)
{
    const auto parts = split_number(s);
    if (!parts) return std::nullopt;
    long long exponent = 0;
    if (!parts->exponent.empty()) {
        std::string_view digits = parts->exponent;
        const bool negative = digits.front() == '-';
        if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
        // An exponent past any double says all there is to say: it is kept within bounds.
        for (const char d : digits) exponent = std::min<long long>(exponent * 10 + (d - '0'), 1'000'000'000);
        if (negative) exponent = -exponent;
    }
    const std::size_t first_int = parts->int_digits.find_first_not_of('0');
    if (first_int != std::string_view::npos)
        return exponent + static_cast<long long>(parts->int_digits.size() - first_int) - 1;
    const std::size_t first_frac = parts->frac_digits.find_first_not_of('0');
    if (first_frac == std::string_view::npos) return std::nullopt;
    return exponent - static_cast<long long>(first_frac) - 1;
}

std::string normalise_decimal(std::string_view s)
{
    std::string result;
    result.reserve(s.size() + 1);
    if (!s.empty() && (s.front() == ',' || s.front() == '.')) result += '0';
    result += s;
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

std::string cut_decimals(std::string_view s, int decimals)
{
    if (s.empty()) return {};
    const ExpandedNumber number = expand(s);
    const bool zero = number.first == number.last;
    decimals = std::max(decimals, 0);
    // A non-zero value below 1 whose first significant digit lies past the cut keeps that digit.
    if (!zero && number.point <= 0 && -number.point >= decimals)
        decimals = static_cast<int>(-number.point) + 1;

    const bool negative = number.negative && !zero;
    const std::size_t int_length = number.point > 0 ? static_cast<std::size_t>(number.point) : 1;
    std::string result(static_cast<std::size_t>(negative) + int_length + (decimals > 0 ? 1 + decimals : 0),
                       '0');
    auto out = result.begin();
    if (negative) *out++ = '-';
    if (number.point > 0) {
        for (long k = 0; k < number.point; ++k) *out++ = number.digit_at(k);
    } else {
        ++out;
    }
    if (decimals > 0) {
        *out++ = ',';
        for (long j = 0; j < decimals; ++j) *out++ = number.digit_at(number.point + j);
    }
    return result;
}

double round_half_away(double value, int decimals)
{
    if (!std::isfinite(value)) return value;
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    const double m = kExactPowersOfTen[std::clamp(decimals, 0, 15)];
    const double x = magnitude * m * 100;
    double n = 0;
    if (x < 0x1p53) {
        // The value cut to decimals decimals, then the two digits after the cut decide.
        n = std::trunc(std::trunc(x) / 100);
        const double r = std::trunc(x - n * 100);
        if (r >= 50) n += 1;
    } else {
        // Past 2^53 the digits after the cut are no longer held in x; the scaled value still is,
        // or it is whole already.
        const double scaled = magnitude * m;
        if (scaled >= 0x1p52) return value;
        n = std::round(scaled);
    }
    const double result = n / m;
    return negative ? -result : result;
}

GeneralForm::GeneralForm(double value)
{
    char* out = text_.data();
    if (!std::isfinite(value)) {
        size_ = write_non_finite(value, out);
        return;
    }
    if (value == 0) {
        text_[0] = '0';
        size_ = 1;
        return;
    }
    const Decimal decimal = fifteen_digits(value);
    if (decimal.negative) *out++ = '-';
    const int exponent = decimal.point - 1;
    if (exponent < -5 || exponent >= 15) {
        *out++ = decimal.digits[0];
        if (decimal.count > 1) {
            *out++ = ',';
            out = std::copy(decimal.digits.begin() + 1, decimal.digits.begin() + decimal.count, out);
        }
        *out++ = 'E';
        out = std::to_chars(out, text_.data() + text_.size(), exponent).ptr;
    } else {
        out = write_positional(decimal, std::max(decimal.count - decimal.point, 0), out);
    }
    size_ = static_cast<std::size_t>(out - text_.data());
}

std::string general_form(double value)
{
    return GeneralForm(value).str();
}

// Rounds the shortest decimal that reads back as the double, not its exact binary value: 1.005
// shows as 1,01 with two decimals, as typed, and 0,123456789 as 0,12345679 with eight.
std::string format_fixed(double value, int min_decimals, int max_decimals)
{
    std::array<char, 400> text;  // a double has at most 309 integer digits
    if (!std::isfinite(value)) return std::string(text.data(), write_non_finite(value, text.data()));
    max_decimals = std::clamp(max_decimals, 0, 40);
    min_decimals = std::clamp(min_decimals, 0, max_decimals);

    Decimal decimal = shortest_decimal(value);
    const int keep = decimal.point + max_decimals;
    if (keep < decimal.count) decimal.cut(keep, keep >= 0 && decimal.digits[keep] >= '5');
    int decimals = min_decimals;
    if (decimal.count > 0) decimals = std::max(decimals, decimal.count - decimal.point);

    char* out = text.data();
    if (decimal.negative && decimal.count > 0) *out++ = '-';
    out = write_positional(decimal, decimals, out);
    return std::string(text.data(), out);
}

std::string format_money(double value)
{
    return format_fixed(value, 2, 2);
}

std::string format_norm(double value)
{
    return format_fixed(value, 5, 8);
}

namespace {

// Rounds to `decimals` and cuts the text there, as the stored figures always were.
std::string rounded(double value, int decimals)
{
    return cut_decimals(GeneralForm(round_half_away(value, decimals)).view(), decimals);
}

}  // namespace

std::string format_quantity(std::string_view text)
{
    const double value = read_number(text);
    return value == 0 ? std::string() : rounded(value, 3);
}

std::string format_total_quantity(std::string_view text)
{
    return rounded(read_number(text), 3);
}

std::string format_price(std::string_view text)
{
    const double value = read_number(text);
    return value == 0 ? std::string() : cut_decimals(GeneralForm(value).view(), 2);
}

std::string format_sum(std::string_view text)
{
    const double value = read_number(text);
    return value == 0 ? std::string() : rounded(value, 2);
}

std::string format_total_sum(std::string_view text)
{
    return rounded(read_number(text), 2);
}

std::string format_portion_price(std::string_view text)
{
    return format_total_sum(text);
}

std::string format_portion_norm(std::string_view text)
{
    const double value = read_number(text);
    return value == 0 ? std::string() : format_norm(value);
}

}  // namespace menu::catalogue
