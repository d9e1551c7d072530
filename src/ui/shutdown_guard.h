// The program ended from outside: SIGTERM (a shutdown), SIGHUP (the terminal it was started from
// closed), SIGINT (Ctrl+C there) and a session manager's logout. The signal itself only wakes the
// window's event loop; what to do then (write the unsaved base aside, end) runs there, as any
// other command.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

class QSessionManager;

namespace menu::ui {

class ShutdownGuard final : public QObject
{
    Q_OBJECT

  public:
    // `on_signal` runs in the event loop after one of the signals; `on_logout` when the session
    // manager asks the program to keep its data before a logout.
    ShutdownGuard(std::function<void()> on_signal, std::function<void()> on_logout);
    ~ShutdownGuard() override;
    ShutdownGuard(const ShutdownGuard&) = delete;
    ShutdownGuard& operator=(const ShutdownGuard&) = delete;

  private:
    void signalled();

    std::function<void()> on_signal_;
    std::function<void()> on_logout_;
    int fds_[2] = {-1, -1};  // a signal writes into [0], the event loop reads [1]
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace menu::ui
