// xl/workbook.xml: the sheets of the package, in order, with their names.
#include "spreadsheet/save_common.h"
#include "spreadsheet/xlsx_writer.h"
#include "spreadsheet/xml_writer.h"

namespace menu::spreadsheet {

namespace {

constexpr std::string_view kAppName = "SheetWriter";

}  // namespace

// Tags read the writer's own attribute list without emptying it, so the list is cleared before the
// next element that needs other attributes. A dropped clear would repeat, say, appName on
// workbookPr.
XlsxResult write_workbook_part(const XlsxSheetSelection& sheets, std::ostream* stream,
                               const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return XlsxResult::nothing_to_write;
    XmlAttributes& a = writer.attributes();
    a.add("xmlns", xlsx_ns::main);
    a.add("xmlns:r", xlsx_ns::relationships);
    writer.write_start_tag("workbook", OnNewLine::yes, OnNewLine::yes, Escape::characters);
    a.clear();
    a.add("appName", kAppName);
    writer.write_empty_tag("fileVersion", OnNewLine::yes, Escape::characters);
    a.clear();
    a.add("backupFile", "false");
    a.add("showObjects", "all");
    a.add("date1904", "false");
    writer.write_empty_tag("workbookPr", OnNewLine::yes, Escape::characters);
    // This clear serves both workbookProtection and bookViews, which take no attributes, and
    // leaves the list empty for workbookView.
    a.clear();
    writer.write_empty_tag("workbookProtection", OnNewLine::yes, Escape::characters);
    writer.write_start_tag("bookViews", OnNewLine::yes, OnNewLine::yes, Escape::characters);
    a.add("activeTab", "0");
    a.add("firstSheet", "0");
    a.add("showHorizontalScroll", "true");
    a.add("showSheetTabs", "true");
    a.add("showVerticalScroll", "true");
    a.add("tabRatio", "200");
    a.add("windowHeight", "8192");
    a.add("windowWidth", "16384");
    a.add("xWindow", "0");
    a.add("yWindow", "0");
    writer.write_empty_tag("workbookView", OnNewLine::yes, Escape::characters);
    writer.write_end_tag();
    a.clear();
    writer.write_start_tag("sheets", OnNewLine::yes, OnNewLine::yes, Escape::characters);
    for (std::size_t p = 1; p <= sheets.names.size(); ++p) {
        a.clear();
        a.add("name", sheets.names[p - 1]);
        a.add("sheetId", int_text(static_cast<long long>(p)));
        a.add("state", "visible");
        // Relation ids run one ahead of the position: the first sheet gets sheetId 1 and rId2, the
        // third sheetId 3 and rId4. write_workbook_relationships has to use the same ids, since
        // readers find a sheet's part through them.
        a.add("r:id", "rId" + int_text(static_cast<long long>(p) + 1));
        // A sheet name may hold & or an apostrophe, so this tag needs entities; the other tags
        // carry fixed text without them.
        writer.write_empty_tag("sheet", OnNewLine::yes, Escape::entities);
    }
    writer.write_end_tag();
    a.clear();
    a.add("iterateCount", "100");
    a.add("refMode", "A1");
    a.add("iterate", "false");
    a.add("iterateDelta", "0.001");
    writer.write_empty_tag("calcPr", OnNewLine::yes, Escape::characters);
    // Closes the workbook element, which is still open. Left to the destructor, a stream error
    // would be swallowed.
    writer.end_output();
    return XlsxResult::written;
}

}  // namespace menu::spreadsheet
