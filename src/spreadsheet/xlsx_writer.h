// The XLSX package writer: turns a workbook into the parts of an Office Open XML spreadsheet.
// Cell values are written inline as "str" cells and the shared-string table stays empty; every
// cell of the grid is written, empty ones included. A text that needs the format's escape
// "_xHHHH_" (a control character, U+FFFE, U+FFFF or a literal "_xHHHH_") is written as an inline
// string instead, where readers undo the escape.
//
// The part writers write to a stream. save_xlsx_file lays the parts out as files under
// a folder, with the paths they have inside the package; write_xlsx_parts hands them to any
// other receiver (xlsx_package.h packs them into one .xlsx without a folder).
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/save_common.h"
#include "spreadsheet/workbook.h"

namespace menu::spreadsheet {

// Carries what a sheet's writer found to the parts written after it.
class XlsxWriteState
{
  public:
    struct Hyperlink
    {
        int relation_id;
        std::string ref;  // "B3"
        std::string target;
        std::string target_mode;
        std::string screen_tip;
    };

    XlsxWriteState();

    // Forgets the current sheet's hyperlinks, relation numbers and comment flag. The list of
    // sheets with hyperlinks is kept for the whole save.
    void clear();
    // The next relation number of the current sheet: 1, 2, ...
    int next_relation_id() { return ++relation_id_; }
    void add_hyperlink(std::string ref, std::string target, std::string target_mode, std::string screen_tip);
    const std::vector<Hyperlink>& hyperlinks() const { return hyperlinks_; }
    bool has_comments() const { return has_comments_; }
    void set_has_comments(bool value) { has_comments_ = value; }

    // Positions (1, 2, ...) of the written sheets that had hyperlinks.
    void add_sheet_with_hyperlinks(int position) { sheets_with_hyperlinks_.push_back(position); }
    bool sheet_has_hyperlinks(int position) const;

  private:
    std::vector<Hyperlink> hyperlinks_;
    int relation_id_ = 0;
    bool has_comments_ = false;
    std::vector<int> sheets_with_hyperlinks_;
};

// The sheets to write, in order, and their names in the package.
struct XlsxSheetSelection
{
    std::vector<int> indexes;
    std::vector<std::string> names;
};

// Keeps the entries of `sheet_numbers` that name a sheet (all sheets in order when it is empty)
// and names them: the entry of `sheet_names` at the same position, else the sheet's title, else
// "Sheet <index + 1>". A name is held to what readers accept: ":" becomes ";", "[" and "]"
// round brackets, "\ / ? *" "_", control characters blanks; no blank or apostrophe at either
// end; at most 31 characters (UTF-16 code units). The names are then made unique ignoring case.
XlsxSheetSelection select_xlsx_sheets(const Workbook& workbook, const std::vector<int>& sheet_numbers,
                                      const std::vector<std::string>& sheet_names);

// Renames clashing names (equal but for the case of Latin, Greek and Cyrillic letters) with a
// number in brackets: Menu, menu, Menu(1) become Menu, menu(1), Menu(2). A name is cut before
// its number, so it stays within 31 characters.
void make_sheet_names_unique(std::vector<std::string>& names);

// The part writers. Each returns XlsxResult::written, or nothing_to_write when output cannot
// start on the stream (a null stream), in which case nothing is written. A failing stream throws menu::Error.
XlsxResult write_content_types(int sheet_count, const XlsxWriteState& helper, std::ostream* stream,
                               const XlsxTextOptions& text);
XlsxResult write_package_relationships(std::ostream* stream, const XlsxTextOptions& text);
XlsxResult write_workbook_relationships(int sheet_count, std::ostream* stream, const XlsxTextOptions& text);
XlsxResult write_workbook_part(const XlsxSheetSelection& sheets, std::ostream* stream,
                               const XlsxTextOptions& text);
XlsxResult write_shared_strings(std::ostream* stream, const XlsxTextOptions& text);
XlsxResult write_sheet_part(const Workbook& workbook, int sheet_index, XlsxWriteState& helper,
                            std::ostream* stream, const XlsxTextOptions& text);
// The relationships of the sheet just written: one per hyperlink.
XlsxResult write_sheet_relationships(const XlsxWriteState& helper, std::ostream* stream,
                                     const XlsxTextOptions& text);
XlsxResult write_app_properties(std::ostream* stream, const XlsxTextOptions& text);
XlsxResult write_core_properties(const Workbook& workbook, std::ostream* stream, const XlsxTextOptions& text);

// A generous guess of the size of a sheet's part, so that a receiver keeping it in memory can
// set the room aside at once.
std::size_t xlsx_sheet_size_hint(const Sheet& sheet);

// Receives the parts of a package one at a time, in the order they are written.
class XlsxPartSink
{
  public:
    virtual ~XlsxPartSink() = default;
    // Opens the part `path` (relative, "/" between folder levels), lets `fill` write it and
    // finishes the part before returning. `size_hint` is a generous guess of the part's size,
    // for a receiver that keeps the part in memory.
    virtual void write_part(std::string_view path, std::size_t size_hint,
                            const std::function<void(std::ostream*)>& fill) = 0;
};

// Writes every part of the package to the sink: styles, shared strings, the two relationship
// parts, each sheet (and its relationships when it has hyperlinks), the workbook, the content
// types and the two property parts. XlsxResult::written, or nothing_to_write when no sheet is
// selected (nothing written).
XlsxResult write_xlsx_parts(const Workbook& workbook, const std::vector<int>& sheet_numbers,
                            const std::vector<std::string>& sheet_names, const XlsxTextOptions& text,
                            XlsxPartSink& sink);

// Writes the parts as files under the existing folder `path`, creating sub-folders as needed.
// XlsxResult::written; nothing_to_write when no sheet is selected; no_folder when `path` is empty
// or not a folder (nothing written).
// A file that cannot be created or written throws menu::Error naming it; the files written
// before it stay.
XlsxResult save_xlsx_file(const Workbook& workbook, const std::filesystem::path& path,
                          const std::vector<int>& sheet_numbers = {},
                          const std::vector<std::string>& sheet_names = {},
                          const TextConverter& text_converter = {}, std::string_view code_page_name = "UTF-8",
                          std::string_view bom = {});

}  // namespace menu::spreadsheet
