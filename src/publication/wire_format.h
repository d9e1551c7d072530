// The lines the publication client and the server exchange. Every client message is one line:
// its text in the Windows-1251 code page (what the code page lacks becomes "?"), sent as UTF-8
// and ended by CR LF. A server reply is whatever arrived since the previous poll.
#pragma once

#include <string>
#include <string_view>

namespace menu::publication {

// The bytes of one line on the wire. A CR or LF inside the text becomes a space, so no field
// (a login, a dish name) can end the line early and put a second message on the wire.
std::string wire_line(std::string_view text);

// "conecStol" + login + ";" + password.
std::string connect_message(std::string_view login, std::string_view password);
// "publlStol" + organisation + ";" + kind number + ";" + date + ";" + the menu fragment.
std::string publish_message(std::string_view organisation, int kind_number, std::string_view date,
                            std::string_view fragment);
// "pubdeStol" + organisation + ";" + kind number + ";" + date.
std::string withdraw_message(std::string_view organisation, int kind_number, std::string_view date);

// What a reply asks of the client, checked in this order.
enum class ReplyKind
{
    ignored,  // anything else, or nothing
    message,  // begins with "soobs": show the rest, then close
    publish,  // begins with "conec": answer with the publish message
    refused,  // exactly "error": access refused, close
};

struct Reply
{
    ReplyKind kind = ReplyKind::ignored;
    std::string text;  // for a message: the text to show (see shown_text)

    bool operator==(const Reply&) const = default;
};

Reply read_reply(std::string_view bytes);

// A server's text made fit to show: bytes that are not well-formed UTF-8 and control characters
// other than tab and line breaks become "?", and the line breaks that end it are dropped.
std::string shown_text(std::string_view bytes);

}  // namespace menu::publication
