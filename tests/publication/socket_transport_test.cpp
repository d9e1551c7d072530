/*
 * Runs SocketTransport over real loopback sockets, with the test playing client and server in one
 * thread. The usual order is connect, accept, then an exchange of bytes. LoopbackServer returns
 * from send only once the client's socket holds the bytes, so a receive that does not wait can be
 * checked at once, without sleeping. The last test needs a listener that never accepts and builds
 * its own.
 */
#include "publication/socket_transport.h"

#include <gtest/gtest.h>

#include "loopback_server.h"

namespace menu::publication {
namespace {

using testing::LoopbackServer;
using namespace std::chrono_literals;

constexpr auto kTimeout = 400ms;

TEST(SocketTransport, CarriesLinesBothWaysOverIPv4)
{
    LoopbackServer server;
    SocketTransport transport;
    // Connecting before the server accepts works in one thread because the system completes the
    // handshake for a listening socket and queues the connection until accept takes it.
    ASSERT_TRUE(transport.connect("127.0.0.1", server.port(), kTimeout));
    ASSERT_TRUE(server.accept());
    const std::string line = "conecStolЛогин;\r\n";
    EXPECT_EQ(transport.send(line), line.size());
    EXPECT_EQ(server.read_line(), line);

    EXPECT_EQ(transport.receive(1024).bytes, "");  // nothing yet: a poll does not wait
    server.send("conec");
    const Received received = transport.receive(1024);
    EXPECT_EQ(received.bytes, "conec");
    EXPECT_EQ(received.end, Received::End::none);

    transport.close();
    EXPECT_FALSE(transport.connected());
    EXPECT_TRUE(server.client_closed());
    transport.close();  // harmless twice
}

TEST(SocketTransport, ConnectsToIPv6AndToANameOfTheHostsFile)
{
    // Held by pointer so that the constructor can throw inside the try block while the server
    // outlives it.
    std::unique_ptr<LoopbackServer> v6;
    try {
        v6 = std::make_unique<LoopbackServer>(AF_INET6);
    } catch (const std::exception&) {
        GTEST_SKIP() << "no IPv6 loopback here";
    }
    SocketTransport transport;
    ASSERT_TRUE(transport.connect("::1", v6->port(), kTimeout));
    ASSERT_TRUE(v6->accept());
    transport.send("x\r\n");
    EXPECT_EQ(v6->read_line(), "x\r\n");

    // "localhost" may name ::1 and 127.0.0.1; the server listens on one of them only.
    LoopbackServer v4;
    // The transport is still open to the IPv6 server here, so connect has to change over to the
    // new one. If ::1 is tried first, nothing answers there and connect must go on to 127.0.0.1.
    ASSERT_TRUE(transport.connect("localhost", v4.port(), kTimeout));
    ASSERT_TRUE(v4.accept());
    transport.send("y\r\n");
    EXPECT_EQ(v4.read_line(), "y\r\n");
}

TEST(SocketTransport, RefusesAClosedPortAndANameThatDoesNotResolve)
{
    std::uint16_t port = 0;
    {
        // The server lives only in this block. Its destructor closes the listener, which leaves a
        // port number that was valid a moment ago and now refuses.
        LoopbackServer server;
        port = server.port();
    }
    SocketTransport transport;
    EXPECT_FALSE(transport.connect("127.0.0.1", port, kTimeout));
    EXPECT_FALSE(transport.connected());
    // The top-level domain "invalid" is reserved never to resolve, so the result does not depend
    // on the network.
    EXPECT_FALSE(transport.connect("no-such-host.invalid", port, kTimeout));
    EXPECT_FALSE(transport.connect("", port, kTimeout));
    EXPECT_FALSE(transport.connected());
    EXPECT_EQ(transport.send("x"), std::nullopt);
    EXPECT_EQ(transport.receive(10).end, Received::End::failed);
}

TEST(SocketTransport, ReadsNoMoreThanTheCapAndSaysSo)
{
    LoopbackServer server;
    SocketTransport transport;
    ASSERT_TRUE(transport.connect("127.0.0.1", server.port(), kTimeout));
    ASSERT_TRUE(server.accept());
    server.send(std::string(5000, 'x'));
    const Received received = transport.receive(1000);
    EXPECT_EQ(received.end, Received::End::overflow);
    // One byte beyond the cap is read as proof that more was there; with exactly 1000 the two
    // cases could not be told apart.
    EXPECT_EQ(received.bytes.size(), 1001u);

    // Exactly the cap is a reply, not a flood.
    transport.receive(1 << 20);
    // The receive just before took the 3999 bytes left of the 5000; otherwise they would be
    // counted with these.
    server.send(std::string(1000, 'y'));
    const Received exact = transport.receive(1000);
    EXPECT_EQ(exact.end, Received::End::none);
    EXPECT_EQ(exact.bytes, std::string(1000, 'y'));
}

TEST(SocketTransport, ABytesThenCloseIsReadBeforeTheClose)
{
    LoopbackServer server;
    SocketTransport transport;
    ASSERT_TRUE(transport.connect("127.0.0.1", server.port(), kTimeout));
    ASSERT_TRUE(server.accept());
    server.send("soobsПока");
    server.close_connection();
    // The bytes and the end of the stream are both in the client's socket by now, so a single
    // receive must report the two together.
    const Received received = transport.receive(1024);
    EXPECT_EQ(received.bytes, "soobsПока");
    EXPECT_EQ(received.end, Received::End::closed);
}

TEST(SocketTransport, WritingToAGoneServerFailsWithoutKillingTheProgram)
{
    LoopbackServer server;
    SocketTransport transport;
    ASSERT_TRUE(transport.connect("127.0.0.1", server.port(), kTimeout));
    ASSERT_TRUE(server.accept());
    server.close_connection();
    bool failed = false;
    // The first writes may still succeed, because the system takes them before the server's reset
    // comes back. Up to 50 tries, 10 ms apart, give it time to arrive.
    for (int i = 0; i < 50 && !failed; ++i) {
        // The negation tests for an empty optional: a send that took 0 bytes would not count as
        // failed.
        failed = !transport.send(std::string(1000, 'z'));
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace menu::publication

namespace menu::publication {
namespace {

TEST(SocketTransport, AServerThatDoesNotAcceptInTimeIsGivenUpAfterTheTimeOut)
{
    // A listener whose queue is full drops new connections unanswered.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // The address was bound with port 0, which lets the system choose; getsockname filled in the
    // number it chose.
    const std::uint16_t port = ntohs(address.sin_port);

    std::vector<std::unique_ptr<SocketTransport>> queued;
    bool refused = false;
    const auto start = std::chrono::steady_clock::now();
    // How many connections fit the queue is up to the system, so the loop goes on until one fails.
    // Those that succeeded stay in `queued`, still open.
    for (int i = 0; i < 8 && !refused; ++i) {
        queued.push_back(std::make_unique<SocketTransport>());
        refused = !queued.back()->connect("127.0.0.1", port, std::chrono::milliseconds(400));
    }
    const auto spent = std::chrono::steady_clock::now() - start;
    ::close(listener);
    EXPECT_TRUE(refused);
    // A guard against a hang, not a measurement: eight tries of 400 ms at most.
    EXPECT_LT(spent, std::chrono::seconds(5));
}

}  // namespace
}  // namespace menu::publication
