// The organisation name is not part of the base: it is kept between runs in a small UTF-8 text
// file of the data folder, shared by the general base and every day.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace menu::app {

inline constexpr std::string_view kOrganisationFileName = "organisation.txt";

// Empty when the file does not exist.
std::string read_organisation(const std::filesystem::path& data_folder);
// Throws menu::Error when the file cannot be written.
void write_organisation(const std::filesystem::path& data_folder, std::string_view name);

}  // namespace menu::app
