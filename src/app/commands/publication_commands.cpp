/*
 * Runs a short exchange of lines with a server: a command checks the settings, asks the person,
 * connects and sends the first line, and a timer then polls for the replies. Publishing takes two
 * steps, the login first and the menu only when a reply asks for it; withdrawal begins with its
 * own line. The deadline, the sent flag and the time polls were held back belong to one exchange
 * and are reset by begin_exchange before its first line. When a poll finds the exchange over, it
 * goes through disconnect before the person is told, so the timer is already stopped while the
 * message is shown.
 */
#include "app/commands/publication_commands.h"

#include <charconv>

#include "app/workplace.h"
#include "catalogue/calculation.h"
#include "common/error.h"
#include "documents/menu_fragment.h"
#include "publication/socket_transport.h"
#include "publication/wire_format.h"

namespace menu::app {

namespace {

using publication::Client;
using publication::ReplyKind;

constexpr std::string_view kNoServerData = "Не указаны данные сервера\r\nПроверьте настройки";
constexpr std::string_view kUnavailable = "Сервер временно недоступен";
constexpr std::string_view kRefused = "У вас нет прав доступа к серверу";
constexpr std::string_view kNoKind = "Не выбран вид меню";
constexpr std::string_view kLost = "Связь с сервером прервана, ответ сервера не получен";
constexpr std::string_view kFlood = "Сервер прислал слишком длинный ответ, соединение закрыто";
constexpr std::string_view kSilent = "Сервер не ответил, соединение закрыто";
constexpr std::string_view kRepeated =
    "Сервер снова запросил меню, хотя оно уже отправлено, соединение закрыто.\r\n"
    "Проверьте на сайте школы, как прошла публикация, и при необходимости повторите позже.";

std::string too_long_message()
{
    return "Сервер не закончил обмен за " + std::to_string(PublicationCommands::kExchangeTime.count()) +
           " секунд, соединение закрыто.\r\n"
           "Проверьте на сайте школы, как прошла публикация, и при необходимости повторите позже.";
}

std::string bad_port_message(const std::string& port)
{
    return "Порт сервера «" + port + "» должен быть целым числом от 0 до 65535\r\nПроверьте настройки";
}

// The port as typed: a decimal number from 0 to 65535, nothing else.
std::optional<std::uint16_t> read_port(const std::string& text)
{
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "80" gives 80, while "80 " stops before the end and is
    // refused. Empty text, a sign and a number too big for unsigned fail in from_chars itself;
    // "70000" is parsed and then fails the range test.
    if (ec != std::errc{} || stop != end || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// The fragment of the day's documents in the form the server takes: no separator, no calories.
std::string published_menu_fragment(const spreadsheet::Workbook& book, std::string_view kind)
{
    return documents::menu_fragment(book, kind, documents::FragmentUse::publication);
}

}  // namespace

// Members are built in the order the header declares them, so transport_ must stay declared before
// client_, which is made on it. Destruction runs the other way and removes the client first.
PublicationCommands::PublicationCommands(Workplace& work)
    : work_(work),
      transport_(std::make_unique<publication::SocketTransport>()),
      client_(std::make_unique<Client>(*transport_)),
      menu_fragment_(published_menu_fragment)
{
}

PublicationCommands::~PublicationCommands()
{
    // The timer's callback holds this object's pointer, so the timer must be stopped before the
    // object goes. The workplace must still exist at this point.
    disconnect();
}

void PublicationCommands::use_transport(std::unique_ptr<publication::Transport> transport)
{
    disconnect();
    // A copy, taken while the old client still exists. That client is then dropped before its
    // transport is replaced, so it does not outlive the transport it was made on.
    const publication::ClientLimits limits = client_->limits();
    client_.reset();
    transport_ = std::move(transport);
    client_ = std::make_unique<Client>(*transport_, limits);
}

void PublicationCommands::set_limits(const publication::ClientLimits& limits)
{
    // The client is replaced as a whole, so an exchange under way is ended first rather than
    // carried over to the new limits.
    disconnect();
    client_ = std::make_unique<Client>(*transport_, limits);
}

int PublicationCommands::kind_number() const
{
    // The selector counts from 0 and the server from 1: the third kind has index 2 and number 3.
    // An index of -1, nothing chosen, gives 0, which ready_to_exchange refuses.
    return work_.canteen().kinds.chosen + 1;
}

bool PublicationCommands::ready_to_exchange()
{
    if (kind_number() < 1) {
        work_.link().ui().inform(std::string(kNoKind));
        return false;
    }
    const SettingsState& settings = work_.settings_state();
    if (!settings.use_server || settings.address.empty() || settings.port.empty()) {
        outcome_ = PublicationOutcome::not_set;
        work_.link().ui().inform(std::string(kNoServerData));
        return false;
    }
    if (!read_port(settings.port)) {
        outcome_ = PublicationOutcome::bad_port;
        work_.link().ui().inform(bad_port_message(settings.port));
        return false;
    }
    return true;
}

void PublicationCommands::publish()
{
    // What the exchange needs is checked before anything is asked.
    if (!ready_to_exchange()) return;
    if (!work_.link().ui().confirm("Опубликовать меню на " + date_text(work_.day()) + "?")) return;
    if (!nutrition_allows(work_, "Опубликовать всё равно?")) return;
    BusyScope busy(work_.link());
    // The time starts only after the questions are answered, so the person's thinking does not use
    // it up. Connecting does count.
    begin_exchange();
    const SettingsState& settings = work_.settings_state();
    connect_and_send(publication::connect_message(settings.login, settings.password));
}

void PublicationCommands::withdraw()
{
    if (!ready_to_exchange()) return;
    if (!work_.link().ui().confirm("Отменить публикацию меню на " + date_text(work_.day()) + "?")) return;
    BusyScope busy(work_.link());
    begin_exchange();
    connect_and_send(publication::withdraw_message(work_.settings_state().organisation, kind_number(),
                                                   date_text(work_.day())));
}

void PublicationCommands::begin_exchange()
{
    exchange_running_ = true;
    deadline_ = work_.clock().ticks() + kExchangeTime;
    menu_sent_ = false;
    held_since_.reset();
}

void PublicationCommands::connect_and_send(const std::string& line)
{
    // A direct call begins its own exchange here. When poll sends the menu, the exchange is
    // already running, so the menu shares the login's deadline and the sent flag is kept.
    if (!exchange_running_) begin_exchange();
    const SettingsState& settings = work_.settings_state();
    if (!settings.use_server || settings.address.empty() || settings.port.empty()) {
        outcome_ = PublicationOutcome::not_set;
        work_.link().ui().inform(std::string(kNoServerData));
        return;
    }
    const auto port = read_port(settings.port);
    if (!port) {
        outcome_ = PublicationOutcome::bad_port;
        work_.link().ui().inform(bad_port_message(settings.port));
        return;
    }
    // An open connection is used again, so the menu follows the login on the same one.
    if (!client_->open() && !client_->connect(settings.address, *port)) {
        outcome_ = PublicationOutcome::unreachable;
        work_.link().ui().inform(std::string(kUnavailable));
        return;
    }
    Timer& timer = work_.timer();
    // The timer already runs when this is reached from poll. It is started before the send because
    // a failed send ends in disconnect, which must have the last word and leave no timer running.
    if (!timer.running()) timer.start(kPollInterval, [this] { poll(); });
    send(line);
}

void PublicationCommands::send(const std::string& line)
{
    if (client_->open() && client_->send(line)) {
        outcome_ = PublicationOutcome::waiting;
        return;
    }
    connection_ended(Client::End::closed);
}

void PublicationCommands::disconnect()
{
    // Leaves outcome_ alone: the callers that end an exchange set it themselves.
    work_.timer().stop();
    client_->disconnect();
    exchange_running_ = false;
}

void PublicationCommands::give_up(PublicationOutcome outcome, std::string_view message)
{
    disconnect();
    outcome_ = outcome;
    work_.link().ui().inform(std::string(message));
}

std::string PublicationCommands::publish_line()
{
    // The figures are those the kind's pages show: the kind is recomputed first.
    const std::string kind = work_.chosen_kind();
    // The returned figures are not used: the call is made for its effect on the book, from which
    // the fragment is built next.
    catalogue::kind_figures(work_.document().book(), kind);
    return publication::publish_message(work_.settings_state().organisation, kind_number(),
                                        date_text(work_.day()),
                                        menu_fragment_(work_.document().book(), kind));
}

void PublicationCommands::poll()
{
    // A long command pumps the window's events, and a question waits for the person: a reply
    // handled then would recompute the base under them. It waits, and so does the exchange's time.
    const auto now = work_.clock().ticks();
    if (work_.link().holds_outside_events()) {
        // Only the first held poll notes the time; later ones must not move it, or part of the
        // wait would be lost.
        if (!held_since_) held_since_ = now;
        return;
    }
    if (held_since_) {
        // The deadline moves by the whole wait: an exchange due to end at 5.0 s and held from 1.2
        // s to 4.2 s now ends at 8.0 s.
        deadline_ += now - *held_since_;
        held_since_.reset();
    }
    // The connection was closed outside this poll, so the timer is stopped without a message and
    // the outcome stays as it was.
    if (!client_->open()) {
        disconnect();
        return;
    }
    // One poll can bring both a reply and the end of the connection. The reply is looked at first,
    // so a server that answers and hangs up at once has its message shown instead of a notice of a
    // lost connection.
    const Client::Poll poll = client_->poll();
    const publication::Reply reply = publication::read_reply(poll.reply);
    switch (reply.kind) {
        case ReplyKind::message:
            // Closed before the message is shown, so no poll runs while it is on the screen.
            disconnect();
            outcome_ = PublicationOutcome::message;
            work_.link().ui().inform(reply.text);
            return;
        case ReplyKind::refused:
            disconnect();
            outcome_ = PublicationOutcome::refused;
            work_.link().ui().inform(std::string(kRefused));
            return;
        case ReplyKind::publish:
            // A connection that ended with the invitation cannot carry the menu.
            if (poll.end != Client::End::none) break;
            // A server that keeps asking would be sent the menu without end.
            if (menu_sent_) {
                give_up(PublicationOutcome::repeated, kRepeated);
                return;
            }
            try {
                const std::string line = publish_line();
                // Set once the line is ready and before it goes out. A menu that cannot be built
                // throws earlier and ends the exchange as failed, with nothing of it sent.
                menu_sent_ = true;
                connect_and_send(line);
            } catch (const std::exception& error) {
                give_up(PublicationOutcome::failed, error_text(error));
            }
            return;
        case ReplyKind::ignored:
            break;
    }
    if (poll.end != Client::End::none) {
        connection_ended(poll.end);
        return;
    }
    // Reached only when this poll brought no reply to act on and the connection still stands, so
    // an answer taken in the very poll that passes the deadline still counts.
    if (exchange_running_ && now >= deadline_) give_up(PublicationOutcome::silent, too_long_message());
}

void PublicationCommands::connection_ended(Client::End why)
{
    disconnect();
    switch (why) {
        case Client::End::none:
            // Nothing ended the connection from the other side, so it is closed without a message
            // and the outcome is kept.
            return;
        case Client::End::closed:
            outcome_ = PublicationOutcome::lost;
            work_.link().ui().inform(std::string(kLost));
            return;
        case Client::End::flood:
            outcome_ = PublicationOutcome::flood;
            work_.link().ui().inform(std::string(kFlood));
            return;
        case Client::End::silent:
            outcome_ = PublicationOutcome::silent;
            work_.link().ui().inform(std::string(kSilent));
            return;
    }
}

}  // namespace menu::app
