#include "spreadsheet/zip_archive.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>

#include "common/error.h"

namespace menu::spreadsheet {

namespace {

constexpr int deflate_level = 6;

struct ArchiveDiscard
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscard>;

struct SourceFree
{
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;

struct FileClose
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using FilePtr = std::unique_ptr<zip_file_t, FileClose>;

// Owns a zip_error_t so that its message buffer is always released.
class ZipError
{
  public:
    ZipError() { zip_error_init(&error_); }
    ~ZipError() { zip_error_fini(&error_); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;

    zip_error_t* get() { return &error_; }
    int code() const { return error_.zip_err; }
    std::string text() { return zip_error_strerror(&error_); }

  private:
    zip_error_t error_;
};

std::string in_quotes(std::string_view name)
{
    return "«" + std::string(name) + "»";
}

[[noreturn]] void throw_open_error(std::string_view source_name, ZipError& error)
{
    if (error.code() == ZIP_ER_NOZIP)
        throw Error("Файл " + in_quotes(source_name) + " не является архивом ZIP");
    throw Error("Архив " + in_quotes(source_name) + " повреждён: " + error.text());
}

[[noreturn]] void throw_entry_error(std::string_view source_name, std::string_view entry,
                                    const std::string& reason)
{
    throw Error("Архив " + in_quotes(source_name) + ", файл " + in_quotes(entry) + ": " + reason);
}

// Inflates one entry into a buffer of exactly its declared size. Reading one byte past it
// makes libzip reach the end of the data, where it checks the CRC; a byte that does come is
// data the directory did not declare, which we refuse rather than grow the buffer for.
std::string read_entry(zip_t* archive, zip_uint64_t index, std::uint64_t size, std::string_view source_name,
                       std::string_view entry)
{
    FilePtr file{zip_fopen_index(archive, index, 0)};
    if (!file) throw_entry_error(source_name, entry, zip_strerror(archive));

    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::uint64_t got = 0;
    while (got < size) {
        const zip_int64_t n = zip_fread(file.get(), bytes.data() + got, size - got);
        if (n < 0) throw_entry_error(source_name, entry, zip_file_strerror(file.get()));
        if (n == 0) throw_entry_error(source_name, entry, "данные короче объявленного размера");
        got += static_cast<std::uint64_t>(n);
    }
    char extra = 0;
    const zip_int64_t n = zip_fread(file.get(), &extra, 1);
    if (n < 0) throw_entry_error(source_name, entry, zip_file_strerror(file.get()));
    if (n > 0) throw_entry_error(source_name, entry, "данные длиннее объявленного размера");
    return bytes;
}

std::string read_file(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error("Не удалось открыть файл " + in_quotes(file.string()) + ": " + std::strerror(errno));
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
    }
    if (!in)
        throw Error("Не удалось прочитать файл " + in_quotes(file.string()) + ": " + std::strerror(errno));
    return bytes;
}

// What libzip cannot write: an archive without entries (it removes the file instead). The
// end-of-central-directory record alone is a valid empty archive.
std::string empty_archive()
{
    std::string bytes(22, '\0');
    bytes[0] = 'P';
    bytes[1] = 'K';
    bytes[2] = '\x05';
    bytes[3] = '\x06';
    return bytes;
}

}  // namespace

std::vector<ZipEntry> read_zip(const std::filesystem::path& file, const ZipLimits& limits)
{
    return read_zip_bytes(read_file(file), file.string(), limits);
}

std::vector<ZipEntry> read_zip_bytes(std::string_view archive_bytes, std::string_view source_name,
                                     const ZipLimits& limits)
{
    // libzip takes an empty file for a new, empty archive; as a stored container it is a
    // save that never happened.
    if (archive_bytes.empty()) throw Error("Файл " + in_quotes(source_name) + " не является архивом ZIP");
    ZipError error;
    SourcePtr source{zip_source_buffer_create(archive_bytes.data(), archive_bytes.size(), 0, error.get())};
    if (!source) throw_open_error(source_name, error);
    ArchivePtr archive{zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, error.get())};
    if (!archive) throw_open_error(source_name, error);
    source.release();  // the archive owns it now

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0)
        throw Error("Архив " + in_quotes(source_name) + " повреждён: " + zip_strerror(archive.get()));
    if (static_cast<std::uint64_t>(count) > limits.max_entries)
        throw Error("Архив " + in_quotes(source_name) +
                    " содержит слишком много файлов: " + std::to_string(count));

