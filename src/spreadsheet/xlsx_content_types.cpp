// [Content_Types].xml: the content type of every part of the package.
#include "spreadsheet/save_common.h"
#include "spreadsheet/xlsx_part_writer.h"
#include "spreadsheet/xlsx_writer.h"
#include "spreadsheet/xml_writer.h"

namespace menu::spreadsheet {

// Types are declared at two levels: the Default entries go by file extension, and an Override
// gives one named part its exact type. The write state is only read here, so what it knows of each
// sheet's links has to be gathered before this call.
XlsxResult write_content_types(int sheet_count, const XlsxWriteState& helper, std::ostream* stream,
                               const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return XlsxResult::nothing_to_write;
    PartWriter part(writer);
    part.a.add("xmlns", xlsx_ns::content_types);
    writer.write_start_tag("Types", OnNewLine::yes, OnNewLine::yes, Escape::characters);
    // Attributes stay in the list after a tag is written; without this the namespace would be
    // repeated on the first Default.
    part.a.clear();
    part.a.add("Extension", "rels");
    part.a.add("ContentType", kRelationshipsType);
    writer.write_empty_tag("Default", OnNewLine::yes, Escape::characters);
    part.a.clear();
    part.a.add("Extension", "xml");
    part.a.add("ContentType", "application/xml");
    writer.write_empty_tag("Default", OnNewLine::yes, Escape::characters);
    // Sheets are numbered from 1 by their place in the package. With two sheets and links only in
    // the second, this names sheet1.xml, sheet2.xml and _rels/sheet2.xml.rels.
    for (int p = 1; p <= sheet_count; ++p) {
        part.override_part("/xl/worksheets/sheet" + int_text(p) + ".xml",
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        if (helper.sheet_has_hyperlinks(p))
            part.override_part("/xl/worksheets/_rels/sheet" + int_text(p) + ".xml.rels", kRelationshipsType);
    }
    part.override_part("/xl/workbook.xml",
                       "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    part.override_part("/xl/styles.xml",
                       "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    part.override_part("/xl/sharedStrings.xml",
                       "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
    part.override_part("/docProps/app.xml",
                       "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    part.override_part("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    writer.end_output();
    return XlsxResult::written;
}

}  // namespace menu::spreadsheet
