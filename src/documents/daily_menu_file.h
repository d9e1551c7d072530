// The daily-menu spreadsheet, <date>_<kind>.xlsx: the dishes of the day of one kind, one row each,
// in ten ruled columns under a title row with the school and the day. Schools file it and put it
// on their site.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "documents/day_source.h"

namespace menu::documents {

// The file name of the day and kind: <date>_<kind>.xlsx.
std::string daily_menu_file_name(const DayKind& day);

// What the file for the school's site holds beyond the day's document: the monitoring services
// that read it take numbers, so prices, yields, calories, proteins, fats and carbohydrates that
// are numbers are stored as numbers (shown with a decimal comma and the decimals they were
// typed with), the day as a date shown DD.MM.YYYY, and the school's branch beside «Отд./корп».
struct SiteFile
{
    std::string branch;  // may be empty
};

// The workbook of the file: one sheet of at least 50 rows (it grows with the dishes, the layout
// staying the same), the ten column widths, the school name merged over B1:D1, the header row
// and every dish row ruled. It prints one page wide in landscape. Every figure is a text as the
// base holds it, unless `site` asks for the site's file.
std::unique_ptr<Workbook> daily_menu_book(const Workbook& book, const DayKind& day,
                                          const DocumentSettings& settings, const SiteFile* site = nullptr);

// The bytes of the .xlsx file, the package built in memory (nothing is written on the way).
// Throws menu::Error naming `target`, the file the bytes are for, when no package could be made.
std::string daily_menu_xlsx(const Workbook& menu_book, const std::filesystem::path& target);

}  // namespace menu::documents
