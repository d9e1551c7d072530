// The publication connection over a TCP socket: names looked up and connections made within the
// connect time-out (IPv4 and IPv6), the socket kept non-blocking, so nothing ever waits on the
// server beyond that time-out.
#pragma once

#include <memory>
#include <vector>

#include "publication/transport.h"

namespace menu::publication {

class SocketTransport final : public Transport
{
  public:
    SocketTransport();
    ~SocketTransport() override;
    SocketTransport(const SocketTransport&) = delete;
    SocketTransport& operator=(const SocketTransport&) = delete;

    bool connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout) override;
    bool connected() const override { return fd_ >= 0; }
    std::optional<std::size_t> send(std::string_view bytes) override;
    Received receive(std::size_t cap) override;
    void close() override;

    struct Lookup;

  private:
    // Drops the look-ups that finished after their time ran out.
    void reap_lookups();

    int fd_ = -1;
    // Name look-ups that outlived the time-out and could not be cancelled: the resolver still
    // writes into them, so they are kept until it is done.
    std::vector<std::unique_ptr<Lookup>> late_lookups_;
};

}  // namespace menu::publication
