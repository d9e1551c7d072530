/*
 * Carries the editor's questions, progress and change notices to the Qt side, converting texts,
 * paths and colours on the way. A long command calls busy(true), then pump() repeatedly, and
 * busy(false) at the end. pump() decides when the command has lasted long enough to be shown and
 * lets painting and timers run. busy_ says that a command is running, busy_shown_ that the window
 * displays it; questions and messages pause the indicator only in the second case.
 */
#include "ui/window_ui.h"

#include <QCoreApplication>
#include <QStringList>

#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace menu::ui {

namespace {

// The indicator would cover the middle of a question asked over the window; it steps aside.
class IndicatorAside
{
  public:
    // The flag is copied so that the destructor restarts only an indicator that this constructor
    // stopped.
    explicit IndicatorAside(WindowUi& ui, bool busy) : ui_(ui), busy_(busy)
    {
        if (busy_) ui_.indicator().stop();
    }
    ~IndicatorAside()
    {
        if (busy_) ui_.indicator().start();
    }
    // A copy would start the indicator a second time from its own destructor.
    IndicatorAside(const IndicatorAside&) = delete;
    IndicatorAside& operator=(const IndicatorAside&) = delete;

  private:
    WindowUi& ui_;
    bool busy_;
};

}  // namespace

// Empty patterns are skipped: "*.jpg", "" and "*.jpeg" give "Файлы (*.jpg *.jpeg)". If none is
// left, the result is an empty string instead of a filter with empty brackets.
QString file_filter(const std::vector<std::string>& patterns)
{
    QStringList shown;
    for (const std::string& pattern : patterns)
        if (!pattern.empty()) shown << text_of(pattern);
    if (shown.isEmpty()) return {};
    return QStringLiteral("Файлы (%1)").arg(shown.join(QLatin1Char(' ')));
}

void WindowUi::attach(MainWindow* window)
{
    window_ = window;
    indicator_.follow(window);
}

// Before the window is attached or while it is hidden, dialogs get no parent and stand as windows
// of their own.
QWidget* WindowUi::parent_widget() const
{
    return window_ && window_->isVisible() ? window_ : nullptr;
}

// The guard lives until the answer has been obtained, so the indicator returns only after the
// dialog call is over. The other questions and inform() work the same way.
bool WindowUi::confirm(const std::string& text)
{
    IndicatorAside aside(*this, busy_shown_);
    return dialogs_.ask(parent_widget(), text_of(text));
}

bool WindowUi::confirm_no_by_default(const std::string& text)
{
    IndicatorAside aside(*this, busy_shown_);
    return dialogs_.ask_no_by_default(parent_widget(), text_of(text));
}

app::SaveAnswer WindowUi::ask_to_save(const std::string& text)
{
    IndicatorAside aside(*this, busy_shown_);
    return dialogs_.ask_to_save(parent_widget(), text_of(text));
}

void WindowUi::inform(const std::string& text)
{
    IndicatorAside aside(*this, busy_shown_);
    dialogs_.tell(parent_widget(), text_of(text));
}

void WindowUi::progress(const std::string& text)
{
    indicator_.set_text(text_of(text));
}

// Switching on only notes the time; nothing is greyed yet. Calls are not counted, so one
// busy(false) ends the state however many busy(true) came before.
void WindowUi::busy(bool on)
{
    busy_ = on;
    if (on) {
        // No second command can start meanwhile: pump() lets no input through.
        busy_since_ = clock_.ticks();
        return;
    }
    if (busy_shown_) indicator_.stop();
    busy_shown_ = false;
    if (window_) window_->set_busy(false);
}

// Does nothing outside a busy command or when already shown, so pump() may call it without
// checking busy_, and the indicator is started once per command.
void WindowUi::show_busy()
{
    if (!busy_ || busy_shown_) return;
    busy_shown_ = true;
    if (window_) window_->set_busy(true);
    indicator_.start();
}

void WindowUi::pump()
{
    ++pumps_;
    // A command begun at 1000 ms is still unmarked at 1249 and is shown by the first pump from
    // 1250 on. One that does not pump after that point stays unmarked. This precedes
    // processEvents() so that the same call can paint the busy look.
    if (!busy_shown_ && clock_.ticks() - busy_since_ >= kBusyShownAfter) show_busy();
    // Timers and painting go through; the person's input waits, so no second command starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::optional<std::filesystem::path> WindowUi::choose_file(const std::vector<std::string>& patterns)
{
    const auto file = dialogs_.choose_file(parent_widget(), file_filter(patterns));
    if (!file) return std::nullopt;
    // Paths cross between Qt and the standard library as UTF-16, which keeps Cyrillic names intact
    // whatever the narrow encoding is.
    return std::filesystem::path(file->toStdU16String());
}

// An empty result from the dialog is passed on as nullopt and not replaced by the initial colour.
std::optional<app::Rgb> WindowUi::choose_color(app::Rgb initial)
{
    const auto colour = dialogs_.choose_colour(parent_widget(), colour_of(initial));
    if (!colour) return std::nullopt;
    return rgb_of(*colour);
}

std::optional<std::filesystem::path> WindowUi::choose_folder(const std::string& caption,
                                                             const std::filesystem::path& initial)
{
    const auto folder = dialogs_.choose_folder(parent_widget(), text_of(caption),
                                               QString::fromStdU16String(initial.u16string()));
    if (!folder) return std::nullopt;
    return std::filesystem::path(folder->toStdU16String());
}

void WindowUi::open_folder(const std::filesystem::path& folder)
{
    show_folder(dialogs_, parent_widget(), QString::fromStdU16String(folder.u16string()));
}

void WindowUi::preview(const std::filesystem::path& document)
{
    dialogs_.preview(parent_widget(), QString::fromStdU16String(document.u16string()));
}

void WindowUi::changed(const app::Change& change)
{
    if (window_) window_->changed(change);
}

void WindowUi::happened(const app::Event&)
{
    // The views of the part do it.
}

}  // namespace menu::ui
