// Helpers shared by the writers of the XLSX package: A1 cell references, numbers written with a
// decimal point whatever the locale, colours as rgb attributes, relationship types.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "spreadsheet/workbook.h"
#include "spreadsheet/xml_writer.h"

namespace menu::spreadsheet {

// How the parts of a package are encoded: an optional converter from UTF-8 to the target code
// page, the encoding named in every XML declaration (left out when empty) and the bytes written
// unconverted at the very start of every part.
struct XlsxTextOptions
{
    TextConverter text_converter;
    std::string code_page_name = "UTF-8";
    std::string bom;
};

// What the package and part writers did.
enum class XlsxResult
{
    written,
    nothing_to_write,  // no sheet selected, or a part without a stream: nothing written
    no_folder,         // the folder to write into is not given or is no folder: nothing written
};

// Sets up a part's writer (one blank per nesting level, the converter), starts output on the
// stream and writes the common header. False when output cannot start (no stream).
bool begin_xlsx_part(XmlWriter& writer, std::ostream* stream, const XlsxTextOptions& text);

// Column letters of a zero-based column index by the bijective base-26 rule:
// 0 -> "A", 25 -> "Z", 26 -> "AA", 701 -> "ZZ", 702 -> "AAA". Appends to `out`.
void append_column_letters(int col, std::string& out);
std::string column_letters(int col);

// "B3" for (1, 2): column letters followed by the one-based row number.
std::string cell_reference(int col, int row);

// The decimal text of an integer.
std::string int_text(long long value);

// A number with at most `max_decimals` decimals, rounded half away from zero on its
// 15-significant-digit decimal form, without trailing zeros and without a point when whole;
// the decimal point is always ".". format_decimal(x, 2) is the pattern "0.##",
// format_decimal(x, 10) the pattern "0.##########".
std::string format_decimal(double value, int max_decimals);

// Red, green and blue of a colour as 0xRRGGBB. System colours (high byte 0xFF) give their usual
// desktop values; any other high byte is ignored.
std::uint32_t rgb_of(Color color);

// "00" followed by red, green and blue as six upper-case hexadecimal digits. System colours
// (high byte 0xFF) are resolved to their usual desktop values first.
std::string rgb_hex(Color color);

// "YYYY-MM-DDTHH:MM:SSZ" in UTC.
std::string w3c_utc_time(std::chrono::system_clock::time_point time);

// Relationship types by number: 0 worksheet, 1 styles, 2 shared_strings, 3 office_document,
// 4 core-properties, 5 extended-properties, 6 hyperlink, 7 comments, 8 vmlDrawing.
enum class XlsxRelation
{
    worksheet,
    styles,
    shared_strings,
    office_document,
    core_properties,
    extended_properties,
    hyperlink,
    comments,
    vml_drawing
};
std::string_view relationship_uri(XlsxRelation relation);

// Namespaces of the package parts (transitional SpreadsheetML and the packaging conventions).
namespace xlsx_ns {
inline constexpr std::string_view main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view relationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view package_relationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view content_types =
    "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr std::string_view extended_properties =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
inline constexpr std::string_view doc_props_vtypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
inline constexpr std::string_view core_properties =
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr std::string_view dc = "http://purl.org/dc/elements/1.1/";
inline constexpr std::string_view dcmitype = "http://purl.org/dc/dcmitype/";
inline constexpr std::string_view dcterms = "http://purl.org/dc/terms/";
inline constexpr std::string_view xsi = "http://www.w3.org/2001/XMLSchema-instance";
}  // namespace xlsx_ns

}  // namespace menu::spreadsheet
