// Output streams for the writer tests: one that records how the bytes arrived, one that
// fails once a given number of bytes has been accepted (a full disk).
#pragma once

#include <algorithm>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace menu::spreadsheet::testing {

class RecordingBuf : public std::streambuf
{
  public:
    // Accepts at most `limit` bytes in total; a write beyond that fails.
    explicit RecordingBuf(std::size_t limit = std::string::npos) : limit_(limit) {}

    const std::string& bytes() const { return bytes_; }
    const std::vector<std::size_t>& writes() const { return writes_; }

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const std::size_t room = limit_ - bytes_.size();
        const std::size_t taken = std::min(room, static_cast<std::size_t>(n));
        bytes_.append(s, taken);
        writes_.push_back(taken);
        return static_cast<std::streamsize>(taken);
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

  private:
    std::size_t limit_;
    std::string bytes_;
    std::vector<std::size_t> writes_;
};

class RecordingStream : public std::ostream
{
  public:
    explicit RecordingStream(std::size_t limit = std::string::npos) : std::ostream(nullptr), buf_(limit)
    {
        rdbuf(&buf_);
    }
    const std::string& bytes() const { return buf_.bytes(); }
    const std::vector<std::size_t>& writes() const { return buf_.writes(); }

  private:
    RecordingBuf buf_;
};

}  // namespace menu::spreadsheet::testing
