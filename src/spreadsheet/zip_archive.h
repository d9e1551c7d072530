// ZIP containers: the base file and the XLSX package are both written here, whole and in memory,
// so no staging folder is ever needed; they are read whole (read_zip) or entry by entry
// (ZipReader), the base's load taking one table at a time straight from its file.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"

namespace menu::spreadsheet {

struct ZipEntry
{
    std::string name;   // UTF-8; "/" separates folders ("xl/worksheets/sheet1.xml")
    std::string bytes;  // the uncompressed content

    bool operator==(const ZipEntry&) const = default;
};

// What a reader throws for data that is no ZIP archive at all (another kind of file, or one
// emptied or overwritten), as against a damaged archive.
class NotAZip : public Error
{
  public:
    using Error::Error;
};

// Bounds on what a reader accepts, so that a damaged or hostile container cannot make us
// allocate gigabytes: the declared sizes are checked before anything is allocated, and the
// inflated data may never run past its declared size.
struct ZipLimits
{
    std::uint64_t max_entry_size = std::uint64_t{256} << 20;
    std::uint64_t max_total_size = std::uint64_t{1} << 30;
    std::uint64_t max_entries = 100'000;
};

// Called now and then while a long read or write runs, so a window can let its events through;
// may be empty.
using Progress = std::function<void()>;

// An archive read entry by entry: opening it reads its central directory and checks every
// declared size against the limits before the first byte is inflated; an entry is inflated only
// when asked for, so the entries of a large archive need never be in memory at once. Names are
// read as read_zip reads them; errors are thrown as read_zip throws them.
class ZipReader
{
  public:
    // Reads the archive from the file as its entries are asked for; the file's bytes are never
    // held whole.
    explicit ZipReader(const std::filesystem::path& file, const ZipLimits& limits = {});
    // An archive already in memory: `archive` must outlive the reader; `source_name` only names
    // it in error messages.
    ZipReader(std::string_view archive, std::string_view source_name, const ZipLimits& limits = {});
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    std::size_t size() const { return entries_.size(); }
    const std::string& name(std::size_t entry) const { return entries_[entry].name; }

    // Inflates the whole entry into `bytes` (whose room is reused), checking its size and CRC.
    void read(std::size_t entry, std::string& bytes);
    std::string read(std::size_t entry);
    // The first `count` bytes of the entry (all of it when shorter), without reading the rest;
    // the CRC is checked only by a whole read.
    std::string read_start(std::size_t entry, std::size_t count);

  private:
    struct Archive;
    struct Declared
    {
        std::string name;
        std::uint64_t size;
        // A plain deflated entry is inflated here from its raw bytes; any other goes through libzip.
        bool deflated = false;
        std::uint64_t compressed_size = 0;
        std::uint32_t crc = 0;
    };

    // Lists the entries and checks their declared sizes.
    void read_directory();

    std::string source_name_;
    ZipLimits limits_;
    std::unique_ptr<Archive> archive_;
    std::vector<Declared> entries_;
};

// Reads every entry, in the order of the central directory. Names come back as stored when they
// are valid UTF-8 (with or without the language-encoding flag); other names are taken as code
// page 437, as the ZIP format prescribes, and converted. Names are untrusted: they may contain
// "..", "/" or repeat. Throws menu::Error, naming the file and the entry, when the data is not a
// ZIP archive, an entry is damaged (CRC, inflate, sizes) or a limit is exceeded.
std::vector<ZipEntry> read_zip(const std::filesystem::path& file, const ZipLimits& limits = {},
                               const Progress& progress = {});

// The same for an archive already in memory; `source_name` only names it in error messages.
std::vector<ZipEntry> read_zip_bytes(std::string_view archive, std::string_view source_name,
                                     const ZipLimits& limits = {}, const Progress& progress = {});

// Writes the archive: every entry Deflate at level 6, entries in the given order, modification
// time now. Entry names are UTF-8; the writer sets the language-encoding flag (general-purpose
// bit 11) for every name that is not pure ASCII, ASCII names are the same bytes in every
// encoding and carry no flag. Throws menu::Error for an empty or repeated name. Independent
// entries are deflated at once on the machine's cores; the threads end before it returns.
std::string write_zip(const std::vector<ZipEntry>& entries, const Progress& progress = {});

// How an archive is written, where the defaults do not do.
struct ZipWriting
{
    unsigned workers = 0;      // threads that deflate; 0: as many as pay on this machine
    std::time_t modified = 0;  // the entries' modification time; 0: now
};

// The same, written as `writing` says: the archive's bytes depend on nothing else.
std::string write_zip(const std::vector<ZipEntry>& entries, const ZipWriting& writing,
                      const Progress& progress = {});

// An entry whose bytes are made only when it is deflated, perhaps on another thread (so `make`
// may only read what it shares), and let go at once: a large archive never holds all its
// entries' bytes at once. `size_hint` is about how many bytes `make` gives.
struct ZipEntrySource
{
    std::string name;
    std::function<std::string()> make;
    std::size_t size_hint = 0;
};

// The same archive written to `out`: names, order, times and deflated bytes as above. A stream
// that fails is the caller's to see (the atomic writer checks it).
void write_zip(const std::vector<ZipEntrySource>& entries, std::ostream& out, const ZipWriting& writing = {},
               const Progress& progress = {});

}  // namespace menu::spreadsheet
