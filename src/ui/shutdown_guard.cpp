#include "ui/shutdown_guard.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <atomic>
#include <csignal>

namespace menu::ui {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler can reach no object: it finds the guard's socket here. One guard at a time
// owns it (the program has one window).
std::atomic<int> signal_socket{-1};

extern "C" void wake_event_loop(int)
{
    const int fd = signal_socket.load();
    if (fd < 0) return;
    const char byte = 1;
    // write() is safe in a signal handler; a full socket means a wake-up is pending anyway.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
}

}  // namespace

ShutdownGuard::ShutdownGuard(std::function<void()> on_signal, std::function<void()> on_logout)
    : on_signal_(std::move(on_signal)), on_logout_(std::move(on_logout))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_) != 0) return;
    signal_socket.store(fds_[0]);
    notifier_ = std::make_unique<QSocketNotifier>(fds_[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &ShutdownGuard::signalled);
    struct sigaction action
    {
    };
    action.sa_handler = wake_event_loop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) ::sigaction(number, &action, nullptr);
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { on_logout_(); });
}

ShutdownGuard::~ShutdownGuard()
{
    if (fds_[0] < 0) return;
    struct sigaction action
    {
    };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : kSignals) ::sigaction(number, &action, nullptr);
    signal_socket.store(-1);
    notifier_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void ShutdownGuard::signalled()
{
    char bytes[16];
    while (::read(fds_[1], bytes, sizeof bytes) > 0) {
    }
    on_signal_();
}

}  // namespace menu::ui
