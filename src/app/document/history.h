// The steps of change of a document since its base was loaded, for undo and redo, and where the
// file stands among them: the base is unsaved while the step it was saved at is not the present
// one.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "spreadsheet/change_log.h"
#include "spreadsheet/workbook.h"

namespace menu::app {

class History
{
  public:
    // What a change did: the rows of the sheets it changed, the titles it changed, the sheets it
    // added. Taking it back and putting it again exchange the present state with the kept one.
    struct Step
    {
        std::string name;
        spreadsheet::ChangeLog rows;
        std::vector<std::pair<int, std::string>> titles;  // sheet, the other title
        // What the step changed outside the workbook (a setting kept in a file of the data
        // folder): exchanged with the present one when the step is taken back or done again.
        std::function<void()> outside;
        bool in_book = true;    // the step changed the workbook, so the file differs from it
        int sheets_before = 0;  // sheets past it were added by the step
        int sheets_after = 0;
        std::vector<std::unique_ptr<spreadsheet::Sheet>> added;  // held here while undone
    };

    // The history of a base just loaded or saved: nothing to undo, nothing unsaved.
    void clear();
    // A step done: what was undone can no longer be redone. With `join`, a step of the same name
    // as the one just done, with no save between them (a price typed key by key), joins it.
    void push(Step step, bool join = false);
    // A change no step recorded: the base is unsaved until it is saved, whatever is undone.
    void mark_unsaved() { saved_at_ = kNowhere; }
    void mark_saved() { saved_at_ = static_cast<long>(done_); }
    // Some step between the saved state and the present one changed the workbook.
    bool unsaved() const;

    bool can_undo() const { return done_ > 0; }
    // Counts the steps pushed since the history began, joined ones too.
    std::size_t pushed() const { return pushed_; }
    bool can_redo() const { return done_ < steps_.size(); }
    const std::string& undo_name() const;
    const std::string& redo_name() const;
    // Take back the last step done, or do again the last one taken back, on `book`.
    void undo(spreadsheet::Workbook& book);
    void redo(spreadsheet::Workbook& book);
    // Takes back the last step done and forgets it, so it cannot be done again: an entry refused
    // after it was stored key by key leaves no trace.
    void take_back(spreadsheet::Workbook& book);

    // At most this many steps are kept, the oldest going first.
    static constexpr std::size_t kMaxSteps = 100;

  private:
    static constexpr long kNowhere = -1;
    static void exchange(Step& step, spreadsheet::Workbook& book, bool undo);

    std::vector<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are done
    std::size_t pushed_ = 0;
    long saved_at_ = 0;  // done_ when the base was last loaded or saved; kNowhere when unknown
};

}  // namespace menu::app
