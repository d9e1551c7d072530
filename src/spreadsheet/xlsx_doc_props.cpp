// docProps/app.xml and docProps/core.xml: the writing program and the moment of creation.
#include "spreadsheet/save_common.h"
#include "spreadsheet/xlsx_writer.h"
#include "spreadsheet/xml_writer.h"

namespace menu::spreadsheet {

namespace {

// Ends up as the text of the Application element.
constexpr std::string_view kLibraryName = "SheetWriter/1.0";

}  // namespace

// Takes no workbook, as nothing here depends on one: the part is the same for each package, and
// TotalTime is a fixed zero.
XlsxResult write_app_properties(std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return XlsxResult::nothing_to_write;
    XmlAttributes& a = writer.attributes();
    a.add("xmlns", xlsx_ns::extended_properties);
    a.add("xmlns:vt", xlsx_ns::doc_props_vtypes);
    writer.write_start_tag("Properties", OnNewLine::yes, OnNewLine::yes, Escape::characters);
    a.clear();
    writer.write_tag("TotalTime", "0", OnNewLine::yes, OnNewLine::no, Escape::entities);
    writer.write_tag("Application", kLibraryName, OnNewLine::yes, OnNewLine::no, Escape::entities);
    writer.end_output();
    return XlsxResult::written;
}

// No separate time of change is kept, so created and modified carry the same moment, and the
// revision is a fixed 1.
XlsxResult write_core_properties(const Workbook& workbook, std::ostream* stream, const XlsxTextOptions& text)
{
    XmlWriter writer;
    if (!begin_xlsx_part(writer, stream, text)) return XlsxResult::nothing_to_write;
    XmlAttributes& a = writer.attributes();
    // The tags below use the cp, dcterms and xsi prefixes, and XML with an undeclared prefix is
    // rejected by namespace-aware readers.
    a.add("xmlns:cp", xlsx_ns::core_properties);
    a.add("xmlns:dc", xlsx_ns::dc);
    a.add("xmlns:dcmitype", xlsx_ns::dcmitype);
    a.add("xmlns:dcterms", xlsx_ns::dcterms);
    a.add("xmlns:xsi", xlsx_ns::xsi);
    writer.write_start_tag("cp:coreProperties", OnNewLine::yes, OnNewLine::yes, Escape::characters);
    const std::string created = w3c_utc_time(workbook.document_properties.created);
    a.clear();
    // Stays in the list for both dates, which the package format wants typed this way. It is
    // cleared before cp:revision, which must not carry it.
    a.add("xsi:type", "dcterms:W3CDTF");
    writer.write_tag("dcterms:created", created, OnNewLine::yes, OnNewLine::no, Escape::entities);
    writer.write_tag("dcterms:modified", created, OnNewLine::yes, OnNewLine::no, Escape::entities);
    a.clear();
    writer.write_tag("cp:revision", "1", OnNewLine::yes, OnNewLine::no, Escape::entities);
    writer.end_output();
    return XlsxResult::written;
}

}  // namespace menu::spreadsheet
