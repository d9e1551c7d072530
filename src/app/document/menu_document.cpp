/*
 * Keeps one workbook together with its history, its file and the state of the edit under way.
 * Loading, adopting and copying end in set_book, which swaps the workbook, clears the history and
 * announces the change. The outermost Edit opens a recorded step, and its destructor hands that
 * step to close_step, which decides what the history receives. A load that fails leaves
 * failed_load_ set, and save, write_copy and copy_from ask check_savable before they go on.
 * Observers hear of the unsaved state when it flips, so methods read unsaved() before and after
 * they touch the history.
 */
#include "app/document/menu_document.h"

#include <algorithm>
#include <utility>

#include "base/base_tables.h"
#include "catalogue/figure_bounds.h"
#include "common/error.h"

namespace menu::app {

namespace fs = std::filesystem;

MenuDocument::MenuDocument() : book_(base::new_base_book()) {}

MenuDocument::~MenuDocument() = default;

// A missing table comes back as null and becomes an Error here, so callers use the reference
// unchecked. The reference belongs to the present workbook and dangles once set_book has replaced
// it.
Sheet& MenuDocument::sheet(int index)
{
    Sheet* sheet = book_->sheets.sheet(index);
    if (!sheet) throw Error("В базе нет таблицы номер " + std::to_string(index));
    return *sheet;
}

const Sheet& MenuDocument::sheet(int index) const
{
    const Sheet* sheet = book_->sheets.sheet(index);
    if (!sheet) throw Error("В базе нет таблицы номер " + std::to_string(index));
    return *sheet;
}

int MenuDocument::product_rows() const
{
    // A stored count of 0 becomes 1, because a base without products still has its one empty row
    // and loops over the products must visit it. A count of 7 stays 7.
    return std::max(base::product_rows(settings_sheet()), 1);
}

bool MenuDocument::no_products() const
{
    // Only the name in row 0 is looked at. product_rows gives 1 both for one product and for none,
    // so this test is what tells the two apart.
    return requisition_sheet().cell_text(base::kProductNameCol, base::requisition_row(0)).empty();
}

void MenuDocument::set_book(std::unique_ptr<Workbook> book)
{
    // The history goes with the old workbook, since its steps describe cells and sheets of that
    // one. Observers are told last, so what they read is already the new workbook.
    book_ = std::move(book);
    history_.clear();
    tell(BaseEvent::of(BaseEvent::Kind::everything));
}

MenuDocument::Loaded MenuDocument::load(const fs::path& folder, base::SecretBox& secrets,
                                        const base::Pump& pump)
{
    // Until this load has gone through the workbook is not the base, and saving it would put an
    // empty base in place of the file the user may still want to recover.
    const fs::path container = folder / base::kBaseFileName;
    const fs::path old_base = folder / base::kOldBaseFileName;
    // The old base is named only when it exists and the container does not. With both present, or
    // neither, the container is the file a failure is reported against.
    failed_load_ = fs::exists(container) || !fs::exists(old_base) ? container : old_base;
    stored_password_ = {};
    kept_entries_.clear();
    // The two fixed tables exist whatever happens below, so a failed load leaves a usable base.
    set_book(base::new_base_book());
    base::LoadedBase loaded;
    // The result is gathered in a local, so file_ and stamp_ change only after load_base has
    // returned. On a throw failed_load_ stays set, and check_savable refuses until something
    // clears it.
    try {
        loaded = base::load_base(folder, secrets, pump);
    } catch (const std::exception& error) {
        // An old base names its own file in its messages; a container is named here.
        if (failed_load_ != container) throw;
        throw Error(error_text(error) + "\r\nФайл «" + failed_load_.string() + "» оставлен без изменений.");
    }
    stored_password_ = std::move(loaded.password);
    kept_entries_ = std::move(loaded.kept);
    file_ = loaded.file;
    stamp_ = loaded.stamp;
    // An old base is not loaded yet: its conversion names its own file when it fails.
    if (!loaded.old_base) failed_load_.clear();
    set_book(std::move(loaded.book));
    return {loaded.from_container, loaded.old_base};
}

// Completes a load that returned old_base: that load left failed_load_ set, and clearing it here
// is what allows saving again. mark_unsaved has to follow set_book, which clears the history that
// holds the mark.
void MenuDocument::adopt(std::unique_ptr<Workbook> book)
{
    failed_load_.clear();  // the converted base is the base now
    stored_password_ = {};
    kept_entries_.clear();
    set_book(std::move(book));
    mark_unsaved();
}

void MenuDocument::copy_from(const MenuDocument& source)
{
    // Asked before anything here is touched, so a source whose own load failed throws and leaves
    // this document as it was.
    source.check_savable();
    failed_load_.clear();
    stored_password_ = source.stored_password_;
    kept_entries_ = source.kept_entries_;
    // With an empty path changed_elsewhere answers false for any real file, so the stamp of an
    // earlier base is not compared with a new target.
    file_.clear();
    stamp_ = {};
    set_book(spreadsheet::copy_of(source.book()));
    mark_unsaved();
}

void MenuDocument::write_copy(const fs::path& file, base::SecretBox& secrets) const
{
    check_savable();
    // save_base takes the password by pointer and may alter it. It works on a copy here, so the
    // document's own password stays as it is, and the returned stamp is dropped because file_ and
    // stamp_ go on describing the base's own file.
    base::StoredPassword password = stored_password_;
    base::save_base(*book_, file, secrets, &password, {}, &kept_entries_);
}

void MenuDocument::take_copy(const fs::path& file, base::SecretBox& secrets)
{
    // Everything is loaded into locals first, so a file that does not load throws before the
    // document has changed. file_ and stamp_ are left alone: a later check still concerns the
    // base's own file, not the copy.
    base::StoredPassword password;
    base::KeptEntries kept;
    std::unique_ptr<Workbook> book = base::load_base_container(file, secrets, &password, {}, &kept);
    stored_password_ = std::move(password);
    kept_entries_ = std::move(kept);
    set_book(std::move(book));
    mark_unsaved();
}

void MenuDocument::check_savable() const
{
    if (!failed_load_.empty())
        throw Error("Сохранение невозможно: база «" + failed_load_.string() +
                    "» не загрузилась, и на её место записалась бы пустая база.\r\n"
                    "Файл оставлен без изменений. Сохранять можно будет после того, как загрузится база.");
}

bool MenuDocument::changed_elsewhere(const fs::path& file) const
{
    // Another path answers false without reading a stamp. Paths compare as written, not by the
    // file they lead to, so callers should pass the form that file() returns.
    return file == file_ && base::file_stamp(file) != stamp_;
}

void MenuDocument::save(const fs::path& file, base::SecretBox& secrets, const base::Pump& pump)
{
    check_savable();
    // If save_base throws, the lines below do not run: the document keeps its old file and stamp
    // and stays unsaved. This method does not call changed_elsewhere; a caller who wants that
    // check makes it first.
    stamp_ = base::save_base(*book_, file, secrets, &stored_password_, pump, &kept_entries_);
    file_ = file;
    const bool was_unsaved = unsaved();
    history_.mark_saved();
    if (was_unsaved) tell(BaseEvent::of(BaseEvent::Kind::unsaved));
}

void MenuDocument::mark_unsaved()
{
    // Inside an edit only a flag is set, because marking the history at once would cut off the
    // undo of earlier steps. unsaved() reads the flag, so the base counts as unsaved immediately;
    // close_step takes the flag over.
    if (edit_depth_ > 0) {
        // The edit under way records the change; the base is unsaved from now on.
        const bool was_unsaved = unsaved();
        marked_in_edit_ = true;
        if (!was_unsaved) tell(BaseEvent::of(BaseEvent::Kind::unsaved));
        return;
    }
    const bool was_unsaved = unsaved();
    history_.mark_unsaved();
    if (!was_unsaved) tell(BaseEvent::of(BaseEvent::Kind::unsaved));
}

std::string password_problem_notice(const base::StoredPassword& password)
{
    // An empty text means there is nothing to tell, and load_notices leaves it out.
    if (password.problem.empty()) return {};
    return "Пароль сервера из базы не удалось расшифровать.\r\n" + password.problem +
           "\r\nПоле пароля оставлено пустым. Сохранённый пароль останется в базе без изменений, "
           "пока не будет введён новый.";
}

std::vector<std::string> load_notices(const MenuDocument& document)
{
    std::vector<std::string> notices;
    if (std::string problem = password_problem_notice(document.stored_password()); !problem.empty())
        notices.push_back(std::move(problem));
    if (document.stored_password().in_clear) notices.emplace_back(base::kPasswordInClearNotice);
    if (std::string report =
            catalogue::figures_beyond_bounds_report(document.book(), document.file().string());
        !report.empty())
        notices.push_back(std::move(report));
    return notices;
}

// --- edits ---------------------------------------------------------------------------------------

namespace {

// Titles are not among the recorded cell changes, so they are copied when an edit begins and
// compared in close_step.
std::vector<std::string> titles_of(const Workbook& book)
{
    std::vector<std::string> titles;
    titles.reserve(static_cast<std::size_t>(book.sheets.count()));
    for (int i = 0; i < book.sheets.count(); ++i) titles.push_back(book.sheets.sheet(i)->title);
    return titles;
}

}  // namespace

MenuDocument::Edit::Edit(MenuDocument& document, std::string name, Joining joining) : document_(document)
{
    // The depth is tested before it grows: the outermost edit sees 0 and opens the step, a nested
    // one sees 1 or more and returns, its name and joining unused.
    if (document_.edit_depth_++ > 0) return;
    document_.open_joining_ = joining;
    document_.open_step_ = History::Step{};
    document_.open_step_->name = std::move(name);
    document_.open_step_->sheets_before = document_.book_->sheets.count();
    document_.open_titles_ = titles_of(*document_.book_);
    // The sheets write into the rows of open_step_ through this pointer, so the step must stay in
    // place until close_step detaches it.
    document_.book_->sheets.record_changes(&document_.open_step_->rows);
}

void MenuDocument::Edit::outside(std::function<void()> exchange)
{
    // Called on a nested edit, this lands in the outermost edit's step. A second call within the
    // same step replaces the first exchange.
    document_.open_step_->outside = std::move(exchange);
}

// Runs when an exception leaves the scope too, so changes made before a throw still become a step.
// Destructors are noexcept, so an observer must not throw from the events told while the step
// closes.
MenuDocument::Edit::~Edit()
{
    if (--document_.edit_depth_ > 0) return;
    document_.close_step();
}

void MenuDocument::close_step()
{
    // Recording stops before the step is moved, as the sheets still point at the rows inside it.
    book_->sheets.record_changes(nullptr);
    History::Step step = std::move(*open_step_);
    open_step_.reset();
    const std::vector<std::string> titles = std::move(open_titles_);
    open_titles_.clear();

    // Read before the flag is reset. If the edit called mark_unsaved on a saved base, observers
    // have heard already, this is true and no second event follows; if it changed cells without
    // that call, this is false and the event goes out below.
    const bool was_unsaved = unsaved();
    const bool marked = std::exchange(marked_in_edit_, false);
    if (book_->sheets.count() < step.sheets_before) {
        // Sheets went: that cannot be put back, so nothing before it can be taken back either.
        history_.clear();
        history_.mark_unsaved();
    } else {
        // Must come before rows.empty() is asked, so that cells ending with the text they began
        // with do not make a step.
        step.rows.drop_unchanged();
        step.sheets_after = book_->sheets.count();
        // This branch has at least as many sheets as before, so each old index still exists. The
        // step keeps the old title, which undo needs.
        for (std::size_t i = 0; i < titles.size(); ++i)
            if (book_->sheets.sheet(static_cast<int>(i))->title != titles[i])
                step.titles.emplace_back(static_cast<int>(i), titles[i]);
        // A sheet added counts as a change even with no cell recorded, for example 4 sheets before
        // and 5 after. A step with only an outside exchange is pushed as well, but with in_book
        // false.
        step.in_book =
            !step.rows.empty() || !step.titles.empty() || book_->sheets.count() > step.sheets_before;
        if (step.in_book || step.outside)
            history_.push(std::move(step), open_joining_ == Joining::with_last);
        else if (marked)
            history_.mark_unsaved();
    }
    if (unsaved() != was_unsaved) tell(BaseEvent::of(BaseEvent::Kind::unsaved));
    tell(BaseEvent::of(BaseEvent::Kind::history));
}

// The exchange is stored, not called, because the setting has already changed. Equal sheet counts
// and in_book false describe a step that leaves the workbook alone.
void MenuDocument::record_outside(std::string name, std::function<void()> exchange)
{
    History::Step step;
    step.name = std::move(name);
    step.outside = std::move(exchange);
    step.in_book = false;
    step.sheets_before = step.sheets_after = book_->sheets.count();
    const bool was_unsaved = unsaved();
    history_.push(std::move(step));
    if (unsaved() != was_unsaved) tell(BaseEvent::of(BaseEvent::Kind::unsaved));
    tell(BaseEvent::of(BaseEvent::Kind::history));
}

void MenuDocument::undo()
{
    // Refused during an edit, as the cells put back would be recorded as changes of that edit.
    if (!can_undo() || edit_depth_ > 0) return;
    const bool was_unsaved = unsaved();
    history_.undo(*book_);
    tell(BaseEvent::of(BaseEvent::Kind::everything));
    if (unsaved() != was_unsaved) tell(BaseEvent::of(BaseEvent::Kind::unsaved));
    tell(BaseEvent::of(BaseEvent::Kind::history));
}

void MenuDocument::take_back(std::string_view name)
{
    // Beyond the conditions of undo, the name must match exactly, so a different last step is not
    // lost. Unlike undo, this tells no event of kind everything: the caller refreshes what it
    // shows.
    if (!can_undo() || edit_depth_ > 0 || history_.undo_name() != name) return;
    const bool was_unsaved = unsaved();
    history_.take_back(*book_);
    if (unsaved() != was_unsaved) tell(BaseEvent::of(BaseEvent::Kind::unsaved));
    tell(BaseEvent::of(BaseEvent::Kind::history));
}

void MenuDocument::redo()
{
    if (!can_redo() || edit_depth_ > 0) return;
    const bool was_unsaved = unsaved();
    history_.redo(*book_);
    tell(BaseEvent::of(BaseEvent::Kind::everything));
    if (unsaved() != was_unsaved) tell(BaseEvent::of(BaseEvent::Kind::unsaved));
    tell(BaseEvent::of(BaseEvent::Kind::history));
}

// --- observers -----------------------------------------------------------------------------------

void MenuDocument::observe(DocumentObserver& observer)
{
    // A second registration is ignored, so an observer hears an event once. Only the address is
    // kept, so an observer must be forgotten before it is destroyed.
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end())
        observers_.push_back(&observer);
}

void MenuDocument::forget(DocumentObserver& observer)
{
    std::erase(observers_, &observer);
}

void MenuDocument::tell(const BaseEvent& event)
{
    // An observer may stop observing while it hears.
    const std::vector<DocumentObserver*> observers = observers_;
    // The copy keeps the loop valid while the list changes, and the search in the live list skips
    // an observer that an earlier one has removed. One added meanwhile first hears the next event.
    for (DocumentObserver* observer : observers)
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
            observer->base_changed(event);
}

}  // namespace menu::app
