/*
 * Drives Client against an in-memory connection, so partial writes, replies and failures are laid
 * down beforehand and no socket is involved. A test fills the script's queues, calls connect, send
 * and poll, then checks the poll's result and the bytes the script collected. The test owns the
 * transport and Client works on that same object, so the script can be changed between calls. One
 * poll both pushes out bytes still waiting and takes one arrival, which is why the queues advance
 * in step with the polls.
 */
#include "publication/client.h"

#include <gtest/gtest.h>

#include <deque>

namespace menu::publication {
namespace {

// A connection whose server is a script: what it will take per send, what each look finds.
class ScriptedTransport : public Transport
{
  public:
    bool reachable = true;
    std::deque<Received> arrivals;        // one per receive; nothing arrived when empty
    std::deque<std::size_t> send_limits;  // bytes taken per send; everything when empty
    bool send_fails = false;
    std::string wire;  // everything taken so far
    int connects = 0;
    int closes = 0;
    std::size_t last_cap = 0;

    // Address and time-out are ignored: `reachable` alone decides, and a failed attempt still
    // counts in `connects`.
    bool connect(const std::string&, std::uint16_t, std::chrono::milliseconds) override
    {
        ++connects;
        open_ = reachable;
        return open_;
    }
    bool connected() const override { return open_; }
    // Uses up one limit per call. A limit of 0 plays a connection that is full for the moment: the
    // result is 0, which is not the failure that nullopt reports.
    std::optional<std::size_t> send(std::string_view bytes) override
    {
        if (send_fails) return std::nullopt;
        std::size_t take = bytes.size();
        if (!send_limits.empty()) {
            take = std::min(take, send_limits.front());
            send_limits.pop_front();
        }
        wire.append(bytes.substr(0, take));
        return take;
    }
    // The cap is recorded, not applied. An arrival longer than the cap comes back whole, so a
    // script must mark an overflow itself.
    Received receive(std::size_t cap) override
    {
        last_cap = cap;
        if (arrivals.empty()) return {};
        Received next = std::move(arrivals.front());
        arrivals.pop_front();
        return next;
    }
    // Only a close that ends an open connection counts, so repeated calls leave `closes` as it
    // was.
    void close() override
    {
        if (open_) ++closes;
        open_ = false;
    }