    // Every declared size is checked before the first byte is inflated, so a container that
    // declares too much is refused having cost no more than its own bytes.
    struct Declared
    {
        std::string name;
        std::uint64_t size;
    };
    std::vector<Declared> declared;
    declared.reserve(static_cast<std::size_t>(count));
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), i, 0, &stat) != 0)
            throw Error("Архив " + in_quotes(source_name) + " повреждён: " + zip_strerror(archive.get()));
        const char* raw_name = zip_get_name(archive.get(), i, ZIP_FL_ENC_GUESS);
        if (raw_name == nullptr)
            throw Error("Архив " + in_quotes(source_name) + " повреждён: " + zip_strerror(archive.get()));
        std::string name = raw_name;
        if ((stat.valid & ZIP_STAT_SIZE) == 0) throw_entry_error(source_name, name, "размер не указан");
        if (stat.size > limits.max_entry_size)
            throw_entry_error(source_name, name,
                              "размер " + std::to_string(stat.size) + " байт больше допустимого (" +
                                  std::to_string(limits.max_entry_size) + " байт)");
        total += stat.size;
        if (total > limits.max_total_size)
            throw Error("Архив " + in_quotes(source_name) + ": общий размер файлов больше допустимого (" +
                        std::to_string(limits.max_total_size) + " байт)");
        declared.push_back({std::move(name), stat.size});
    }

    std::vector<ZipEntry> entries;
    entries.reserve(declared.size());
    for (zip_uint64_t i = 0; i < declared.size(); ++i) {
        std::string bytes = read_entry(archive.get(), i, declared[i].size, source_name, declared[i].name);
        entries.push_back({std::move(declared[i].name), std::move(bytes)});
    }
    return entries;
}

std::string write_zip(const std::vector<ZipEntry>& entries)
{
    if (entries.empty()) return empty_archive();

    ZipError error;
    SourcePtr output{zip_source_buffer_create(nullptr, 0, 0, error.get())};
    if (!output) throw Error("Не удалось создать архив: " + error.text());
    ArchivePtr archive{zip_open_from_source(output.get(), ZIP_TRUNCATE, error.get())};
    if (!archive) throw Error("Не удалось создать архив: " + error.text());
    // The archive now holds the buffer; one more reference keeps it alive after zip_close,
    // so the written bytes can be taken out of it.
    zip_source_keep(output.get());

    const std::time_t now = std::time(nullptr);
    for (const ZipEntry& entry : entries) {
        if (entry.name.empty() || entry.name.find('\0') != std::string::npos)
            throw Error("Недопустимое имя файла в архиве: " + in_quotes(entry.name));
        // The entry bytes stay untouched until zip_close, so libzip reads them in place.
        zip_source_t* data = zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
        if (data == nullptr)
            throw Error("Не удалось добавить в архив файл " + in_quotes(entry.name) + ": " +
                        zip_strerror(archive.get()));
        const zip_int64_t index = zip_file_add(archive.get(), entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            if (zip_error_code_zip(zip_get_error(archive.get())) == ZIP_ER_EXISTS)
                throw Error("Файл " + in_quotes(entry.name) + " встречается в архиве дважды");
            throw Error("Не удалось добавить в архив файл " + in_quotes(entry.name) + ": " +
                        zip_strerror(archive.get()));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive.get(), at, ZIP_CM_DEFLATE, deflate_level) != 0 ||
            zip_file_set_mtime(archive.get(), at, now, 0) != 0)
            throw Error("Не удалось добавить в архив файл " + in_quotes(entry.name) + ": " +
                        zip_strerror(archive.get()));
    }
    if (zip_close(archive.get()) != 0)
        throw Error("Не удалось записать архив: " + std::string(zip_strerror(archive.get())));
    archive.release();  // closed and freed by zip_close

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(output.get()) != 0)
        throw Error("Не удалось записать архив: " +
                    std::string(zip_error_strerror(zip_source_error(output.get()))));
    std::string bytes;
    if (zip_source_stat(output.get(), &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0) {
        bytes.resize(static_cast<std::size_t>(stat.size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const zip_int64_t n = zip_source_read(output.get(), bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got != bytes.size()) bytes.clear();
    }
    zip_source_close(output.get());
    if (bytes.empty())
        throw Error("Не удалось записать архив: " +
                    std::string(zip_error_strerror(zip_source_error(output.get()))));
    return bytes;
}

}  // namespace menu::spreadsheet
