#include "catalogue/fitting.h"

namespace menu::catalogue {

std::optional<double> find_whole_norm(double, double, std::string_view)
{
    return {};
}
std::string whole_quantity_target(double, double)
{
    return {};
}
FittingOutcome fit_norm_to_whole(std::string_view, std::string_view, std::string_view)
{
    return {};
}

}  // namespace menu::catalogue
