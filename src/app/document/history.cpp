#include "app/document/history.h"

#include <algorithm>

namespace menu::app {

namespace {

const std::string kNoName;

}  // namespace

void History::clear()
{
    pushed_ = 0;
    steps_.clear();
    done_ = 0;
    saved_at_ = 0;
}

void History::push(Step step, bool join)
{
    ++pushed_;
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    if (saved_at_ > static_cast<long>(done_)) saved_at_ = kNowhere;  // the saved state was undone
    const auto cells_only = [](const Step& s) {
        return s.in_book && !s.outside && s.titles.empty() && s.sheets_after == s.sheets_before;
    };
    if (join && done_ > 0 && saved_at_ != static_cast<long>(done_) && steps_.back().name == step.name &&
        cells_only(steps_.back()) && cells_only(step)) {
        steps_.back().rows.absorb(std::move(step.rows));
        return;
    }
    steps_.push_back(std::move(step));
    ++done_;
    if (steps_.size() > kMaxSteps) {
        steps_.erase(steps_.begin());
        --done_;
        saved_at_ = saved_at_ > 0 ? saved_at_ - 1 : kNowhere;
    }
}

bool History::unsaved() const
{
    if (saved_at_ == kNowhere) return true;
    const auto saved = static_cast<std::size_t>(saved_at_);
    for (std::size_t i = std::min(saved, done_); i < std::max(saved, done_); ++i)
        if (steps_[i].in_book) return true;
    return false;
}

const std::string& History::undo_name() const
{
    return can_undo() ? steps_[done_ - 1].name : kNoName;
}

const std::string& History::redo_name() const
{
    return can_redo() ? steps_[done_].name : kNoName;
}

void History::undo(spreadsheet::Workbook& book)
{
    if (!can_undo()) return;
    // A setting outside that cannot be written back throws before anything is exchanged.
    exchange(steps_[done_ - 1], book, true);
    --done_;
}

void History::take_back(spreadsheet::Workbook& book)
{
    if (!can_undo()) return;
    undo(book);
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    if (saved_at_ > static_cast<long>(done_)) saved_at_ = kNowhere;  // saved with the step forgotten
}

void History::redo(spreadsheet::Workbook& book)
{
    if (!can_redo()) return;
    exchange(steps_[done_], book, false);
    ++done_;
}

void History::exchange(Step& step, spreadsheet::Workbook& book, bool undo)
{
    if (step.outside) step.outside();
    spreadsheet::Sheets& sheets = book.sheets;
    // Taken back, the added sheets leave last, after their rows are back as the step found them;
    // done again, they come first, so their rows can be put again.
    if (!undo)
        for (auto it = step.added.rbegin(); it != step.added.rend(); ++it) sheets.put_back(std::move(*it));
    if (!undo) step.added.clear();
    step.rows.swap_back();
    for (auto& [index, title] : step.titles)
        if (spreadsheet::Sheet* sheet = sheets.sheet(index)) std::swap(sheet->title, title);
    if (undo)
        while (sheets.count() > step.sheets_before) step.added.push_back(sheets.take_last());
}

}  // namespace menu::app
