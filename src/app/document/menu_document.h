// The open base as a document: the workbook, the file it came from and that file's stamp, the
// sealed server password, the entries of the container that are no table, and whether the
// workbook differs from its file. It loads and saves the base (atomically, a link followed); every
// change to the workbook goes through one of its edits, which marks it unsaved, can be undone and
// redone, and tells the observers what changed in the base's own terms.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/document/base_event.h"
#include "app/document/history.h"
#include "base/base_file.h"
#include "base/secret_box.h"
#include "spreadsheet/workbook.h"

namespace menu::app {

using spreadsheet::Sheet;
using spreadsheet::Workbook;

// Hears of every change of the document.
class DocumentObserver
{
  public:
    virtual ~DocumentObserver() = default;
    virtual void base_changed(const BaseEvent& event) = 0;
};

class MenuDocument
{
  public:
    // The two fixed tables and nothing else: a base not yet loaded.
    MenuDocument();
    MenuDocument(const MenuDocument&) = delete;
    MenuDocument& operator=(const MenuDocument&) = delete;
    ~MenuDocument();

    Workbook& book() { return *book_; }
    const Workbook& book() const { return *book_; }
    // Throws when the base has no such table.
    Sheet& sheet(int index);
    const Sheet& sheet(int index) const;
    Sheet& settings_sheet() { return sheet(0); }
    const Sheet& settings_sheet() const { return sheet(0); }
    Sheet& requisition_sheet() { return sheet(1); }
    const Sheet& requisition_sheet() const { return sheet(1); }
    // The rows of the product list: one per product, one when there is none.
    int product_rows() const;
    // True when the base has no product (its one row is empty).
    bool no_products() const;

    // --- the file -----------------------------------------------------------------------------
    // What a load found in the folder.
    struct Loaded
    {
        bool from_container = false;  // data.mnx was read
        bool old_base = false;        // no data.mnx, but a base of the previous version to import
    };
    // Replaces the workbook with the base of `folder`; the history goes. A container that fails to
    // load names its file, which stays untouched, and nothing can be saved until a base has loaded.
    Loaded load(const std::filesystem::path& folder, base::SecretBox& secrets, const base::Pump& pump = {});
    // Takes the workbook converted from a base of the previous version; it has no file yet.
    void adopt(std::unique_ptr<Workbook> book);
    // Becomes a copy of `source` in memory (its workbook, password and kept entries), with no file
    // yet and nothing to undo: a day made from the general base.
    void copy_from(const MenuDocument& source);
    // The file whose load failed last; empty when the workbook is a base that loaded.
    const std::filesystem::path& failed_load() const { return failed_load_; }
    // Throws when the workbook is not a base that loaded, so it never replaces a file on disk.
    void check_savable() const;
    // The password problem of the last load, and whether it found the password kept in clear.
    const base::StoredPassword& stored_password() const { return stored_password_; }
    // True when `file` is the file last loaded or saved and someone has changed it since.
    bool changed_elsewhere(const std::filesystem::path& file) const;
    // Writes the workbook to `file` atomically and marks it saved.
    void save(const std::filesystem::path& file, base::SecretBox& secrets, const base::Pump& pump = {});
    // The file the workbook was last loaded from or saved to (a link followed).
    const std::filesystem::path& file() const { return file_; }
    // Writes the workbook, as it is, to `file` (never the base's own file) atomically; the
    // document stays unsaved and its file stays the base's.
    void write_copy(const std::filesystem::path& file, base::SecretBox& secrets) const;
    // Takes the workbook of `file`, a copy written by write_copy, as the base's unsaved state:
    // a save writes it over the base's own file. Throws menu::Error when it does not load.
    void take_copy(const std::filesystem::path& file, base::SecretBox& secrets);

    // --- changes ------------------------------------------------------------------------------
    // True while the workbook differs from its file.
    bool unsaved() const { return marked_in_edit_ || history_.unsaved(); }
    // Every change of the workbook happens inside an edit named for the person («цена «Молоко»»):
    // the cells it changes are recorded so it can be undone; when it changed nothing it leaves no
    // trace. Edits nest: the outermost one names the step.
    // Whether an edit joins the step just done: a text typed into one field key by key is one step.
    enum class Joining
    {
        separate,
        with_last,
    };
    class Edit
    {
      public:
        Edit(MenuDocument& document, std::string name, Joining joining = Joining::separate);
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;
        ~Edit();
        // The step also changed a setting kept outside the base, made already: `exchange` puts
        // back the other value and keeps the present one (see record_outside).
        void outside(std::function<void()> exchange);

      private:
        MenuDocument& document_;
    };
    // A change of a setting kept outside the base (a file of the data folder), made already:
    // `exchange` puts back the other value and keeps the present one, so the step can be taken
    // back and done again. It leaves the base as saved.
    void record_outside(std::string name, std::function<void()> exchange);
    // A change that no edit recorded (a base converted, a command of many steps): the base is
    // unsaved, and the history before it can no longer be undone.
    void mark_unsaved();

    // Undo and redo of the edits since the base was loaded.
    bool can_undo() const { return history_.can_undo(); }
    bool can_redo() const { return history_.can_redo(); }
    const std::string& undo_name() const { return history_.undo_name(); }
    const std::string& redo_name() const { return history_.redo_name(); }
    // Grows with every edit that changed the base.
    std::size_t pushed() const { return history_.pushed(); }
    void undo();
    void redo();
    // Takes back the last step, named `name`, and forgets it (no redo): what was stored of an
    // entry that was refused in the end. Nothing happens when the last step has another name.
    void take_back(std::string_view name);

    // --- observers ----------------------------------------------------------------------------
    void observe(DocumentObserver& observer);
    void forget(DocumentObserver& observer);
    // Tells every observer (an edit tells of what it changed as it goes).
    void tell(const BaseEvent& event);

  private:
    void set_book(std::unique_ptr<Workbook> book);
    // The outermost edit ends: its step goes into the history when it changed anything.
    void close_step();

    std::unique_ptr<Workbook> book_;
    std::filesystem::path failed_load_;
    base::StoredPassword stored_password_;
    base::KeptEntries kept_entries_;  // the entries of the loaded container that are no table
    // The base file the workbook was last loaded from or saved to (a link followed), as it was
    // then: a save first checks that nobody has changed it since.
    std::filesystem::path file_;
    base::FileStamp stamp_;
    History history_;
    int edit_depth_ = 0;
    bool marked_in_edit_ = false;             // the edit under way has called mark_unsaved
    std::optional<History::Step> open_step_;  // the step of the edit under way
    Joining open_joining_ = Joining::separate;
    std::vector<std::string> open_titles_;  // the titles of the sheets when it began
    std::vector<DocumentObserver*> observers_;
};

// What a person is told after a base has loaded: a server password that could not be opened, one
// kept in clear that the next save seals, figures beyond their bounds. In that order; empty ones
// left out.
std::string password_problem_notice(const base::StoredPassword& password);
std::vector<std::string> load_notices(const MenuDocument& document);

}  // namespace menu::app
