// xl/sharedStrings.xml: empty, as every text is written in its cell.
#include "spreadsheet/save_common.h"
#include "spreadsheet/xlsx_writer.h"
#include "spreadsheet/xml_writer.h"

namespace menu::spreadsheet {

// Both counts are zero because the sheet writer puts texts in the cells as "str" values or inline
// strings. The part is still needed, since the content types and workbook relationships name it.
XlsxResult write_shared_strings(std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return XlsxResult::nothing_to_write;
    XmlAttributes& a = writer.attributes();
    a.add("count", "0");
    a.add("uniqueCount", "0");
    a.add("xmlns", xlsx_ns::main);
    writer.write_start_tag("sst", OnNewLine::yes, OnNewLine::yes, Escape::characters);
    writer.end_output();
    return XlsxResult::written;
}

}  // namespace menu::spreadsheet
