#include "catalogue/fitting.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "catalogue/number_text.h"

namespace menu::catalogue {

namespace {

constexpr double kFirstStep = 0.00001;
constexpr double kFinestStep = 0.00000001;

// A general-form text agrees with the value it was made of to 15 significant digits, that is
// within 5e-15 of it; this margin keeps clear of that.
constexpr double kMargin = 1e-13;

bool quantity_reads_as(double P, double n, std::string_view target)
{
    return cut_decimals(GeneralForm(P * n).view(), 3) == target;
}

// The search one norm after another, for the cases where the quantity does not grow with the norm
// (no portions or a negative number of them, a norm not above zero). Each pass then ends after a
// step or two, at the latest when the norm would pass q.
std::optional<double> search_step_by_step(double P, double q, std::string_view target)
{
    const double base = std::trunc(q);
    double step = kFirstStep;
    double n = base;
    for (;;) {
        if (quantity_reads_as(P, n, target)) return n;
        if (step < kFinestStep) return std::nullopt;
        const double next = n + step;
        if (P * next > P * q || next == n || (P <= 0 && next > q)) {
            n = base;
            step = step / 10;
        } else {
            n = next;
        }
    }
}

}  // namespace

// Within one binade [2^e, 2^(e+1)) every double is a multiple of its unit u = 2^(e-52), so n + step
// rounds to n + δ with δ the multiple of u nearest to step, the same for every n of the binade. A
// tie (step an odd multiple of u/2) goes to the even multiple of u, which from an even n on is
// the same δ again. So the sums inside a binade form an arithmetic sequence and are jumped over
// in one go; the few sums near the top of the binade are taken one by one.
double add_steps_below(double n, double step, double limit)
{
    for (;;) {
        if (!(n + step < limit)) return n;
        if (n <= 0) {
            n = n + step;
            continue;
        }
        const int e = std::ilogb(n);
        const double unit = std::ldexp(1.0, e - 52);
        const double top = std::ldexp(1.0, e + 1);
        const double ratio = step / unit;  // exact: a power of two apart
        const double whole = std::floor(ratio);
        const double fraction = ratio - whole;
        double delta = 0;
        if (fraction < 0.5) {
            delta = whole * unit;
        } else if (fraction > 0.5) {
            delta = (whole + 1) * unit;
        } else if (std::fmod(n / unit, 2) == 0) {
            delta = (std::fmod(whole, 2) == 0 ? whole : whole + 1) * unit;
        }
        if (delta == 0) {
            // The step is lost in n, or a tie from an odd n: one sum the plain way.
            const double next = n + step;
            if (next == n) return n;
            n = next;
            continue;
        }
        // Whole jumps that keep every sum, and the sum after it, inside the binade and below the limit.
        const double in_binade = std::floor((top - unit - step - n) / delta) - 1;
        const double below_limit = std::floor((limit - n) / delta) - 1;
        const double jumps = std::min(in_binade, below_limit);
        if (jumps >= 1) {
            n = n + jumps * delta;  // exact: a multiple of the unit inside the binade
        } else {
            n = n + step;
        }
    }
}

namespace {

// The search for P > 0 and q > 0: the quantity P × n grows with n, so within a pass nothing can
// happen until it comes near the target. The norms below that are stepped over (add_steps_below);
// near it they are tried one by one as the plain search does. Once the quantity is past the whole
// number plus 0,001 no later norm of the pass reads as it.
std::optional<double> search_growing(double P, double q, std::string_view target)
{
    const double whole = std::trunc(P * q);
    const double base = std::trunc(q);
    if (quantity_reads_as(P, base, target)) return base;
    if (whole < 1) return std::nullopt;  // only a quantity of exactly 0 reads as 0,000: n = 0 = base
    const double low = whole * (1 - kMargin);
    const double high = (whole + 0.001) * (1 + kMargin);
    const double limit = low / P * (1 - kMargin);
    if (P * base > high) return std::nullopt;  // every pass starts past the target

    for (double step = kFirstStep; !(step < kFinestStep); step = step / 10) {
        double n = base;
        for (;;) {
            n = add_steps_below(n, step, limit);
            const double next = n + step;
            if (next == n) break;
            n = next;
            if (P * n > P * q) break;
            const double x = P * n;
            if (x > high) break;
            if (x >= low && quantity_reads_as(P, n, target)) return n;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string whole_quantity_target(double P, double q)
{
    const double product = P * q;
    if (!std::isfinite(product)) return {};
    const double whole = std::trunc(product) + 0.0;  // -0 reads as 0
    std::array<char, 400> text;
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), whole, std::chars_format::fixed, 0).ptr;
    return std::string(text.data(), end) + ",000";
}

std::optional<double> find_whole_norm(double P, double q)
{
    const std::string target = whole_quantity_target(P, q);
    if (target.empty()) return std::nullopt;
    if (P > 0 && q > 0) return search_growing(P, q, target);
    return search_step_by_step(P, q, target);
}

std::string fitting_refusal(std::string_view portions, std::string_view norm, std::string_view quantity)
{
    const double P = read_number(portions);
    if (P == 0) return std::string(kNoPortionsMessage);
    const double q = read_number(norm);
    if (q == 0) return std::string(kNoNormMessage);
    const std::string target = whole_quantity_target(P, q);
    if (target == "0,000") return std::string(kZeroWholeMessage);
    if (target == quantity) return std::string(kAlreadyWholeMessage);
    return {};
}

FittingOutcome fit_norm_to_whole(std::string_view portions, std::string_view norm, std::string_view quantity)
{
    FittingOutcome outcome;
    outcome.message = fitting_refusal(portions, norm, quantity);
    if (!outcome.message.empty()) return outcome;
    outcome.searched = true;
    const double P = read_number(portions);
    const std::string target = whole_quantity_target(P, read_number(norm));
    const std::optional<double> n = find_whole_norm(P, read_number(norm));
    if (target.empty() || !n || cut_decimals(GeneralForm(*n * P).view(), 3) != target) {
        outcome.message = kNotFoundMessage;
        return outcome;
    }
    outcome.norm = format_portion_norm(GeneralForm(*n).view());
    outcome.quantity = target;
    return outcome;
}

}  // namespace menu::catalogue
