/*
 * Carries the byte stream over a non-blocking TCP socket. Connecting first tries the host as a
 * literal address, then as a name looked up in the background, and passes the resulting list to
 * one routine that tries the addresses in turn; a single deadline covers the look-up and the
 * attempts. Sending and receiving loop until the socket would block, so they return with whatever
 * could be moved. The descriptor is -1 whenever there is no connection, and a look-up the resolver
 * still holds outlives the call that began it.
 */
#include "publication/socket_transport.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace menu::publication {

using Clock = std::chrono::steady_clock;

// One asynchronous name look-up; the resolver keeps pointers into it while it runs.
struct SocketTransport::Lookup
{
    std::string host;
    std::string service;
    addrinfo hints{};
    gaicb request{};

    ~Lookup()
    {
        // The result list belongs to the look-up, so the addresses in it must be used before the
        // Lookup goes.
        if (request.ar_result) freeaddrinfo(request.ar_result);
    }
};

namespace {

int remaining_ms(Clock::time_point deadline)
{
    // Rounded up, so 0.4 ms left counts as 1 and not as time run out. A passed deadline gives 0,
    // since poll would take a negative number as waiting without end.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// Owns a list of addresses from getaddrinfo.
struct Addresses
{
    addrinfo* list = nullptr;
    Addresses() = default;
    Addresses(const Addresses&) = delete;
    Addresses& operator=(const Addresses&) = delete;
    ~Addresses()
    {
        if (list) freeaddrinfo(list);
    }
};

// A connected socket, or -1, trying each address in turn until the deadline.
int connect_any(const addrinfo* list, Clock::time_point deadline)
{
    // The deadline is shared, not split: an address that never answers can use up the time of
    // those after it.
    for (const addrinfo* address = list; address; address = address->ai_next) {
        if (remaining_ms(deadline) <= 0) break;
        const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                address->ai_protocol);
        if (fd < 0) continue;
        int result = ::connect(fd, address->ai_addr, address->ai_addrlen);
        if (result != 0 && errno == EINPROGRESS) {
            pollfd waiting{fd, POLLOUT, 0};
            int ready = 0;
            do {
                // The time left is worked out again after each interrupting signal, so signals
                // cannot stretch the wait.
                ready = ::poll(&waiting, 1, remaining_ms(deadline));
            } while (ready < 0 && errno == EINTR);
            int error = 0;
            socklen_t length = sizeof error;
            // A socket turns writable when its connect fails as well as when it succeeds; SO_ERROR
            // tells which. On a time-out or an error the result stays non-zero and the descriptor
            // is closed below.
            if (ready == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
                result = 0;
        }
        if (result == 0) return fd;
        ::close(fd);
    }
    return -1;
}

}  // namespace

SocketTransport::SocketTransport() = default;

SocketTransport::~SocketTransport()
{
    close();
    reap_lookups();
    // A look-up the resolver still holds cannot be freed under it; it is left to the end of the
    // program, which comes soon after a transport goes away.
    for (auto& lookup : late_lookups_) static_cast<void>(lookup.release());
}

void SocketTransport::reap_lookups()
{
    // Erasing an entry destroys its Lookup and frees its addresses, which is allowed only once the
    // resolver has finished with it.
    std::erase_if(late_lookups_, [](const std::unique_ptr<Lookup>& lookup) {
        return gai_error(&lookup->request) != EAI_INPROGRESS;
    });
}

bool SocketTransport::connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout)
{
    // The old connection goes even if this attempt fails, so a false result always leaves the
    // transport closed.
    close();
    reap_lookups();
    const Clock::time_point deadline = Clock::now() + timeout;
    if (host.empty()) return false;

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    const std::string service = std::to_string(port);

    // An address needs no look-up.
    {
        Addresses numeric;
        addrinfo numeric_hints = hints;
        numeric_hints.ai_flags |= AI_NUMERICHOST;
        // With AI_NUMERICHOST a name fails here at once, without asking a name server, and falls
        // through to the look-up below.
        if (::getaddrinfo(host.c_str(), service.c_str(), &numeric_hints, &numeric.list) == 0) {
            fd_ = connect_any(numeric.list, deadline);
            return fd_ >= 0;
        }
    }

    // A name is looked up in the background of the C library, so a slow name server cannot hold
    // the window longer than the time-out.
    auto lookup = std::make_unique<Lookup>();
    lookup->host = host;
    lookup->service = service;
    lookup->hints = hints;
    // The request points into the Lookup's own strings and hints, so the object must stay at one
    // address. Moving the unique_ptr later passes on ownership without moving the object.
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->service.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* requests[] = {&lookup->request};
    if (getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr) != 0) return false;
    while (gai_error(&lookup->request) == EAI_INPROGRESS) {
        const int left = remaining_ms(deadline);
        if (left <= 0) break;
        // 1500 ms left becomes 1 s and 500000000 ns. The wait may end early, so the loop asks for
        // the status and the time again.
        const timespec wait{left / 1000, static_cast<long>(left % 1000) * 1000000L};
        const gaicb* const waiting[] = {&lookup->request};
        gai_suspend(waiting, 1, &wait);
    }
    const int status = gai_error(&lookup->request);
    if (status == EAI_INPROGRESS) {
        // A cancelled request is freed on return. Otherwise it is kept, even if it finished just
        // now, and a later connect reaps it.
        if (gai_cancel(&lookup->request) != EAI_CANCELED) late_lookups_.push_back(std::move(lookup));
        return false;
    }
    if (status != 0) return false;
    fd_ = connect_any(lookup->request.ar_result, deadline);
    return fd_ >= 0;
}

std::optional<std::size_t> SocketTransport::send(std::string_view bytes)
{
    if (fd_ < 0) return std::nullopt;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a broken connection into an error return instead of a
        // SIGPIPE that could end the program.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;  // the rest goes with the next poll
        } else {
            return std::nullopt;
        }
    }
    return sent;
}

Received SocketTransport::receive(std::size_t cap)
{
    Received received;
    if (fd_ < 0) {
        received.end = Received::End::failed;
        return received;
    }
    constexpr std::size_t kChunk = 64 * 1024;
    for (;;) {
        if (received.bytes.size() > cap) {
            received.end = Received::End::overflow;
            break;
        }
        // The one byte past the cap tells a full read from an overflow. With a cap of 1048576,
        // sixteen full chunks reach the cap exactly and the next read asks for 1 byte; only if it
        // arrives is the end an overflow.
        const std::size_t want = std::min(kChunk, cap + 1 - received.bytes.size());
        const std::size_t had = received.bytes.size();
        received.bytes.resize(had + want);
        const ssize_t n = ::recv(fd_, received.bytes.data() + had, want, MSG_DONTWAIT);
        // Saved before the resize, which may change errno.
        const int error = errno;
        received.bytes.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n > 0) continue;
        if (n == 0) {
            received.end = Received::End::closed;
            break;
        }
        if (error == EINTR) continue;
        if (error != EAGAIN && error != EWOULDBLOCK) received.end = Received::End::failed;
        break;
    }
    return received;
}

void SocketTransport::close()
{
    if (fd_ < 0) return;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace menu::publication
