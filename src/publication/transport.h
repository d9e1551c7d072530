// The connection under the publication client: a byte stream that never makes its caller wait
// longer than the connect time-out. The socket transport implements it; tests may script one.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace menu::publication {

// What one look at the connection found.
struct Received
{
    enum class End
    {
        none,      // still open
        closed,    // the server closed its side
        failed,    // the connection broke
        overflow,  // more than the cap had arrived; the rest was left unread
    };
    std::string bytes;  // what had arrived, at most cap + 1 bytes
    End end = End::none;
};

class Transport
{
  public:
    virtual ~Transport() = default;
    // Opens a connection to host (a name, an IPv4 or an IPv6 address) and port, looking the name
    // up and connecting within `timeout` in all; false when no address answered in time.
    virtual bool connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout) = 0;
    virtual bool connected() const = 0;
    // Hands over what the connection takes now, without waiting: the number of bytes taken, or
    // nullopt when the connection broke.
    virtual std::optional<std::size_t> send(std::string_view bytes) = 0;
    // Takes what has arrived, without waiting, reading at most cap + 1 bytes.
    virtual Received receive(std::size_t cap) = 0;
    // Closes the connection and drops whatever is still pending either way; harmless when closed.
    virtual void close() = 0;
};

}  // namespace menu::publication
