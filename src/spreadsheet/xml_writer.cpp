/*
 * Streams XML through a byte buffer, escaping attribute values and texts on the way. Each write
 * call builds one piece between begin_piece and commit: new line and indentation, markup, escaped
 * content. With a converter set, the piece is gathered in a scratch buffer and converted as a
 * whole; otherwise it goes straight into the output buffer, which commit flushes once it reaches
 * its limit. A non-null stream pointer means output is in progress, and it gates both the writes
 * and the settings. Escaping is driven by two byte tables, so that plain runs are copied in one
 * go.
 */
#include "spreadsheet/xml_writer.h"

#include <algorithm>
#include <array>

#include "common/error.h"
#include "common/utf8.h"

namespace menu::spreadsheet {

namespace {

// Starting capacities only; both lists grow past them when needed.
constexpr std::size_t kInitialAttributes = 15;
constexpr std::size_t kInitialOpenElements = 20;

// The characters here must match those byte_kinds marks as kEntity: one marked there but missing
// here would vanish from the output, since the empty default would replace it.
std::string_view entity_of(char c)
{
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        case '\'':
            return "&apos;";
        default:
            return {};
    }
}

// What a byte asks of the escaping: nothing, an entity, the format's own escape "_xHHHH_" (a
// character XML 1.0 cannot carry, or CR, which it cannot keep), a look at what follows "_" (a literal
// "_xHHHH_" must not read back as an escape), or a check of the UTF-8 sequence it starts.
enum ByteKind : unsigned char
{
    kPlain,
    kEntity,
    kForbidden,
    kUnderscore,
    kMultiByte
};

// Later assignments override earlier ones: the whole control range is forbidden first, then tab
// and LF are made plain again. Bytes not named stay kPlain, which is the zero value the table
// starts with.
constexpr std::array<ByteKind, 256> byte_kinds(bool entities)
{
    std::array<ByteKind, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[static_cast<std::size_t>(c)] = kForbidden;
    // A CR would come back as LF from every XML parser, so it takes the escape too.
    for (const unsigned char c : {'\t', '\n'}) table[c] = kPlain;
    if (entities)
        for (const unsigned char c : {'&', '<', '>', '"', '\''}) table[c] = kEntity;
    table['_'] = kUnderscore;
    for (int c = 0x80; c < 0x100; ++c) table[static_cast<std::size_t>(c)] = kMultiByte;
    return table;
}

constexpr std::array<ByteKind, 256> kEscapedKinds = byte_kinds(true);
// Differs from the table above only in the five entity characters, which are plain here.
constexpr std::array<ByteKind, 256> kCleanKinds = byte_kinds(false);

constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";  // U+FFFD

bool is_hex_digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "_xHHHH_" at `at`: what a reader of the format takes for an escaped character.
bool reads_as_escape(std::string_view text, std::size_t at)
{
    // The length test comes first so that the fixed offsets up to at + 6 stay inside the text. It
    // needs at to be below text.size(), or the unsigned subtraction would wrap.
    if (text.size() - at < 7 || text[at + 1] != 'x' || text[at + 6] != '_') return false;
    for (std::size_t k = at + 2; k < at + 6; ++k)
        if (!is_hex_digit(text[k])) return false;
    return true;
}

// Writes exactly four uppercase hex digits, highest first, so code must fit in 16 bits: 0x0D gives
// _x000D_ and the underscore, 0x5F, gives _x005F_.
template <class Out>
void append_escaped_code(Out& out, unsigned code)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    const char escaped[7] = {'_',
                             'x',
                             kHex[(code >> 12) & 0xF],
                             kHex[(code >> 8) & 0xF],
                             kHex[(code >> 4) & 0xF],
                             kHex[code & 0xF],
                             '_'};
    out.append(std::string_view(escaped, 7));
}

