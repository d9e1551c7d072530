// The styles part of the XLSX package (xl/styles.xml): number formats, fonts, fills, borders and
// the cell formats. Fonts, fills and borders are shared between styles that agree in them; the
// cell formats are not: cell format 0 is the default style and cell format k + 1 is style k.
#pragma once

#include <ostream>

#include "spreadsheet/save_common.h"
#include "spreadsheet/workbook.h"

namespace menu::spreadsheet {

// Writes the styles part: number formats, fonts, fills, borders, the style and cell formats, and
// the built-in cell style "Normal". XlsxResult::written, or nothing_to_write when output cannot
// start on the stream (nothing written).
XlsxResult write_styles(const Workbook& workbook, std::ostream* stream, const XlsxTextOptions& text);

// The rotation as the file stores it: -90..90 are folded into, then negative angles written
// as 90 minus the angle (-45 -> 135; 100 folds to -80 and is written 170).
int xlsx_text_rotation(int angle);

}  // namespace menu::spreadsheet
