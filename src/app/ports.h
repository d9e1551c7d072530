// What the editor needs from a person and from the desktop. The window implements these with
// Qt, the tests with a script of answers, menu-tool by answering Yes and printing messages.
//
// How a window follows the pages
// ------------------------------
// The pages keep everything the window shows in plain page states (page_state.h and the page
// headers); the window only displays them and hands edits back as commands. Each page names the
// parts of its state a view shows (a PagePart: a grid, a list, a group of fields, a dialog), and a
// view follows the parts it shows (PagePart::follow). After a command has changed a part, its
// page tells the part's views what changed:
//
//   Change            `part` names the part.
//     Change::Kind::reset     rows may have come or gone, or everything is new: a table or list
//                             model does beginResetModel()/endResetModel(); a group of fields
//                             reads all of its fields again.
//     Change::Kind::cells     rows first_row…last_row, columns first_col…last_col hold new texts
//                             (last_row or last_col kEnd: through the last one): the model emits
//                             dataChanged for exactly that range, so an edit open in another cell
//                             stays open. In a list, column 0 is the caption and the check box,
//                             columns 1… the sub-items.
//     Change::Kind::inserted  rows first_row…last_row are new; the rows from there on moved down:
//                             beginInsertRows()/endInsertRows().
//     Change::Kind::removed   rows first_row…last_row went; the rows below moved up:
//                             beginRemoveRows()/endRemoveRows().
//     Change::Kind::current   the chosen row (list) or current cell (grid) moved: the view moves
//                             its current index to what the state says.
//   A model keeps its own count of rows and changes it only on these notices: the state is
//   already changed when a notice arrives. A field whose text is the same as shown is best left
//   alone, so a field being typed in keeps its cursor.
//
//   Event             something for the part's views to do once: move the keyboard focus, start
//     the cook animation, show or hide a dialog. Nothing of it stays set in the page states.
//
// A text a window hands to a command (edit_cell, a key released in a grid) is announced like any
// other change; a model inside its own setData() has it already.
//
// Outside the busy state every notice is delivered as it is raised. Inside it they are held and
// merged (a reset of a part swallows every other notice of that part, a range swallows the
// ranges inside it), so a view never redraws a page row by row while a long command fills it.
// The held changes are delivered before the window gets control: before a pump, a question, a
// message or any other call of the Ui, and when the busy state ends, before busy(false). The
// held events follow busy(false), when the window takes input again. Every notice delivered also
// reaches the Ui (changed, happened), after the part's views: a log for the tests, and for the
// window a moment to show what can be undone now.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/page_part.h"
#include "app/rgb.h"

namespace menu::app {

// Through the last row or column.
inline constexpr int kEnd = -1;

struct Change
{
    enum class Kind
    {
        reset,
        cells,
        inserted,
        removed,
        current,
    };

    const PagePart* part = nullptr;
    Kind kind = Kind::reset;
    int first_row = 0;
    int last_row = kEnd;
    int first_col = 0;
    int last_col = kEnd;

    // Everything of the part.
    static Change whole(const PagePart& part) { return {&part, Kind::reset}; }
    // Every column of rows first…last.
    static Change rows(const PagePart& part, int first, int last = kEnd)
    {
        return {&part, Kind::cells, first, last};
    }
    static Change row(const PagePart& part, int row) { return rows(part, row, row); }
    // Columns first…last of every row.
    static Change columns(const PagePart& part, int first, int last)
    {
        return {&part, Kind::cells, 0, kEnd, first, last};
    }
    static Change column(const PagePart& part, int col) { return columns(part, col, col); }
    // Columns first_col…last_col of one row.
    static Change cells(const PagePart& part, int row, int first_col, int last_col)
    {
        return {&part, Kind::cells, row, row, first_col, last_col};
    }
    static Change cell(const PagePart& part, int col, int row) { return cells(part, row, col, col); }
    static Change inserted(const PagePart& part, int first, int last)
    {
        return {&part, Kind::inserted, first, last};
    }
    static Change removed(const PagePart& part, int first, int last)
    {
        return {&part, Kind::removed, first, last};
    }
    static Change current(const PagePart& part) { return {&part, Kind::current}; }

    bool operator==(const Change&) const = default;
};

struct Event
{
    enum class Kind
    {
        focus_product_entry,  // the product entry "Материальная ценность" takes the focus
        focus_dish_name,      // the dish name field takes the focus
        focus_dish_cell,      // the dish-composition grid takes the focus at (col, row)
        start_cook,           // the cook beside the requisition grid plays once, unless playing
        show_rename,          // the rename dialog opens (its texts: RenameDialogState)
        hide_rename,
        show_copy,  // the copy dialog opens (CopyDialogState)
        hide_copy,
        show_unused,  // "Неиспользуемые продукты" opens (RequisitionState::unused)
        hide_unused,
    };

