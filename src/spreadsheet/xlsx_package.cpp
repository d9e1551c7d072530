/*
 * Packs the parts of a workbook into a ZIP archive, taking them either from a folder on disk or
 * from memory. The folder route walks the tree and reads each regular file into an entry. The
 * memory route hands a sink to write_xlsx_parts, which fills one string per part through a small
 * stream buffer. The sink then sorts its entries with walk_order, so both routes list the same
 * names in the same order. write_zip turns either list into the archive bytes.
 */
#include "spreadsheet/xlsx_package.h"

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string_view>

#include "common/error.h"
#include "spreadsheet/file_bytes.h"
#include "spreadsheet/xlsx_writer.h"

namespace menu::spreadsheet {

namespace {

// The order of a folder walk: component by component, names compared byte by byte.
bool walk_order(std::string_view a, std::string_view b)
{
    while (true) {
        const std::size_t ea = a.find('/');
        const std::size_t eb = b.find('/');
        const std::string_view ca = a.substr(0, ea);
        const std::string_view cb = b.substr(0, eb);
        // The first differing component decides. Comparing whole strings would differ: "a.b" sorts
        // before "a/b" as text, but here "a" comes before "a.b", so "a/b" is first.
        if (ca != cb) return ca < cb;
        // The components were equal and at least one name ends here. The shorter name goes first,
        // and equal names give false, as std::sort needs of an ordering.
        if (ea == std::string_view::npos || eb == std::string_view::npos)
            return ea != eb && ea == std::string_view::npos;
        a.remove_prefix(ea + 1);
        b.remove_prefix(eb + 1);
    }
}

void walk(const std::filesystem::path& folder, const std::string& prefix, std::vector<ZipEntry>& entries)
{
    std::vector<std::filesystem::directory_entry> items;
    // Directory iteration has no defined order, so the items are collected and sorted before use.
    for (const auto& item : std::filesystem::directory_iterator(folder)) items.push_back(item);
    std::sort(items.begin(), items.end(), [](const auto& x, const auto& y) {
        return x.path().filename().string() < y.path().filename().string();
    });
    for (const auto& item : items) {
        const std::string name = prefix + item.path().filename().string();
        // Looks at the link itself and not its target, so a link is neither folder nor regular
        // file and cannot lead the walk in a circle.
        const auto status = item.symlink_status();
        if (std::filesystem::is_directory(status))
            walk(item.path(), name + "/", entries);
        else if (std::filesystem::is_regular_file(status))
            entries.push_back({name, read_file_bytes(item.path())});
    }
}

// An output stream over a string that grows as it is written.
class StringStreamBuf : public std::streambuf
{
  public:
    explicit StringStreamBuf(std::string& bytes) : bytes_(bytes) {}

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        bytes_.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int_type overflow(int_type c) override
    {
        // No put area is set, so single characters arrive here one by one. An eof argument adds
        // nothing and still reports success.
        if (!traits_type::eq_int_type(c, traits_type::eof())) bytes_.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

  private:
    std::string& bytes_;
};

// Keeps the parts in memory, in the order a walk of their folder would list them.
class MemorySink : public XlsxPartSink
{
  public:
    void write_part(std::string_view path, std::size_t size_hint,
                    const std::function<void(std::ostream*)>& fill) override
    {
        ZipEntry entry{std::string(path), {}};
        // Setting the room aside at once spares copies and fresh pages as a large part grows.
        entry.bytes.reserve(size_hint);
        StringStreamBuf buf(entry.bytes);
        std::ostream out(&buf);
        fill(&out);
        // Stored only after fill returns, since the buffer writes into entry.bytes until then; if
        // fill throws, no partial entry is kept.
        entries_.push_back(std::move(entry));
    }

    std::vector<ZipEntry> take()
    {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const ZipEntry& x, const ZipEntry& y) { return walk_order(x.name, y.name); });
        // Empties the sink, so the entries can be taken once.
        return std::move(entries_);
    }

  private:
    std::vector<ZipEntry> entries_;
};

}  // namespace

std::vector<ZipEntry> folder_zip_entries(const std::filesystem::path& folder)
{
    std::vector<ZipEntry> entries;
    try {
        walk(folder, "", entries);
    } catch (const std::filesystem::filesystem_error& error) {
        throw menu::Error("Не удалось прочитать папку «" + folder.string() +
                          "»: " + system_reason(error.code()));
    }
    return entries;
}

std::string pack_xlsx_folder(const std::filesystem::path& folder)
{
    return write_zip(folder_zip_entries(folder));
}

XlsxResult save_xlsx_stream(const Workbook& workbook, std::ostream* out,
                            const std::vector<int>& sheet_numbers,
                            const std::vector<std::string>& sheet_names, const XlsxTextOptions& text)
{
    if (out == nullptr) return XlsxResult::nothing_to_write;
    MemorySink sink;
    // The parts are gathered in memory first, so a failure while writing them leaves the output
    // stream untouched.
    const XlsxResult result = write_xlsx_parts(workbook, sheet_numbers, sheet_names, text, sink);
    if (result != XlsxResult::written) return result;
    const std::string archive = write_zip(sink.take());
    out->write(archive.data(), static_cast<std::streamsize>(archive.size()));
    // Also catches a stream that had already failed before the call, since write does nothing on
    // it and the state stays bad.
    if (!*out) throw menu::Error("Ошибка записи файла XLSX");
    return XlsxResult::written;
}

}  // namespace menu::spreadsheet
