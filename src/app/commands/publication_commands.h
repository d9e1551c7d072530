// Publication of the day's menu on the school's server, and its withdrawal: "Опубликовать" and
// "Отменить публикацию" of the editing mode. The first message goes out inside the command; the
// server's replies are taken by a poll every 200 ms through the editor's Timer, which answers a
// "conec" with the menu and ends the exchange on a "soobs" or an "error". The window is never
// held longer than the connect time-out.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "publication/client.h"
#include "publication/transport.h"
#include "spreadsheet/workbook.h"

namespace menu::app {

class Workplace;

// How the last exchange with the server went, for a caller that waits for it (menu-tool).
enum class PublicationOutcome
{
    none,         // nothing sent yet
    waiting,      // a message went out; the reply has not come
    message,      // the server's "soobs" message was shown
    refused,      // "error": no access
    not_set,      // server use off, or no address or port
    bad_port,     // the port is not a number from 0 to 65535
    unreachable,  // no connection within the time-out
    lost,         // the connection ended before the server answered
    flood,        // the server sent more than a poll takes
    silent,       // the server did not answer in time
    repeated,     // the server asked for the menu again after it had been sent
    failed,       // the menu could not be built
};

class PublicationCommands
{
  public:
    // The menu fragment the server takes: the table of kind `kind` with its sections, dishes,
    // yields and prices, one line of UTF-8 text.
    using MenuFragment = std::function<std::string(const spreadsheet::Workbook& book, std::string_view kind)>;

    static constexpr std::chrono::milliseconds kPollInterval{200};
    // The longest an exchange may last, from the first message to the server's last word.
    static constexpr std::chrono::seconds kExchangeTime{5};

    explicit PublicationCommands(Workplace& work);
    ~PublicationCommands();
    PublicationCommands(const PublicationCommands&) = delete;
    PublicationCommands& operator=(const PublicationCommands&) = delete;

    // "Опубликовать": asks, then sends the login; the menu follows when the server lets it in.
    void publish();
    // "Отменить публикацию": asks, then sends the withdrawal of the day's menu of the kind.
    void withdraw();
    // Opens the connection unless it is open, starts the poll and sends `line` (the bytes of one
    // protocol line). Says so when the server is not set up or cannot be reached.
    void connect_and_send(const std::string& line);
    // Sends `line` on the open connection; a connection that cannot take it is closed.
    void send(const std::string& line);
    // Stops the poll and closes the connection; a second call changes nothing.
    void disconnect();
    // The poll: takes what the server sent since the last one and answers it.
    void poll();
    // The connection ended under the poll: closes it and tells the user why.
    void connection_ended(publication::Client::End why);

    bool connected() const { return client_->open(); }
    PublicationOutcome outcome() const { return outcome_; }

    // For tests: another connection, other limits, another maker of the menu fragment.
    void use_transport(std::unique_ptr<publication::Transport> transport);
    void set_limits(const publication::ClientLimits& limits);
    void use_menu_fragment(MenuFragment fragment) { menu_fragment_ = std::move(fragment); }

  private:
    // The kind, the server and its port the exchange needs are there; otherwise the person is told
    // what is missing and false is returned.
    bool ready_to_exchange();
    // The kind number the server knows the kind by: its place in the kind selector, from 1.
    int kind_number() const;
    std::string publish_line();
    // A command of the person begins an exchange: its time starts, no menu has gone yet.
    void begin_exchange();
    // Ends the exchange with a word to the person.
    void give_up(PublicationOutcome outcome, std::string_view message);

    Workplace& work_;
    std::unique_ptr<publication::Transport> transport_;
    std::unique_ptr<publication::Client> client_;
    MenuFragment menu_fragment_;
    PublicationOutcome outcome_ = PublicationOutcome::none;
    // The exchange under way: whether it runs, when its time is up, whether the menu went, and
    // since when its polls wait for a command or a question to end.
    bool exchange_running_ = false;
    std::chrono::steady_clock::time_point deadline_{};
    bool menu_sent_ = false;
    std::optional<std::chrono::steady_clock::time_point> held_since_;
};

}  // namespace menu::app
