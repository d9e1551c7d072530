// Synthetic bases of any size, for the benchmarks: kinds, sections, products, dishes per menu
// sheet, norms per dish and the share of chosen dishes are parameters; the texts look like the
// ones a canteen keeps (names, prices, norms with a decimal comma).
#pragma once

#include <cstdint>
#include <memory>

#include "spreadsheet/workbook.h"

namespace menu::bench {

struct SyntheticBaseParams
{
    int kinds = 20;
    int sections = 20;
    int products = 1000;
    int dishes = 200;           // per menu sheet
    int norms = 12;             // products per dish
    double chosen_share = 0.3;  // share of chosen dishes
    std::uint32_t seed = 1;
};

// The largest base the tables allow.
inline SyntheticBaseParams largest_base()
{
    return {};
}

std::unique_ptr<spreadsheet::Workbook> make_synthetic_base(const SyntheticBaseParams& params);

}  // namespace menu::bench
