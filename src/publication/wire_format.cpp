/*
 * Turns the client's requests into lines for the wire and sorts the server's replies into kinds.
 * The three message builders join a command word and its fields and hand the result to wire_line,
 * which alone adds the line ending. In the other direction read_reply looks at how the received
 * bytes begin and passes the text of a message reply through shown_text. No state is kept between
 * calls.
 */
#include "publication/wire_format.h"

#include <cstdint>

#include "base/cp1251.h"
#include "common/utf8.h"

namespace menu::publication {

namespace {

constexpr std::string_view kConnect = "conecStol";
constexpr std::string_view kPublish = "publlStol";
constexpr std::string_view kWithdraw = "pubdeStol";
constexpr std::string_view kMessageReply = "soobs";
constexpr std::string_view kPublishReply = "conec";
constexpr std::string_view kRefusedReply = "error";

}  // namespace

std::string wire_line(std::string_view text)
{
    std::string line = base::cp1251_to_utf8(base::utf8_to_cp1251(text));
    // Replacing byte by byte cannot split a character, as UTF-8 uses these two values for nothing
    // else. It must come before the real CR LF is added, or that would be blanked too.
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    line += "\r\n";
    return line;
}

std::string connect_message(std::string_view login, std::string_view password)
{
    std::string text(kConnect);
    text.append(login).append(";").append(password);
    return wire_line(text);
}

std::string publish_message(std::string_view organisation, int kind_number, std::string_view date,
                            std::string_view fragment)
{
    std::string text(kPublish);
    text.append(organisation).append(";").append(std::to_string(kind_number)).append(";");
    text.append(date).append(";").append(fragment);
    return wire_line(text);
}

std::string withdraw_message(std::string_view organisation, int kind_number, std::string_view date)
{
    std::string text(kWithdraw);
    text.append(organisation).append(";").append(std::to_string(kind_number)).append(";").append(date);
    return wire_line(text);
}

Reply read_reply(std::string_view bytes)
{
    // 5 is the length of kMessageReply; the two must change together.
    if (bytes.starts_with(kMessageReply)) return {ReplyKind::message, shown_text(bytes.substr(5))};
    if (bytes.starts_with(kPublishReply)) return {ReplyKind::publish, {}};
    if (bytes == kRefusedReply) return {ReplyKind::refused, {}};
    return {};
}

std::string shown_text(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        // One "?" for every byte of a broken sequence.
        const Utf8Sequence sequence = utf8_sequence_at(bytes, 0, Utf8Reading::each_byte);
        if (sequence.broken) {
            text += '?';
            // Only one byte is dropped, so a valid character right after it is still read: 41 FF
            // 42 comes out as "A?B".
            bytes.remove_prefix(1);
            continue;
        }
        const std::size_t length = sequence.length;
        const auto c = static_cast<std::uint8_t>(bytes[0]);
        // Control characters could move the cursor of a terminal that prints the message.
        const bool control = length == 1 && (c < 0x20 || c == 0x7F) && c != '\t' && c != '\r' && c != '\n';
        // C2 80 to C2 9F encode U+0080 to U+009F; C2 A0, the no-break space, is already text and
        // passes.
        const bool c1_control = length == 2 && c == 0xC2 && static_cast<std::uint8_t>(bytes[1]) < 0xA0;
        if (control || c1_control)
            text += '?';
        else
            text.append(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

}  // namespace menu::publication
