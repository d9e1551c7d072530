/*
 * Decides where the day's documents live, what bytes they consist of and how their folders are
 * made and tidied. Paths build on one another, from the documents' folder to the kind folder to
 * the section folder, and file_name_problem tells callers whether a name may become one of those
 * parts. create_document_folder has to run before a DocumentFolder is used, since that writer
 * needs an existing folder. File writing itself is left to the base library.
 */
#include "documents/document_file.h"

#include <system_error>
#include <vector>

#include "base/atomic_file.h"
#include "base/cp1251.h"
#include "base/shared_folder.h"
#include "common/error.h"
#include "common/path_text.h"

namespace menu::documents {

namespace fs = std::filesystem;

// Opens html and body without closing them; the body text appended to it has to end with both
// closing tags. The tip ids and classes are the ones the form code refers to, so renaming one here
// silently drops its style there.
const std::string_view kDayDocumentHead =
    "<!DOCTYPE html>\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<style>\r\n"
    "html {font-size: 13px; }\r\n"
    "#tip1 {text-align: right;}\r\n"
    "#tip2 {text-align: left;}\r\n"
    "#tip5 {font-size: 15px;\r\n"
    "text-align: center;\r\n"
    "font-weight: bold;}\r\n"
    "#tip6 {font-size: 30px;\r\n"
    "text-align: center;\r\n"
    "font-weight: bold;}\r\n"
    "#tip8 {font-size: 22px;\r\n"
    "text-align: center;\r\n"
    "font-weight: bold;}\r\n"
    "#tip7 {font-size: 24px;\r\n"
    "text-align: center;\r\n"
    "font-weight: bold;}\r\n"
    "#tip9 {font-size: 20px;\r\n"
    "text-align: left;\r\n"
    "font-weight: normal;\r\n"
    "width:100%;}\r\n"
    "table.tip3 {border: 1px solid black;\r\n"
    "border-collapse: collapse;\r\n"
    "width:100%;\r\n"
    "text-align: center;}\r\n"
    "table.tip3 tr {border: 1px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    "table.tip3 td {border: 1px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    "table.tip4 {border: 0px solid black;\r\n"
    "border-collapse: collapse;\r\n"
    "width:100%;}\r\n"
    "table.tip4 tr {border: 0px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    "table.tip4 td {border: 0px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    "table.tip6 {border: 0px solid black;\r\n"
    "border-collapse: collapse;\r\n"
    "width:100%;\r\n"
    "text-align: center;}\r\n"
    "table.tip6 tr {border: 0px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    "table.tip6 td {border: 0px solid black;\r\n"
    "border-collapse: collapse; }\r\n"
    ".img-wrap {position: relative;}\r\n"
    ".img-wrap img {position: absolute;}\r\n"
    "table.tip10 td {vertical-align: top;}\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n";

// Both parts must arrive as UTF-8, because they are joined first and converted together.
std::string document_bytes(std::string_view head, std::string_view body)
{
    std::string text;
    text.reserve(head.size() + body.size() + 2);
    text.append(head);
    text.append(body);
    std::string bytes = base::utf8_to_cp1251(text);
    bytes += "\r\n";
    return bytes;
}

fs::path documents_folder(const fs::path& data_folder)
{
    return data_folder / "menu";
}

fs::path kind_folder(const fs::path& data_folder, std::string_view date, std::string_view kind)
{
    return documents_folder(data_folder) / path_from_text(date) / path_from_text(kind);
}

fs::path section_folder(const fs::path& data_folder, std::string_view date, std::string_view kind,
                        std::string_view section)
{
    return kind_folder(data_folder, date, kind) / path_from_text(section);
}

std::string file_name_problem(std::string_view name)
{
    if (name.empty()) return "пустое имя";
    if (name == "." || name == "..") return "имя «" + std::string(name) + "» не может быть именем файла";
    for (const char ch : name) {
        const auto byte = static_cast<unsigned char>(ch);
        // The cast matters where char is signed: the UTF-8 bytes of «а», D0 B0, would compare as
        // negative numbers, fall below 0x20 and make every Cyrillic name look like a control
        // character.
        if (byte < 0x20 || byte == 0x7F) return "имя содержит управляющий знак";
        if (ch == '/' || ch == '\\') return std::string("имя содержит знак ") + ch;
    }
    return {};
}

void create_folder(const fs::path& folder)
{
    base::create_folders(folder);
}

void create_document_folder(const fs::path& data_folder, const fs::path& folder)
{
    const fs::path top = documents_folder(data_folder);
    // A comparison of the path texts alone, without touching the disk: menu/a/b gives a/b, while a
    // folder beside menu gives a path starting with "..". The latter, or an empty result when the
    // two cannot be related, is created without the link checks.
    const fs::path below = folder.lexically_relative(top);
    if (below.empty() || *below.begin() == "..") {
        create_folder(folder);
        return;
    }
    std::error_code link_error;
    // symlink_status describes the link itself, where status would describe its target. A folder
    // that does not exist yet is no link and passes.
    if (fs::is_symlink(fs::symlink_status(top, link_error)))
        throw Error("Папка «" + path_text(top) + "» — ссылка на «" +
                    path_text(fs::read_symlink(top, link_error)) +
                    "», в папку вне папки данных. Документы не записаны: через ссылку программа не пишет. "
                    "Замените ссылку обычной папкой.");
    create_folder(top);
    fs::path so_far = top;
    // Goes down one level at a time, top/a before top/a/b, so each level is known to be a real
    // folder before anything is made beneath it. Creating the whole path at once would pass
    // through a link on the way.
    for (const fs::path& part : below) {
        so_far /= part;
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(so_far, ec))) {
            // Removes only the link; the folder it points to keeps its contents.
            fs::remove(so_far, ec);
            if (ec) throw Error("Не удалось удалить ссылку «" + so_far.string() + "»: " + system_reason(ec));
        }
        base::create_folders(so_far);
    }
}

void write_document(const fs::path& file, std::string_view bytes)
{
    base::write_file_atomically(file, bytes);
}

namespace {

// The name mkdtemp gave a part folder: ".xlsx-parts-" and six letters or digits.
bool is_part_folder_name(std::string_view name)
{
    constexpr std::string_view kPrefix = ".xlsx-parts-";
    // The prefix has 12 characters, so only names of exactly 18 go on to the check of their last
    // six.
    if (name.size() != kPrefix.size() + 6 || !name.starts_with(kPrefix)) return false;
    for (const char ch : name.substr(kPrefix.size()))
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) return false;
    return true;
}

}  // namespace

void remove_leftovers(const fs::path& folder, const std::function<bool(std::string_view)>& is_document)
{
    std::error_code ec;
    std::vector<fs::path> part_folders;
    // Matches are collected first and deleted afterwards, so the folder does not change under the
    // iterator. An error, such as a missing folder, ends the loop without throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        // The type is taken without following links, so a link with a fitting name is left alone.
        if (is_part_folder_name(it->path().filename().string()) &&
            fs::is_directory(it->symlink_status(ignored)))
            part_folders.push_back(it->path());
    }
    // The error code is not examined: a folder that cannot be removed does not stop the rest.
    for (const fs::path& part_folder : part_folders) fs::remove_all(part_folder, ec);
    base::remove_abandoned_temporaries(folder, is_document);
}

}  // namespace menu::documents
