#include "catalogue/fitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "catalogue/number_text.h"
#include "reference_calculation.h"

namespace menu::catalogue {
namespace {

// Column 3 of the grid row as the dish page shows it: P × q rounded to three decimals.
std::string shown_quantity(const std::string& portions, const std::string& norm)
{
    return format_quantity(general_form(read_number(portions) * read_number(norm)));
}

TEST(Fitting, CommandOutcomes)
{
    struct Case
    {
        std::string portions;
        std::string norm;
        std::string message;
        std::string new_norm;
        std::string new_quantity;
    };
    const std::vector<Case> cases = {
        {"150", "0,0125", "", "0,00667", "1,000"},
        // The norm is accumulated step by step: 25 × 0,11999… cuts to 2,999, one step more fits.
        {"25", "0,13", "", "0,12001", "3,000"},
        // The first pass jumps over the target, the second finds it.
        {"1000", "0,0123", "", "0,012001", "12,000"},
        {"1", "1,2", "", "1,00000", "1,000"},
        {"10", "0,1", std::string(kAlreadyWholeMessage), "", ""},
        {"25", "0,03", std::string(kZeroWholeMessage), "", ""},
        {"", "0,5", std::string(kNoPortionsMessage), "", ""},
        {"abc", "0,5", std::string(kNoPortionsMessage), "", ""},
        {"10", "", std::string(kNoNormMessage), "", ""},
        // A fractional number of portions whose product with the integer part of the norm is past
        // the target already: 2,5 × 1 = 2,5 against the whole 2.
        {"2,5", "1,1", std::string(kNotFoundMessage), "", ""},
        // More than 100 000 portions: even the finest step moves the total past the band.
        {"150001", "0,3", std::string(kNotFoundMessage), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portions + " × " + c.norm);
        const FittingOutcome outcome =
            fit_norm_to_whole(c.portions, c.norm, shown_quantity(c.portions, c.norm));
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.norm, c.new_norm);
        EXPECT_EQ(outcome.quantity, c.new_quantity);
        EXPECT_EQ(outcome.fitted(), c.message.empty());
        // The refusals come before any search.
        const bool refused = c.message.size() > 0 && c.message != kNotFoundMessage;
        EXPECT_EQ(fitting_refusal(c.portions, c.norm, shown_quantity(c.portions, c.norm)),
                  refused ? c.message : "");
    }
}

TEST(Fitting, OnlyTheSearchRunsBusy)
{
    EXPECT_FALSE(fit_norm_to_whole("", "1", "").searched);
    EXPECT_FALSE(fit_norm_to_whole("10", "0,1", "1,000").searched);
    EXPECT_TRUE(fit_norm_to_whole("150", "0,0125", "1,875").searched);
    EXPECT_TRUE(fit_norm_to_whole("2,5", "1,1", "2,750").searched);
}

TEST(Fitting, TargetIsTheIntegerPartWithThreeZeros)
{
    EXPECT_EQ(whole_quantity_target(150, 0.0125), "1,000");
    EXPECT_EQ(whole_quantity_target(-3, 0.5), "-1,000");
    EXPECT_EQ(whole_quantity_target(-1, 0.5), "0,000");  // -0 reads as 0
    EXPECT_EQ(whole_quantity_target(1e10, 1e10), "100000000000000000000,000");
    EXPECT_EQ(whole_quantity_target(1e300, 1e300), "");
}

TEST(Fitting, NegativePortionsEndTheSearchInsteadOfRunningForever)
{
    // The quantity falls as the norm grows; the search stops once the norm would pass q.
    EXPECT_EQ(find_whole_norm(-5, -0.5), std::nullopt);
    EXPECT_EQ(find_whole_norm(-1e6, 1.000005), std::nullopt);
    EXPECT_EQ(find_whole_norm(-3, 1.2), 1.0);  // -3 × 1 reads as -3,000, the whole part of -3,6
    EXPECT_EQ(find_whole_norm(-3, 1.5), std::nullopt);
    for (const auto& [P, q] :
         {std::pair{-5.0, -0.5}, {-1e6, 1.000005}, {-3.0, 1.2}, {-3.0, 1.5}, {2.0, -1.5}})
        EXPECT_EQ(find_whole_norm(P, q), bench::reference::find_whole_norm(P, q)) << P << " × " << q;
}

TEST(Fitting, StepsLostInTheNormEndThePass)
{
    // Adding 0,00001 to 1E12 changes nothing: the search ends instead of running forever.
    EXPECT_EQ(find_whole_norm(1.5, 1e12 + 0.9), std::nullopt);
    EXPECT_EQ(bench::reference::find_whole_norm(1.5, 1e12 + 0.9), std::nullopt);
}

TEST(Fitting, AddingStepsJumpsExactlyAsAddingThemOneByOne)
{
    std::mt19937 random(7);
    const std::vector<double> steps = {0.00001, 0.00001 / 10, 0.00001 / 10 / 10, 0.00001 / 10 / 10 / 10,
                                       0.37,    1.0 / 3};
    for (int i = 0; i < 300; ++i) {
        const double step = steps[static_cast<std::size_t>(i) % steps.size()];
        const double start = i % 3 == 0 ? 0.0 : std::uniform_real_distribution<double>(0, 3)(random);
        const double limit = start + step * std::uniform_real_distribution<double>(0, 200000)(random);
        double plain = start;
        while (plain + step < limit && plain + step != plain) plain = plain + step;
        ASSERT_EQ(add_steps_below(start, step, limit), plain) << start << " + " << step << " below " << limit;
    }
}

TEST(Fitting, FindsWhatTheStepByStepSearchFinds)
{
    std::mt19937 random(11);
    for (int i = 0; i < 120; ++i) {
        // Norms little above their integer part keep the step-by-step passes short.
        const double base = std::floor(std::uniform_real_distribution<double>(0, 3)(random));
        const double q = base + std::uniform_real_distribution<double>(0.000001, 0.0004)(random);
        const double P = i % 2 == 0 ? std::floor(std::uniform_real_distribution<double>(1, 30000)(random))
                                    : std::uniform_real_distribution<double>(1, 30000)(random);
        if (std::trunc(P * q) == 0) continue;
        ASSERT_EQ(find_whole_norm(P, q), bench::reference::find_whole_norm(P, q)) << P << " × " << q;
    }
}

}  // namespace
}  // namespace menu::catalogue