// Bytes from run up to i are accepted but not yet copied. A byte that needs replacing first
// flushes that run, then appends its substitute and restarts run behind it. For a&b, the & at 1
// appends a and then the entity, run becomes 2, and the last append adds b.
template <class Out>
void escape_into(std::string_view text, Out& out, const std::array<ByteKind, 256>& kinds)
{
    std::size_t run = 0;  // start of the bytes not yet copied
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (kinds[c]) {
            case kPlain:
                ++i;
                // Continues the while loop, leaving run where it is; a break from the switch
                // instead reaches the step below that skips one replaced byte.
                continue;
            case kEntity:
                out.append(text.substr(run, i - run));
                out.append(entity_of(text[i]));
                break;
            case kForbidden:
                out.append(text.substr(run, i - run));
                append_escaped_code(out, c);
                break;
            case kUnderscore:
                if (!reads_as_escape(text, i)) {
                    ++i;
                    continue;
                }
                out.append(text.substr(run, i - run));
                // Only the underscore is replaced and the scan moves on by one byte, so the
                // closing underscore is examined too. In _x0041_x0042_ it also opens a second
                // escape, and the result is _x005F_x0041_x005F_x0042_.
                append_escaped_code(out, '_');
                break;
            case kMultiByte: {
                // A broken sequence, as long as its longest well-formed start, becomes one U+FFFD.
                const Utf8Sequence sequence = utf8_sequence_at(text, i);
                // U+FFFE and U+FFFF are well-formed UTF-8, so they have to be caught by their code
                // and not by the broken flag.
                if (!sequence.broken && sequence.code != 0xFFFE && sequence.code != 0xFFFF) {
                    i += sequence.length;
                    continue;
                }
                out.append(text.substr(run, i - run));
                if (sequence.broken)
                    out.append(kReplacementBytes);
                else
                    append_escaped_code(out, sequence.code);
                // Steps over the whole sequence and bypasses the shared one-byte step, which would
                // drop the first byte after it.
                i += sequence.length;
                run = i;
                continue;
            }
        }
        run = ++i;
    }
    out.append(text.substr(run));
}

}  // namespace

// At least doubles, so many small appends cost few copies: a full 256-byte buffer asked for 300
// gets 512, asked for 600 gets 600. Growing invalidates earlier data() and view() results.
void XmlBytes::grow_to(std::size_t n)
{
    const std::size_t capacity = std::max({n, capacity_ * 2, std::size_t{256}});
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    // Before the first growth there is no old block, and memcpy must not be given a null pointer.
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

void escape_entities(std::string_view text, std::string& out)
{
    escape_into(text, out, kEscapedKinds);
}

void escape_entities(std::string_view text, XmlBytes& out)
{
    escape_into(text, out, kEscapedKinds);
}

void escape_characters(std::string_view text, XmlBytes& out)
{
    escape_into(text, out, kCleanKinds);
}

// Must make the same decisions as escape_into. It uses the table without entities, because an & is
// undone by any XML parser and does not count.
bool needs_format_escape(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (kCleanKinds[c]) {
            case kPlain:
            case kEntity:
                break;
            case kForbidden:
                return true;
            case kUnderscore:
                if (reads_as_escape(text, i)) return true;
                break;
            case kMultiByte: {
                const Utf8Sequence sequence = utf8_sequence_at(text, i);
                // A broken sequence does not count, since it turns into U+FFFD and not into an
                // escape.
                if (!sequence.broken && (sequence.code == 0xFFFE || sequence.code == 0xFFFF)) return true;
                // The loop's own increment adds the last step: a three-byte character moves i by 2
                // here and by 1 there.
                i += sequence.length - 1;
                break;
            }
        }
    }
    return false;
}

std::string escape_entities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    escape_entities(text, out);
    return out;
}

// ---------------------------------------------------------------------------------------------

XmlAttributes::XmlAttributes()
{
    pairs_.reserve(kInitialAttributes);
}

// The duplicate search stops at count_, so old pairs kept after clear() are not found. A repeated
// name keeps its first place in the order and only changes its value.
void XmlAttributes::add(std::string_view name, std::string_view value, bool check_duplicate)
{
    if (name.empty()) return;
    if (check_duplicate) {
        for (std::size_t i = 0; i < count_; ++i) {
            if (pairs_[i].name == name) {
                pairs_[i].value.assign(value);
                return;
            }
        }
    }
    // Grows only when no kept pair is free. After clear() the first add overwrites pair 0 and
    // reuses its strings.
    if (count_ == pairs_.size()) pairs_.emplace_back();
    Pair& pair = pairs_[count_++];
    pair.name.assign(name);
    pair.value.assign(value);
}

