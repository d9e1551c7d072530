// Packing the parts of an XLSX package into one .xlsx file (a ZIP archive, Deflate, "/" between
// folder levels in the entry names), either from a folder written by save_xlsx_file or
// straight from the part writers without a folder.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "spreadsheet/save_common.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/zip_archive.h"

namespace menu::spreadsheet {

// Every file under `folder`, read whole, as an entry named by its path relative to the folder.
// A folder's entries are visited in the byte order of their names and sub-folders are entered
// where they are met, so the order does not depend on the file system. Symbolic links are
// skipped. Throws menu::Error when a file cannot be read.
std::vector<ZipEntry> folder_zip_entries(const std::filesystem::path& folder);

// The bytes of the .xlsx file holding every file under `folder`.
std::string pack_xlsx_folder(const std::filesystem::path& folder);

// Writes the workbook as a finished .xlsx file to `out`: the parts of save_xlsx_file,
// in the entry order its folder would be packed in. XlsxResult::written; nothing_to_write when no
// sheet is selected or there is no stream (nothing written). A failing stream throws menu::Error.
XlsxResult save_xlsx_stream(const Workbook& workbook, std::ostream* out,
                            const std::vector<int>& sheet_numbers = {},
                            const std::vector<std::string>& sheet_names = {},
                            const XlsxTextOptions& text = {});

}  // namespace menu::spreadsheet
