// A small streaming XML writer for the parts of the XLSX package: declarations, start, end,
// empty and text elements, with a stack of open elements (end tags need no name), indentation
// by nesting depth, escaping of attribute values and texts, and a 4096-byte output buffer.
//
// Every string handed to the writer is UTF-8 already (std::string holds UTF-8 throughout the
// program), so the writer works on bytes; an optional text converter may turn the UTF-8 bytes
// into another code page on their way into the buffer.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace menu::spreadsheet {

// Turns UTF-8 bytes into the bytes of the target code page.
using TextConverter = std::function<std::string(std::string_view utf8)>;

// A growable byte buffer for the writer's output. Most appends are a few bytes (a blank, a tag
// name, a quote), so those are copied inline rather than through a library call.
class XmlBytes
{
  public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char* data() const { return data_.get(); }
    std::string_view view() const { return {data_.get(), size_}; }
    void clear() { size_ = 0; }
    void reserve(std::size_t n)
    {
        if (n > capacity_) grow_to(n);
    }
    void push_back(char c)
    {
        if (size_ == capacity_) grow_to(size_ + 1);
        data_[size_++] = c;
    }
    void append(std::string_view s)
    {
        const std::size_t n = s.size();
        if (capacity_ - size_ < n) grow_to(size_ + n);
        char* out = data_.get() + size_;
        const char* in = s.data();
        // Fixed-size copies compile to plain moves; two overlapping ones cover 4..16 bytes.
        if (n >= 8 && n <= 16) {
            std::memcpy(out, in, 8);
            std::memcpy(out + n - 8, in + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(out, in, 4);
            std::memcpy(out + n - 4, in + n - 4, 4);
        } else if (n < 4) {
            for (std::size_t i = 0; i < n; ++i) out[i] = in[i];
        } else {
            std::memcpy(out, in, n);
        }
        size_ += n;
    }

  private:
    void grow_to(std::size_t n);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Appends `text` to `out` with & < > " ' replaced by their entities; an entity already in the
// text is escaped again. Characters XML 1.0 cannot carry (control characters other than tab
// and LF, CR among them since a parser turns it into LF; U+FFFE, U+FFFF) are written as the
// spreadsheet format's own escape "_xHHHH_", and
// the "_" of a literal "_xHHHH_" as "_x005F_", so a reader gets back the text as it was; bytes
// that are not UTF-8 become U+FFFD. Every other byte, multi-byte characters included, passes
// unchanged.
void escape_entities(std::string_view text, std::string& out);
void escape_entities(std::string_view text, XmlBytes& out);
std::string escape_entities(std::string_view text);
// The same without the entities: for values the caller knows hold none of & < > " '.
void escape_characters(std::string_view text, XmlBytes& out);
// Whether the escaping writes an "_xHHHH_" escape into the text: a reader that does not undo
// the escape where the text stands would show it literally.
bool needs_format_escape(std::string_view text);

// The attributes of the next tag: an ordered list of name/value pairs. Writing a tag does not
// clear it; the caller clears it before the next tag that needs other attributes.
// Whether a tag (or the text of write_raw) begins on a new line, indented by its depth, when
// the writer writes new lines at all.
enum class OnNewLine
{
    no,
    yes,
};

// How texts and attribute values are escaped: & < > " ' as entities besides what XML cannot carry
// (escape_entities), or only what XML cannot carry (escape_characters), for values the caller
// knows hold none of them.
enum class Escape
{
    entities,
    characters,
};

// Whether raw bytes go through the text converter, as everything else does, or as they are (a BOM).
enum class Convert
{
    no,
    yes,
};

class XmlAttributes
{
  public:
    XmlAttributes();

    // An empty name is ignored. With check_duplicate, an existing pair of that name gets the new
    // value in place; otherwise the pair is appended.
    void add(std::string_view name, std::string_view value, bool check_duplicate = true);
    void clear() { count_ = 0; }

    int count() const { return static_cast<int>(count_); }
    std::string_view name(int i) const { return pairs_[static_cast<std::size_t>(i)].name; }
    std::string_view value(int i) const { return pairs_[static_cast<std::size_t>(i)].value; }

    // Appends ` name=<quote>value<quote>` for every pair in order, values escaped on request
    // (escape_entities) or only cleared of what XML cannot carry (escape_characters).
    void render(XmlBytes& out, char quote, Escape escape) const;

  private:
    struct Pair
    {
        std::string name;
        std::string value;
    };
    // Pairs beyond count_ are kept so their strings are reused by the next tags.
    std::vector<Pair> pairs_;
    std::size_t count_ = 0;
};

class XmlWriter
{
  public:
    static constexpr std::size_t kDefaultMaxBufferLength = 4096;

    XmlWriter();
    // Ends output still in progress; a stream error at that point is swallowed, since a
    // destructor cannot report it (call end_output to see it).
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    // Settings. Each setter is ignored while output is in progress and for values outside its
    // range: the quote is '"' or '\'', the tab length at least 1, the tab symbol ' ' or '\t', the
    // buffer length above 0.
    char attribute_quote() const { return quote_; }
    void set_attribute_quote(char quote);
    int tab_length() const { return tab_length_; }
    void set_tab_length(int length);
    char tab_symbol() const { return tab_symbol_; }
    void set_tab_symbol(char symbol);
    bool new_line() const { return new_line_; }
    void set_new_line(bool on);
    // LF instead of CR LF.
    bool unix_line_separator() const { return line_separator_.size() == 1; }
    void set_unix_line_separator(bool on);
    std::string_view line_separator() const { return line_separator_; }
    const TextConverter& text_converter() const { return converter_; }
    void set_text_converter(TextConverter converter);
    std::size_t max_buffer_length() const { return max_buffer_length_; }
    void set_max_buffer_length(std::size_t length);

    XmlAttributes& attributes() { return attributes_; }

    // False (and nothing changes) without a stream or while output is in progress.
    bool begin_output(std::ostream* stream);
    // Closes every open element, ends with one line separator (when new lines are on), writes
    // the rest of the buffer and ends output. The stream stays open.
    void end_output();
    bool in_progress() const { return stream_ != nullptr; }
    int open_elements() const { return static_cast<int>(depth_); }

    // Every write below does nothing while no output is in progress. A failing stream throws
    // menu::Error; output is then over.
    // <?name attributes?>
    void write_instruction(std::string_view name, OnNewLine start, Escape escape);
    // <name attributes>, its end tag to come (on a new line of its own when `end` says so).
    void write_start_tag(std::string_view name, OnNewLine start, OnNewLine end, Escape escape);
    // Closes the innermost open element; nothing when none is open.
    void write_end_tag();
    void write_empty_tag(std::string_view name, OnNewLine start, Escape escape);
    // Start tag, text, end tag. With the end on a new line the text starts on a line of its own
    // and the end tag on the next.
    void write_tag(std::string_view name, std::string_view text, OnNewLine start, OnNewLine end,
                   Escape escape);
    // The bytes as they are, after a line separator (no indentation) when asked.
    void write_raw(std::string_view bytes, Convert convert, OnNewLine start);

  private:
    struct OpenElement
    {
        std::string name;
        bool close_on_new_line;
    };

    // Where the current operation appends: the buffer itself, or a scratch buffer that goes
    // through the converter on commit().
    XmlBytes& begin_piece(Convert convert);
    void commit(Convert convert);
    void new_line_and_indent(XmlBytes& out, OnNewLine start, std::size_t depth);
    void push_open(std::string_view name, bool close_on_new_line);
    void flush();
    void rebuild_indent();

    char quote_ = '"';
    int tab_length_ = 0;
    char tab_symbol_ = ' ';
    bool new_line_ = true;
    std::string line_separator_ = "\r\n";
    TextConverter converter_;
    std::size_t max_buffer_length_ = kDefaultMaxBufferLength;
    std::string indent_unit_;

    std::ostream* stream_ = nullptr;
    XmlBytes buffer_;
    XmlBytes scratch_;
    // The line separator followed by the indentation of each depth, built as deep as needed.
    std::vector<std::string> line_starts_;
    std::vector<OpenElement> open_;  // entries beyond depth_ keep their strings for reuse
    std::size_t depth_ = 0;
    XmlAttributes attributes_;
};

// The common head of every package part: the BOM bytes as they are, then the declaration
// <?xml version="1.0" encoding="..."?> (the encoding only when named), with no line break
// before it. Leaves the attribute list empty.
void write_header_common(XmlWriter& writer, std::string_view encoding, std::string_view bom);

}  // namespace menu::spreadsheet
