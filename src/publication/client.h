// The publication client's states: idle (no connection), connecting, polling (a connection is
// open and each poll takes the server's reply). The client never waits: connecting is bounded by
// the connect time-out, sending hands over what the connection takes and keeps the rest for the
// next poll, and a poll takes only what has already arrived.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "publication/transport.h"

namespace menu::publication {

struct ClientLimits
{
    std::chrono::milliseconds connect_timeout{400};
    // A poll takes at most this much; a connection that has more waiting is closed.
    std::size_t poll_cap = 1024 * 1024;
    // Polls after the last message sent before a connection whose server gives no answer is
    // closed: about 30 s at one poll every 200 ms.
    int silent_polls = 150;
};

class Client
{
  public:
    enum class State
    {
        idle,
        connecting,
        polling,
    };

    // Why a connection ended during a poll.
    enum class End
    {
        none,
        closed,  // the server closed it, or it broke
        flood,   // the server sent more than a poll takes
        silent,  // no answer ended the exchange within the silent polls
    };

    struct Poll
    {
        std::string reply;  // everything that arrived since the previous poll
        End end = End::none;
    };

    explicit Client(Transport& transport, ClientLimits limits = {});
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    State state() const { return state_; }
    bool open() const { return state_ == State::polling && transport_.connected(); }
    const ClientLimits& limits() const { return limits_; }

    // Opens the connection unless it is open; false when the server could not be reached in time.
    bool connect(const std::string& host, std::uint16_t port);
    // Sends one message on the open connection; what the connection cannot take now goes with
    // the next polls. False (and the connection closed) when it is not open or the write failed.
    bool send(std::string bytes);
    // Takes what the server sent since the previous poll. A connection that ends here is closed.
    Poll poll();
    // Closes the connection and forgets what was still to be sent; a second call changes nothing.
    void disconnect();

  private:
    bool flush();

    Transport& transport_;
    ClientLimits limits_;
    State state_ = State::idle;
    std::string outbox_;
    int polls_since_send_ = 0;
};

}  // namespace menu::publication
