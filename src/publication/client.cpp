/*
 * Runs one connection over a Transport as a small state machine: connecting opens it, sending
 * queues bytes, and each poll pushes out what is left before reading. Every failure ends in
 * disconnect, which resets all state, so the client can be connected again.
 */
#include "publication/client.h"

namespace menu::publication {

Client::Client(Transport& transport, ClientLimits limits) : transport_(transport), limits_(limits) {}

bool Client::connect(const std::string& host, std::uint16_t port)
{
    // An open connection is kept as it is; host and port are not compared with it.
    if (open()) return true;
    disconnect();
    state_ = State::connecting;
    if (!transport_.connect(host, port, limits_.connect_timeout)) {
        disconnect();
        return false;
    }
    state_ = State::polling;
    polls_since_send_ = 0;
    return true;
}

bool Client::send(std::string bytes)
{
    if (!open()) {
        disconnect();
        return false;
    }
    // Bytes the transport does not take now stay queued, and later polls send them in order.
    outbox_ += bytes;
    polls_since_send_ = 0;
    if (!flush()) {
        disconnect();
        return false;
    }
    return true;
}

bool Client::flush()
{
    if (outbox_.empty()) return true;
    const auto taken = transport_.send(outbox_);
    if (!taken) return false;
    // The transport may take part of the queue: if it takes 3 of 10 bytes, 7 remain.
    outbox_.erase(0, *taken);
    return true;
}

Client::Poll Client::poll()
{
    Poll result;
    if (!open()) {
        disconnect();
        result.end = End::closed;
        return result;
    }
    if (!flush()) {
        disconnect();
        result.end = End::closed;
        return result;
    }
    Received received = transport_.receive(limits_.poll_cap);
    switch (received.end) {
        case Received::End::overflow:
            // A flood is not a reply: nothing of it is read as one.
            disconnect();
            result.end = End::flood;
            return result;
        case Received::End::closed:
        case Received::End::failed:
            disconnect();
            // Bytes that came before the close are still handed over.
            result.reply = std::move(received.bytes);
            result.end = End::closed;
            return result;
        case Received::End::none:
            break;
    }
    result.reply = std::move(received.bytes);
    // Counted whatever arrives, so a server that trickles bytes that answer nothing is closed too.
    if (++polls_since_send_ >= limits_.silent_polls) {
        // With a limit of 3, the third poll since the last send or connect closes the connection
        // but still returns its bytes.
        disconnect();
        result.end = End::silent;
    }
    return result;
}

void Client::disconnect()
{
    transport_.close();
    outbox_.clear();
    polls_since_send_ = 0;
    state_ = State::idle;
}

}  // namespace menu::publication