// Names go out unescaped. With Escape::entities both quote characters are replaced, so a value
// cannot end early whichever quote is set; with Escape::characters the caller must ensure that.
void XmlAttributes::render(XmlBytes& out, char quote, Escape escape) const
{
    for (std::size_t i = 0; i < count_; ++i) {
        out.push_back(' ');
        out.append(pairs_[i].name);
        out.push_back('=');
        out.push_back(quote);
        if (escape == Escape::entities)
            escape_entities(pairs_[i].value, out);
        else
            escape_characters(pairs_[i].value, out);
        out.push_back(quote);
    }
}

// ---------------------------------------------------------------------------------------------

XmlWriter::XmlWriter()
{
    open_.reserve(kInitialOpenElements);
    // The tab length starts at 0, so the unit is empty and nested tags begin at the left edge
    // until set_tab_length is called.
    rebuild_indent();
}

XmlWriter::~XmlWriter()
{
    try {
        end_output();
    } catch (...) {
        // a destructor has no one to tell
    }
}

void XmlWriter::set_attribute_quote(char quote)
{
    if (in_progress() || (quote != '"' && quote != '\'')) return;
    quote_ = quote;
}

void XmlWriter::set_tab_length(int length)
{
    if (in_progress() || length < 1) return;
    tab_length_ = length;
    rebuild_indent();
}

void XmlWriter::set_tab_symbol(char symbol)
{
    if (in_progress() || (symbol != ' ' && symbol != '\t')) return;
    tab_symbol_ = symbol;
    rebuild_indent();
}

void XmlWriter::set_new_line(bool on)
{
    if (!in_progress()) new_line_ = on;
}

void XmlWriter::set_unix_line_separator(bool on)
{
    if (!in_progress()) line_separator_ = on ? "\n" : "\r\n";
}

void XmlWriter::set_text_converter(TextConverter converter)
{
    if (!in_progress()) converter_ = std::move(converter);
}

void XmlWriter::set_max_buffer_length(std::size_t length)
{
    if (!in_progress() && length > 0) max_buffer_length_ = length;
}

void XmlWriter::rebuild_indent()
{
    indent_unit_.assign(static_cast<std::size_t>(tab_length_), tab_symbol_);
}

// The attribute list is left alone, so pairs added before this call appear on the first tag
// written.
bool XmlWriter::begin_output(std::ostream* stream)
{
    if (stream == nullptr || in_progress()) return false;
    buffer_.clear();
    // A piece is appended whole before the limit is checked, so the extra room lets a usual tag
    // overshoot without a reallocation.
    buffer_.reserve(max_buffer_length_ + 512);
    // The cached line starts contain the separator and indentation, which may have been changed
    // since the last output.
    line_starts_.clear();
    depth_ = 0;
    stream_ = stream;
    return true;
}

void XmlWriter::end_output()
{
    if (!in_progress()) return;
    while (depth_ > 0) write_end_tag();
    if (new_line_) {
        XmlBytes& out = begin_piece(Convert::yes);
        out.append(line_separator_);
        commit(Convert::yes);
    }
    // Has to precede the reset below, because flush writes through stream_.
    flush();
    stream_ = nullptr;
}

// The returned buffer is shared, so one piece must be committed before the next begins, and commit
// must get the same convert value. A mismatch would lose the scratch bytes or append stale ones.
XmlBytes& XmlWriter::begin_piece(Convert convert)
{
    if (convert == Convert::yes && converter_) {
        scratch_.clear();
        return scratch_;
    }
    return buffer_;
}

void XmlWriter::commit(Convert convert)
{
    if (convert == Convert::yes && converter_) buffer_.append(converter_(scratch_.view()));
    // Checked only between pieces, so the limit is no hard cap: 4090 bytes plus a 20-byte tag
    // flush as 4110, and a long text passes through in one write.
    if (buffer_.size() >= max_buffer_length_) flush();
}

// On failure the buffer is already empty and stream_ stays null, so later writes and the
// destructor's end_output do nothing.
void XmlWriter::flush()
{
    if (buffer_.empty()) return;
    std::ostream* stream = stream_;
    // Output is over if the stream fails, so that nothing more is written to it.
    stream_ = nullptr;
    stream->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
    if (!*stream) throw menu::Error("Ошибка записи в поток XML");
    stream_ = stream;
}

