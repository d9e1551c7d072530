// The number-format table of the styles part: format codes by identifier, with the built-in
// codes of the file format and the usual locale codes stored from the start, and custom codes
// from identifier 164 on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace menu::spreadsheet {

class NumberFormats
{
  public:
    static constexpr int kFirstCustomID = 164;

    // Identifiers 0..163; those without a built-in code hold an empty code.
    NumberFormats();

    int count() const { return static_cast<int>(codes_.size()); }
    // The lowest identifier whose code equals `code` (case-sensitive), or -1.
    int find_format_id(std::string_view code) const;
    // A negative identifier is ignored; one at or beyond the end lengthens the table, the gap
    // holding empty codes.
    void set_format(int id, std::string_view code);
    // Empty outside the table.
    const std::string& format(int id) const;

  private:
    std::vector<std::string> codes_;
};

// Turns a number format as the program writes it into the file's syntax. A format that is not a
// date or time format passes unchanged; in a date or time format the minutes "n" become "m",
// milliseconds "z" become "0" and the marker "ampm" becomes "AM/PM"; quoted texts stay as they are.
std::string native_format_to_xlsx(std::string_view format);

}  // namespace menu::spreadsheet
