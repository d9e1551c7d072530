// A small server on the loopback interface that a test scripts step by step: accept, read the
// client's lines byte for byte, send replies, close. Every wait is bounded, so a test that goes
// wrong fails instead of hanging.
#pragma once

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace menu::publication::testing {

using namespace std::chrono_literals;

class LoopbackServer
{
  public:
    // Listens on 127.0.0.1 (or ::1 for AF_INET6) at a port the system picks.
    explicit LoopbackServer(int family = AF_INET)
    {
        listener_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0) throw std::runtime_error("socket");
        sockaddr_storage address{};
        socklen_t length = 0;
        if (family == AF_INET6) {
            auto& in6 = reinterpret_cast<sockaddr_in6&>(address);
            in6.sin6_family = AF_INET6;
            in6.sin6_addr = in6addr_loopback;
            length = sizeof in6;
        } else {
            auto& in4 = reinterpret_cast<sockaddr_in&>(address);
            in4.sin_family = AF_INET;
            in4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            length = sizeof in4;
        }
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 4) != 0)
            throw std::runtime_error("bind");
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                         : reinterpret_cast<sockaddr_in&>(address).sin_port);
    }
    ~LoopbackServer()
    {
        close_connection();
        if (listener_ >= 0) ::close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t port() const { return port_; }
    bool has_connection() const { return connection_ >= 0; }

    // Takes the next connection; false when none came in time.
    bool accept(std::chrono::milliseconds wait = 5s)
    {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(wait.count())) != 1) return false;
        close_connection();
        connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return connection_ >= 0;
    }

    // The next line the client sent, CR LF included; what came before a time-out otherwise.
    std::string read_line(std::chrono::milliseconds wait = 5s)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            const auto end = pending_.find("\r\n");
            if (end != std::string::npos) {
                std::string line = pending_.substr(0, end + 2);
                pending_.erase(0, end + 2);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left <= 0ms || !take(left)) {
                std::string rest;
                rest.swap(pending_);
                return rest;
            }
        }
    }

    // True when the client has closed its side (or the connection is gone).
    bool client_closed(std::chrono::milliseconds wait = 5s)
    {
        if (connection_ < 0) return true;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            pollfd waiting{connection_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left <= 0ms || ::poll(&waiting, 1, static_cast<int>(left.count())) != 1) return false;
            char buffer[4096];
            const ssize_t n = ::recv(connection_, buffer, sizeof buffer, 0);
            if (n <= 0) return true;
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Sends the bytes and returns once the client's side has them, so the client finds them at
    // its next poll.
    void send(std::string_view bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(connection_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) throw std::runtime_error("send");
            sent += static_cast<std::size_t>(n);
        }
        if (!delivered()) throw std::runtime_error("the client's side did not take the bytes");
    }

    // Sends what the connection takes without waiting, up to `bytes`, and returns once the
    // client's side has all of it (or cannot take more); the number sent.
    std::size_t flood(std::size_t bytes)
    {
        const std::string chunk(64 * 1024, 'x');
        std::size_t sent = 0;
        while (sent < bytes) {
            const ssize_t n = ::send(connection_, chunk.data(), std::min(chunk.size(), bytes - sent),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        delivered();
        return sent;
    }

    // Closes the connection once the client's side has its end, as it has every byte sent.
    void close_connection()
    {
        if (connection_ >= 0) {
            if (::shutdown(connection_, SHUT_WR) == 0) delivered(1s);
            ::close(connection_);
        }
        connection_ = -1;
        pending_.clear();
    }
    // Stops listening, so the port refuses connections from now on.
    void close_listener()
    {
        if (listener_ >= 0) ::close(listener_);
        listener_ = -1;
    }

  private:
    // Waits until every byte sent has been acknowledged by the client's side, that is, lies in
    // its socket to be read; false when that did not happen within `wait`.
    bool delivered(std::chrono::milliseconds wait = 5s)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            int unacknowledged = 0;
            if (::ioctl(connection_, SIOCOUTQ, &unacknowledged) != 0) return false;
            if (unacknowledged == 0) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
    }

    bool take(std::chrono::milliseconds wait)
    {
        pollfd waiting{connection_, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(wait.count())) != 1) return false;
        char buffer[4096];
        const ssize_t n = ::recv(connection_, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int listener_ = -1;
    int connection_ = -1;
    std::uint16_t port_ = 0;
    std::string pending_;
};

}  // namespace menu::publication::testing