void XmlWriter::new_line_and_indent(XmlBytes& out, OnNewLine start, std::size_t depth)
{
    if (start == OnNewLine::no || !new_line_) return;
    // Each entry is the one before plus one indent unit. With a tab length of 2, depth 0 is the
    // bare separator and depth 2 the separator and four blanks.
    while (line_starts_.size() <= depth)
        line_starts_.push_back(line_starts_.empty() ? line_separator_ : line_starts_.back() + indent_unit_);
    out.append(line_starts_[depth]);
}

void XmlWriter::push_open(std::string_view name, bool close_on_new_line)
{
    if (depth_ == open_.size()) open_.emplace_back();
    OpenElement& element = open_[depth_++];
    element.name.assign(name);
    element.close_on_new_line = close_on_new_line;
}

void XmlWriter::write_instruction(std::string_view name, OnNewLine start, Escape escape)
{
    if (!in_progress()) return;
    XmlBytes& out = begin_piece(Convert::yes);
    new_line_and_indent(out, start, depth_);
    out.append("<?");
    out.append(name);
    attributes_.render(out, quote_, escape);
    out.append("?>");
    commit(Convert::yes);
}

void XmlWriter::write_start_tag(std::string_view name, OnNewLine start, OnNewLine end, Escape escape)
{
    if (!in_progress()) return;
    XmlBytes& out = begin_piece(Convert::yes);
    new_line_and_indent(out, start, depth_);
    out.push_back('<');
    out.append(name);
    attributes_.render(out, quote_, escape);
    out.push_back('>');
    // Comes after the indentation, so the tag stands at its parent's depth and its children one
    // level deeper.
    push_open(name, end == OnNewLine::yes);
    commit(Convert::yes);
}

void XmlWriter::write_end_tag()
{
    if (!in_progress() || depth_ == 0) return;
    const OpenElement& element = open_[depth_ - 1];
    XmlBytes& out = begin_piece(Convert::yes);
    // One level less than the current depth lines the end tag up with its start tag.
    new_line_and_indent(out, element.close_on_new_line ? OnNewLine::yes : OnNewLine::no, depth_ - 1);
    out.append("</");
    out.append(element.name);
    out.push_back('>');
    --depth_;
    commit(Convert::yes);
}

void XmlWriter::write_empty_tag(std::string_view name, OnNewLine start, Escape escape)
{
    if (!in_progress()) return;
    XmlBytes& out = begin_piece(Convert::yes);
    new_line_and_indent(out, start, depth_);
    out.push_back('<');
    out.append(name);
    attributes_.render(out, quote_, escape);
    out.append("/>");
    commit(Convert::yes);
}

// The one escape choice covers both the attributes and the text.
void XmlWriter::write_tag(std::string_view name, std::string_view text, OnNewLine start, OnNewLine end,
                          Escape escape)
{
    if (!in_progress()) return;
    write_start_tag(name, start, end, escape);
    if (!in_progress()) return;
    XmlBytes& out = begin_piece(Convert::yes);
    if (end == OnNewLine::yes && new_line_) out.append(line_separator_);
    if (escape == Escape::entities)
        escape_entities(text, out);
    else
        escape_characters(text, out);
    commit(Convert::yes);
    write_end_tag();
}

// Markup inside the bytes is not tracked: an element opened here is not closed by end_output and
// does not deepen the indentation.
void XmlWriter::write_raw(std::string_view bytes, Convert convert, OnNewLine start)
{
    if (!in_progress()) return;
    XmlBytes& out = begin_piece(convert);
    if (start == OnNewLine::yes && new_line_) out.append(line_separator_);
    out.append(bytes);
    commit(convert);
}

// Expects an empty attribute list, since leftover pairs would land in the declaration. The BOM
// must be the first bytes of the part, and XML requires version to stand before encoding.
void write_header_common(XmlWriter& writer, std::string_view encoding, std::string_view bom)
{
    if (!bom.empty()) writer.write_raw(bom, Convert::no, OnNewLine::no);
    XmlAttributes& attributes = writer.attributes();
    attributes.add("version", "1.0");
    if (!encoding.empty()) attributes.add("encoding", encoding);
    writer.write_instruction("xml", OnNewLine::no, Escape::entities);
    attributes.clear();
}

}  // namespace menu::spreadsheet