  private:
    bool open_ = false;
};

TEST(Client, ConnectsOnceSendsAndPollsUntilTheServerEndsIt)
{
    ScriptedTransport transport;
    Client client(transport);
    EXPECT_EQ(client.state(), Client::State::idle);

    ASSERT_TRUE(client.connect("menu.example", 5000));
    ASSERT_TRUE(client.connect("menu.example", 5000));  // already open
    EXPECT_EQ(transport.connects, 1);
    EXPECT_EQ(client.state(), Client::State::polling);
    EXPECT_TRUE(client.send("conecStola;b\r\n"));
    EXPECT_EQ(transport.wire, "conecStola;b\r\n");

    // Both arrivals are queued before the first poll, which must still hand over "conec" alone.
    transport.arrivals.push_back({"conec", Received::End::none});
    transport.arrivals.push_back({"soobsOK", Received::End::closed});
    const Client::Poll first = client.poll();
    EXPECT_EQ(first.reply, "conec");
    EXPECT_EQ(first.end, Client::End::none);
    EXPECT_EQ(transport.last_cap, 1024u * 1024u);

    // What arrived with the close is still the reply.
    const Client::Poll second = client.poll();
    EXPECT_EQ(second.reply, "soobsOK");
    EXPECT_EQ(second.end, Client::End::closed);
    EXPECT_EQ(client.state(), Client::State::idle);
}

TEST(Client, AnUnreachableServerLeavesItIdle)
{
    ScriptedTransport transport;
    transport.reachable = false;
    Client client(transport);
    EXPECT_FALSE(client.connect("nowhere", 1));
    EXPECT_EQ(client.state(), Client::State::idle);
    EXPECT_FALSE(client.send("x\r\n"));
    EXPECT_EQ(transport.wire, "");
}

TEST(Client, WhatTheConnectionCannotTakeNowGoesWithTheNextPolls)
{
    ScriptedTransport transport;
    // The message has 12 bytes. The send places 3 ("pub"), the first poll 0, the second 4
    // ("llSt"), and the third, with no limit left, the remaining 5. A second write attempt within
    // one poll would use up the limits too early and show here.
    transport.send_limits = {3, 0, 4};
    Client client(transport);
    ASSERT_TRUE(client.connect("h", 1));
    ASSERT_TRUE(client.send("publlStolX\r\n"));
    EXPECT_EQ(transport.wire, "pub");
    client.poll();
    EXPECT_EQ(transport.wire, "pub");
    client.poll();
    EXPECT_EQ(transport.wire, "publlSt");
    client.poll();
    EXPECT_EQ(transport.wire, "publlStolX\r\n");
}

TEST(Client, EveryWayAConnectionEndsClosesIt)
{
    struct Case
    {
        const char* what;
        Received arrival;
        bool send_fails;
        Client::End end;
        std::string reply;
    };
    // A broken connection is reported as closed, like an orderly end. Neither a flood nor a failed
    // write hands over text: both replies stay empty although bytes are scripted for them.
    const Case cases[] = {
        {"closed at once", {"", Received::End::closed}, false, Client::End::closed, ""},
        {"broken", {"", Received::End::failed}, false, Client::End::closed, ""},
        {"flood", {std::string(100, 'x'), Received::End::overflow}, false, Client::End::flood, ""},
        {"write fails", {"soobsnever read", Received::End::none}, true, Client::End::closed, ""},
    };
    for (const auto& c : cases) {
        ScriptedTransport transport;
        Client client(transport, {std::chrono::milliseconds(400), 64, 150});
        ASSERT_TRUE(client.connect("h", 1));
        transport.send_limits = {0};  // the first message waits in the client
        ASSERT_TRUE(client.send("m\r\n"));
        // Set only after the client accepted the message with 0 bytes taken, so the three waiting
        // bytes are what the poll tries to write and fails on.
        transport.send_fails = c.send_fails;
        transport.arrivals.push_back(c.arrival);
        const Client::Poll poll = client.poll();
        EXPECT_EQ(poll.end, c.end) << c.what;
        EXPECT_EQ(poll.reply, c.reply) << c.what;
        EXPECT_EQ(client.state(), Client::State::idle) << c.what;
        EXPECT_EQ(transport.closes, 1) << c.what;
        client.disconnect();  // a second close changes nothing
        EXPECT_EQ(transport.closes, 1) << c.what;
    }
}

TEST(Client, AServerThatNeverEndsTheExchangeIsClosedAfterTheSilentPolls)
{
    ScriptedTransport transport;
    // The last limit counts polls since the message: with 5, four polls report none and the fifth
    // ends as silent.
    Client client(transport, {std::chrono::milliseconds(400), 1024, 5});
    ASSERT_TRUE(client.connect("h", 1));
    ASSERT_TRUE(client.send("m\r\n"));
    // A trickle of bytes that answer nothing does not keep the connection alive.
    for (int i = 0; i < 4; ++i) {
        transport.arrivals.push_back({"x", Received::End::none});
        EXPECT_EQ(client.poll().end, Client::End::none) << i;
    }
    EXPECT_EQ(client.poll().end, Client::End::silent);
    EXPECT_EQ(client.state(), Client::State::idle);

    // A new message starts the count again.
    ASSERT_TRUE(client.connect("h", 1));
    // These three use up part of the five. Without a restart by the send below, the second poll
    // after it would already be silent.
    for (int i = 0; i < 3; ++i) client.poll();
    ASSERT_TRUE(client.send("m\r\n"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(client.poll().end, Client::End::none) << i;
    EXPECT_EQ(client.poll().end, Client::End::silent);
}

TEST(Client, APollOfAClosedClientEndsAtOnce)
{
    ScriptedTransport transport;
    Client client(transport);
    EXPECT_EQ(client.poll().end, Client::End::closed);
    EXPECT_EQ(client.state(), Client::State::idle);
}

}  // namespace
}  // namespace menu::publication
