// The relationship parts: the package's (_rels/.rels), the workbook's and a sheet's.
#include "spreadsheet/save_common.h"
#include "spreadsheet/xlsx_part_writer.h"
#include "spreadsheet/xlsx_writer.h"
#include "spreadsheet/xml_writer.h"

namespace menu::spreadsheet {

// The root part that leads a reader to the others. Its targets have no leading slash, as they are
// relative to the package root.
XlsxResult write_package_relationships(std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return XlsxResult::nothing_to_write;
    PartWriter part(writer);
    part.a.add("xmlns", xlsx_ns::package_relationships);
    writer.write_start_tag("Relationships", OnNewLine::yes, OnNewLine::yes, Escape::characters);
    part.relationship("rId1", XlsxRelation::office_document, "xl/workbook.xml");
    part.relationship("rId2", XlsxRelation::extended_properties, "docProps/app.xml");
    part.relationship("rId3", XlsxRelation::core_properties, "docProps/core.xml");
    writer.end_output();
    return XlsxResult::written;
}

// Ids run without gaps: styles first, then the sheets, then the shared strings. With three sheets,
// styles is rId1, the sheets are rId2 to rId4 and the strings rId5. Whatever refers to a sheet by
// id has to use its package number plus one.
XlsxResult write_workbook_relationships(int sheet_count, std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return XlsxResult::nothing_to_write;
    PartWriter part(writer);
    part.a.add("xmlns", xlsx_ns::package_relationships);
    writer.write_start_tag("Relationships", OnNewLine::yes, OnNewLine::yes, Escape::characters);
    part.relationship("rId1", XlsxRelation::styles, "styles.xml");
    for (int p = 1; p <= sheet_count; ++p)
        part.relationship("rId" + int_text(p + 1), XlsxRelation::worksheet,
                          "worksheets/sheet" + int_text(p) + ".xml");
    part.relationship("rId" + int_text(static_cast<long long>(sheet_count) + 2), XlsxRelation::shared_strings,
                      "sharedStrings.xml");
    writer.end_output();
    return XlsxResult::written;
}

// Writes the links collected while the sheet part was written. write_sheet_part clears the state
// when it starts, so this has to run before the next sheet is written with the same helper.
XlsxResult write_sheet_relationships(const XlsxWriteState& helper, std::ostream* stream,
                                     const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return XlsxResult::nothing_to_write;
    PartWriter part(writer);
    part.a.add("xmlns", xlsx_ns::package_relationships);
    writer.write_start_tag("Relationships", OnNewLine::yes, OnNewLine::yes, Escape::characters);
    // The id comes from the link itself and not from a counter here, so it equals the r:id the
    // sheet part gave the same link.
    for (const XlsxWriteState::Hyperlink& link : helper.hyperlinks())
        part.relationship("rId" + int_text(link.relation_id), XlsxRelation::hyperlink, link.target,
                          link.target_mode);
    writer.end_output();
    return XlsxResult::written;
}

}  // namespace menu::spreadsheet
