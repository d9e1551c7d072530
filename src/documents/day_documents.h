// Every document of a day and kind, built together and then written together: the requisition,
// one document per section, the daily-menu spreadsheet and the menu of the day.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "documents/day_source.h"

namespace menu::documents {

struct DayDocument
{
    std::string file_name;  // in the kind folder, UTF-8
    std::string bytes;
};

struct DayDocuments
{
    DayDocument requisition;            // "Требование-накладная.html"
    std::vector<DayDocument> sections;  // "<section>.html", in the order of the sections
    DayDocument menu;                   // "Меню.html"
    std::string daily_menu_name;        // "<date>_<kind>.xlsx"
    std::unique_ptr<Workbook> daily_menu;
};

// Builds the documents in memory from the figures in the base. Everything that could stop the
// writing half-way is checked first (names that cannot be file names, a section named like a
// document of the day, a price that is not a number): it throws menu::Error then, and nothing
// has been written.
DayDocuments build_day_documents(const Workbook& book, const DayKind& day, const DocumentSettings& settings);

// Writes them into the kind folder of the data folder, creating the date and kind folders when
// missing: the requisition, the sections, the daily-menu file, the menu, all or none. Every file
// goes beside its target first, and the targets are replaced only when all are complete. Returns
// the kind folder. A failure throws menu::Error with the system's message, saying that no
// document was replaced (or, should a rename fail half way, that not all were).
std::filesystem::path write_day_documents(const std::filesystem::path& data_folder, const DayKind& day,
                                          const DayDocuments& documents);

}  // namespace menu::documents