    const PagePart* part = nullptr;  // the part whose views do it
    Kind kind = Kind::start_cook;
    int col = -1;
    int row = -1;

    static Event of(const PagePart& part, Kind kind, int col = -1, int row = -1)
    {
        return {&part, kind, col, row};
    }

    bool operator==(const Event&) const = default;
};

// The answers to an offer to save before the base in memory, or the dish in the editor, is left.
enum class SaveAnswer
{
    save,     // «Сохранить»: save, then go on
    discard,  // «Не сохранять»: go on without saving
    cancel,   // «Отмена»: stay where the person is
};

// Readable forms for logs and test failures: "dish_grid cells rows 3 columns 2-3", "start_cook".
std::string to_string(const Change& change);
std::string to_string(const Event& event);

class Ui
{
  public:
    virtual ~Ui() = default;
    // A Yes/No question captioned «Внимание!»; true for Yes.
    virtual bool confirm(const std::string& text) = 0;
    // The same question with «Нет» as the answer Enter gives, where Yes loses something for good
    // (a file someone else saved); where nobody is asked it is answered as confirm answers.
    virtual bool confirm_no_by_default(const std::string& text) { return confirm(text); }
    // A message with one button, captioned «Информация».
    virtual void inform(const std::string& text) = 0;
    // A question captioned «Внимание!» with the buttons «Сохранить», «Не сохранять» and «Отмена».
    virtual SaveAnswer ask_to_save(const std::string& text) = 0;
    // Shows or hides the busy indicator and disables or enables the window.
    virtual void busy(bool on) = 0;
    // How far a long command of many steps has come («День 5 из 22: 05.10.2026»), shown with the
    // busy indicator until the busy state ends; nothing where there is nobody to show it to.
    virtual void progress(const std::string& text) { (void)text; }
    // Lets pending window events through during a long command. Called only in the busy state,
    // at most about every 30 ms.
    virtual void pump() = 0;
    // Lets the user pick a file whose name matches one of the patterns ("*.jpg"); nullopt when
    // cancelled.
    virtual std::optional<std::filesystem::path> choose_file(const std::vector<std::string>& patterns) = 0;
    // Lets the user pick a folder, starting at `initial` (empty: where the desktop starts);
    // nullopt when cancelled. Where nobody can pick one (menu-tool) it is cancelled.
    virtual std::optional<std::filesystem::path> choose_folder(const std::string& caption,
                                                               const std::filesystem::path& initial)
    {
        (void)caption;
        (void)initial;
        return std::nullopt;
    }
    // Lets the user pick a colour, preset to `initial`; nullopt when cancelled.
    virtual std::optional<Rgb> choose_color(Rgb initial) = 0;
    virtual void open_folder(const std::filesystem::path& folder) = 0;
    virtual void preview(const std::filesystem::path& document) = 0;
    // A notice was delivered to the views of its part (see the top of this file).
    virtual void changed(const Change& change) = 0;
    virtual void happened(const Event& event) = 0;
};

// Today and now, so "tomorrow", the weekday and time stamps can be tested; and a steady time for
// spacing the pumps of a long command.
class Clock
{
  public:
    virtual ~Clock() = default;
    virtual std::chrono::year_month_day today() const = 0;
    virtual std::chrono::system_clock::time_point now() const = 0;
    // Never goes back; the system's steady clock unless a test drives it.
    virtual std::chrono::steady_clock::time_point ticks() const { return std::chrono::steady_clock::now(); }
};

// The system's clock in local time.
class SystemClock final : public Clock
{
  public:
    std::chrono::year_month_day today() const override;
    std::chrono::system_clock::time_point now() const override;
};

// Repeating work, such as the poll of the publication: the window backs it with a QTimer;
// menu-tool and the tests call ManualTimer::fire() in a loop of their own. The core never waits.
class Timer
{
  public:
    virtual ~Timer() = default;
    // Calls `tick` every `interval` until stop(); a running timer takes the new interval and tick.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

// A timer that ticks only when told to.
class ManualTimer final : public Timer
{
  public:
    void start(std::chrono::milliseconds interval, std::function<void()> tick) override
    {
        interval_ = interval;
        tick_ = std::move(tick);
        running_ = true;
    }
    void stop() override { running_ = false; }
    bool running() const override { return running_; }
    std::chrono::milliseconds interval() const { return interval_; }
    // One tick, when running; false when stopped. The tick may stop or restart the timer.
    bool fire()
    {
        if (!running_) return false;
        const std::function<void()> tick = tick_;
        if (tick) tick();
        return true;
    }

  private:
    std::chrono::milliseconds interval_{0};
    std::function<void()> tick_;
    bool running_ = false;
};

}  // namespace menu::app
