// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace menu::base::test_support {

class TempFolder
{
  public:
    TempFolder()
    {
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and path_ can be set
        // only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "menu-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder()
    {
        // A test may have taken away the owner's access, which would stop remove_all. Both calls
        // report into an error_code, as an exception leaving a destructor ends the program.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Names of everything in the folder, hidden files included.
    std::vector<std::string> names() const { return names_in(path_); }

    // Lists one level only, in no fixed order, and throws if the folder does not exist.
    static std::vector<std::string> names_in(const std::filesystem::path& folder)
    {
        std::vector<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            result.push_back(entry.path().filename().string());
        return result;
    }

  private:
    std::filesystem::path path_;
};

inline std::string read_file(const std::filesystem::path& file)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& file, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the return.
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace menu::base::test_support
