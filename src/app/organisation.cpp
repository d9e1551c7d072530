/*
 * Keeps the name as text closed by one newline; reading strips the line breaks at the end, so a
 * name that has none there comes back as it was written.
 */
#include "app/organisation.h"

#include <fstream>
#include <iterator>

#include "base/atomic_file.h"

namespace menu::app {

std::string read_organisation(const std::filesystem::path& data_folder)
{
    const std::filesystem::path file = data_folder / kOrganisationFileName;
    std::error_code ec;
    // A check that fails counts as no file.
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    std::string name((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return name;
}

void write_organisation(const std::filesystem::path& data_folder, std::string_view name)
{
    base::write_file_atomically(data_folder / kOrganisationFileName, std::string(name) + "\n");
}

}  // namespace menu::app
