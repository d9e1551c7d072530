/*
 * Drives the writing of a whole spreadsheet package and can lay it out as files under a folder.
 * The sheet selection is made once, then each part goes to the sink as a path, a size guess and a
 * callback that fills a stream. One state object travels through the sheet loop: a sheet's writer
 * leaves its hyperlinks there, the sheet's relationship part is made from them, and the content
 * types read the collected positions at the end. Sheets therefore have to be written before the
 * content types.
 */
#include "spreadsheet/xlsx_writer.h"

#include <sstream>

#include "common/error.h"
#include "spreadsheet/file_bytes.h"
#include "spreadsheet/xlsx_styles.h"

namespace menu::spreadsheet {

namespace {

// Room set aside for a part whose size does not grow with the data.
constexpr std::size_t kSmallPart = 4096;

// Lays the parts out as files under a folder.
class FolderSink : public XlsxPartSink
{
  public:
    explicit FolderSink(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The size guess goes unused here, since the string stream grows by itself. If fill throws,
    // this part's file has not been touched, though its folder may already exist.
    void write_part(std::string_view path, std::size_t,
                    const std::function<void(std::ostream*)>& fill) override
    {
        const std::filesystem::path file = folder_ / std::filesystem::path(path);
        std::error_code error;
        // Creates all missing levels, such as xl, worksheets and _rels for the first sheet's
        // relationships; folders that already exist are not an error.
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            throw menu::Error("Не удалось создать папку «" + file.parent_path().string() +
                              "»: " + system_reason(error));
        // The part is made in memory and written in one go, so a failed write is told with the
        // system's reason.
        std::ostringstream part;
        fill(&part);
        write_file_bytes(file, std::move(part).str());
    }

  private:
    std::filesystem::path folder_;
};

}  // namespace

XlsxWriteState::XlsxWriteState()
{
    hyperlinks_.reserve(10);
}

void XlsxWriteState::clear()
{
    hyperlinks_.clear();
    relation_id_ = 0;
    has_comments_ = false;
}

// Ids follow the order of the calls: the first link after clear() gets 1, the next 2. The braces
// fill Hyperlink by position, so they must keep its field order.
void XlsxWriteState::add_hyperlink(std::string ref, std::string target, std::string target_mode,
                                   std::string screen_tip)
{
    hyperlinks_.push_back({next_relation_id(), std::move(ref), std::move(target), std::move(target_mode),
                           std::move(screen_tip)});
}

// Takes the place in the written order, counted from 1, not the sheet's index in the workbook.
bool XlsxWriteState::sheet_has_hyperlinks(int position) const
{
    for (const int p : sheets_with_hyperlinks_)
        if (p == position) return true;
    return false;
}

XlsxResult write_xlsx_parts(const Workbook& workbook, const std::vector<int>& sheet_numbers,
                            const std::vector<std::string>& sheet_names, const XlsxTextOptions& text,
                            XlsxPartSink& sink)
{
    const XlsxSheetSelection sheets = select_xlsx_sheets(workbook, sheet_numbers, sheet_names);
    if (sheets.indexes.empty()) return XlsxResult::nothing_to_write;
    const int count = static_cast<int>(sheets.indexes.size());

    XlsxWriteState helper;
    // The callbacks capture by reference, loop variables included. That holds because a sink runs
    // fill before write_part returns; a sink that kept one for later would read dead locals.
    sink.write_part("xl/styles.xml", kSmallPart,
                    [&](std::ostream* out) { write_styles(workbook, out, text); });
    sink.write_part("xl/sharedStrings.xml", kSmallPart,
                    [&](std::ostream* out) { write_shared_strings(out, text); });
    sink.write_part("_rels/.rels", kSmallPart,
                    [&](std::ostream* out) { write_package_relationships(out, text); });
    sink.write_part("xl/_rels/workbook.xml.rels", kSmallPart,
                    [&](std::ostream* out) { write_workbook_relationships(count, out, text); });
    for (int p = 1; p <= count; ++p) {
        // Part names follow the position, not the index: with indexes {4, 1}, sheet index 4
        // becomes sheet1.xml and index 1 becomes sheet2.xml.
        const int index = sheets.indexes[static_cast<std::size_t>(p - 1)];
        const std::string name = "sheet" + int_text(p) + ".xml";
        sink.write_part("xl/worksheets/" + name, xlsx_sheet_size_hint(*workbook.sheets.sheet(index)),
                        [&](std::ostream* out) { write_sheet_part(workbook, index, helper, out, text); });
        // Must come after the sheet's part, whose writer fills helper. The loop itself does not
        // clear helper, so it relies on write_sheet_part to start each sheet afresh.
        if (!helper.hyperlinks().empty()) {
            helper.add_sheet_with_hyperlinks(p);
            sink.write_part("xl/worksheets/_rels/" + name + ".rels",
                            kSmallPart + helper.hyperlinks().size() * 256,
                            [&](std::ostream* out) { write_sheet_relationships(helper, out, text); });
        }
    }
    sink.write_part("xl/workbook.xml", kSmallPart + static_cast<std::size_t>(count) * 128,
                    [&](std::ostream* out) { write_workbook_part(sheets, out, text); });
    sink.write_part("[Content_Types].xml", kSmallPart + static_cast<std::size_t>(count) * 256,
                    [&](std::ostream* out) { write_content_types(count, helper, out, text); });
    sink.write_part("docProps/app.xml", kSmallPart,
                    [&](std::ostream* out) { write_app_properties(out, text); });
    sink.write_part("docProps/core.xml", kSmallPart,
                    [&](std::ostream* out) { write_core_properties(workbook, out, text); });
    return XlsxResult::written;
}

XlsxResult save_xlsx_file(const Workbook& workbook, const std::filesystem::path& path,
                          const std::vector<int>& sheet_numbers, const std::vector<std::string>& sheet_names,
                          const TextConverter& text_converter, std::string_view code_page_name,
                          std::string_view bom)
{
    std::error_code error;
    // With the error code passed in, a path that cannot be examined counts as no folder instead of
    // throwing.
    if (path.empty() || !std::filesystem::is_directory(path, error)) return XlsxResult::no_folder;
    const XlsxTextOptions text{text_converter, std::string(code_page_name), std::string(bom)};
    FolderSink sink(path);
    return write_xlsx_parts(workbook, sheet_numbers, sheet_names, text, sink);
}

}  // namespace menu::spreadsheet
