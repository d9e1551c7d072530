// Environment variables seen through a function, so that what depends on them can be tested
// with a table of its own instead of the process environment.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace menu::base {

// The value of a variable, or nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

EnvironmentLookup process_environment();

// The value when the variable is set and not empty.
std::optional<std::string> non_empty(const EnvironmentLookup& environment, const std::string& name);

}  // namespace menu::base
