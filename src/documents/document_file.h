// The files of the day's documents: the HTML head they share, the bytes a document is stored as,
// the folders they go to, and the one way they are written.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/atomic_file.h"

namespace menu::documents {

// The head of the requisition, the section documents and the menu of the day: 52 lines, each
// ending with CR LF, 1315 characters in all. The body follows it directly.
extern const std::string_view kDayDocumentHead;

// The bytes of a document file: head and body in Windows-1251 (a character the code page lacks
// becomes "?"), then one CR LF. No byte-order mark, no charset: the documents always were so.
std::string document_bytes(std::string_view head, std::string_view body);

// The folder of every document: <data folder>/menu.
std::filesystem::path documents_folder(const std::filesystem::path& data_folder);

// The output folder of a day and kind: <data folder>/menu/<DD.MM.YYYY>/<kind>.
std::filesystem::path kind_folder(const std::filesystem::path& data_folder, std::string_view date,
                                  std::string_view kind);

// The folder of a section's calculation cards: the kind folder / <section>.
std::filesystem::path section_folder(const std::filesystem::path& data_folder, std::string_view date,
                                     std::string_view kind, std::string_view section);

// Why `name` cannot name a document or folder of its own in the kind folder ("/" would put it
// elsewhere, a control character or an empty name is no file name); empty when it can.
std::string file_name_problem(std::string_view name);

// Creates the folder and those above it; a folder that exists is left as it is. Throws
// menu::Error with the system's reason.
void create_folder(const std::filesystem::path& folder);

// Creates a folder below the documents' folder of the data folder (a day's, a kind's, a
// section's), and the folders between. A link met below the documents' folder is removed and a
// folder made in its place, never followed: documents stay in the data folder, as bases do. A
// documents' folder that is itself a link is refused, nothing written. Throws menu::Error naming
// the folder or the link.
void create_document_folder(const std::filesystem::path& data_folder, const std::filesystem::path& folder);

// Writes the document beside its target and renames it over, so a failed write never leaves
// half a document and the previous one stays. Throws menu::Error naming the file.
void write_document(const std::filesystem::path& file, std::string_view bytes);

// Many documents into one existing folder (the cards of a section), each written as
// write_document writes it; finish() makes the folder durable once for all of them.
using DocumentFolder = base::AtomicFolderWriter;

// Clears what interrupted runs left in a folder the program writes documents into: the
// ".xlsx-parts-XXXXXX" folders in which earlier versions packed the daily-menu spreadsheet, and
// the temporary files of the documents that `is_document` accepts, unless a running write holds
// them. Nothing else in the folder is touched, and what cannot be removed stays.
void remove_leftovers(const std::filesystem::path& folder,
                      const std::function<bool(std::string_view name)>& is_document);

}  // namespace menu::documents
