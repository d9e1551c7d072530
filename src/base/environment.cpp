/*
 * Wraps getenv in a callable and lets callers treat an empty variable as unset.
 */
#include "base/environment.h"

#include <cstdlib>

namespace menu::base {

EnvironmentLookup process_environment()
{
    return [](const std::string& name) -> std::optional<std::string> {
        // Copied at once, since a later change to the environment may invalidate getenv's pointer.
        if (const char* value = std::getenv(name.c_str())) return std::string(value);
        return std::nullopt;
    };
}

std::optional<std::string> non_empty(const EnvironmentLookup& environment, const std::string& name)
{
    auto value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace menu::base
