// A fresh data folder for one test under the system's temporary folder, removed with everything in
// it afterwards; its files read and written by their path relative to it. It remembers the bytes of
// the files it is asked to watch, so a test can tell what a command changed.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/path_text.h"

namespace menu::fixtures {

inline std::string read_file(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

class DataFolder
{
  public:
    // A folder with nothing in it, for a test of files rather than of the program's data.
    struct Empty
    {
    };
    static constexpr Empty empty{};

    // A data folder as the program lays it out: the folder of the bases in it, still empty.
    DataFolder() : DataFolder(empty) { std::filesystem::create_directories(path_ / "base"); }
    explicit DataFolder(Empty)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "menu-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~DataFolder()
    {
        // A test may have taken the write permission away to make a command fail.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    std::filesystem::path key_file() const { return path_ / "key" / "secret.key"; }
    // `relative` is UTF-8 with "/" between levels.
    std::filesystem::path file(const std::string& relative) const { return path_ / path_from_text(relative); }
    bool exists(const std::string& relative) const { return std::filesystem::exists(file(relative)); }

    // The names of everything lying directly in the folder (hidden files included), sorted.
    std::vector<std::string> names() const { return names_in(path_); }
    // The same of a folder inside; none when it is missing.
    std::vector<std::string> entries(const std::string& relative) const
    {
        if (!exists(relative)) return {};
        return names_in(file(relative));
    }
    static std::vector<std::string> names_in(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(path_text(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string read(const std::string& relative) const { return read_file(file(relative)); }
    void write(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::create_directories(file(relative).parent_path());
        write_file(file(relative), bytes);
    }

    // Remembers the present bytes of the files, for changed().
    void watch(std::initializer_list<std::string> files)
    {
        for (const auto& f : files) watched_[f] = bytes_or_missing(f);
    }
    // Whether a watched file differs from what it was when watched (or came or went). Asked about
    // a file it does not watch, it fails the test: there is nothing to compare with.
    bool changed(const std::string& relative) const
    {
        const auto it = watched_.find(relative);
        if (it == watched_.end()) {
            ADD_FAILURE() << "DataFolder::changed: the file " << relative << " is not watched";
            return true;
        }
        return it->second != bytes_or_missing(relative);
    }

  private:
    std::string bytes_or_missing(const std::string& relative) const
    {
        return exists(relative) ? read(relative) : std::string("\x01missing");
    }

    std::filesystem::path path_;
    std::map<std::string, std::string> watched_;
};

}  // namespace menu::fixtures
