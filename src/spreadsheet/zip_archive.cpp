#include "spreadsheet/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>

#include "common/error.h"
#include "spreadsheet/file_bytes.h"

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

  private:
    zip_error_t error_;
};

std::string in_quotes(std::string_view name)
{
    return "«" + std::string(name) + "»";
}

// libzip's reason, in Russian; the system's reason follows when libzip has one.
std::string zip_reason(const zip_error_t* error)
{
    const int code = zip_error_code_zip(error);
    std::string text;
    switch (code) {
        case ZIP_ER_MULTIDISK:
            text = "многотомные архивы не поддерживаются";
            break;
        case ZIP_ER_RENAME:
            text = "не удалось переименовать временный файл";
            break;
        case ZIP_ER_CLOSE:
            text = "не удалось закрыть архив";
            break;
        case ZIP_ER_SEEK:
            text = "ошибка перехода по файлу";
            break;
        case ZIP_ER_READ:
            text = "ошибка чтения";
            break;
        case ZIP_ER_WRITE:
            text = "ошибка записи";
            break;
        case ZIP_ER_CRC:
            text = "контрольная сумма не сходится, данные повреждены";
            break;
        case ZIP_ER_ZIPCLOSED:
            text = "архив уже закрыт";
            break;
        case ZIP_ER_NOENT:
            text = "файл не найден";
            break;
        case ZIP_ER_EXISTS:
            text = "файл уже существует";
            break;
        case ZIP_ER_OPEN:
            text = "не удалось открыть файл";
            break;
        case ZIP_ER_TMPOPEN:
            text = "не удалось создать временный файл";
            break;
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA:
            text = "сжатые данные повреждены";
            break;
        case ZIP_ER_MEMORY:
            text = "не хватает памяти";
            break;
        case ZIP_ER_CHANGED:
            text = "файл в архиве изменён";
            break;
        case ZIP_ER_COMPNOTSUPP:
            text = "такой способ сжатия не поддерживается";
            break;
        case ZIP_ER_EOF:
            text = "файл кончается раньше времени";
            break;
        case ZIP_ER_INVAL:
            text = "недопустимое действие";
            break;
        case ZIP_ER_NOZIP:
            text = "это не архив ZIP";
            break;
        case ZIP_ER_INCONS:
            text = "части архива не сходятся друг с другом";
            break;
        case ZIP_ER_REMOVE:
            text = "не удалось удалить файл";
            break;
        case ZIP_ER_DELETED:
            text = "файл в архиве удалён";
            break;
        case ZIP_ER_ENCRNOTSUPP:
            text = "такой способ шифрования не поддерживается";
            break;
        case ZIP_ER_RDONLY:
            text = "архив открыт только для чтения";
            break;
        case ZIP_ER_NOPASSWD:
            text = "файл в архиве зашифрован, а пароля нет";
            break;
        case ZIP_ER_WRONGPASSWD:
            text = "неверный пароль";
            break;
        case ZIP_ER_OPNOTSUPP:
            text = "действие не поддерживается";
            break;
        case ZIP_ER_INUSE:
            text = "архив ещё занят";
            break;
        case ZIP_ER_TELL:
            text = "не удалось узнать позицию в файле";
            break;
        case ZIP_ER_CANCELLED:
            text = "действие отменено";
            break;
        default:
            text = "ошибка библиотеки ZIP номер " + std::to_string(code);
    }
    const int system = zip_error_code_system(error);
    if (zip_error_system_type(error) == ZIP_ET_SYS && system != 0) text += ": " + system_reason(system);
    return text;
}

[[noreturn]] void throw_open_error(std::string_view source_name, ZipError& error)
{
    if (error.code() == ZIP_ER_NOZIP)
        throw NotAZip("Файл " + in_quotes(source_name) + " не является архивом ZIP");
    throw Error("Архив " + in_quotes(source_name) + " повреждён: " + zip_reason(error.get()));
}

[[noreturn]] void throw_entry_error(std::string_view source_name, std::string_view entry,
                                    const std::string& reason)
{
    throw Error("Архив " + in_quotes(source_name) + ", файл " + in_quotes(entry) + ": " + reason);
}

// Inflates one entry into a buffer of exactly its declared size. Reading one byte past it
// makes libzip reach the end of the data, where it checks the CRC; a byte that does come is
// data the directory did not declare, which we refuse rather than grow the buffer for.
void read_entry(zip_t* archive, zip_uint64_t index, std::uint64_t size, std::string_view source_name,
                std::string_view entry, std::string& bytes)
{
    FilePtr file{zip_fopen_index(archive, index, 0)};
    if (!file) throw_entry_error(source_name, entry, zip_reason(zip_get_error(archive)));

    bytes.resize(static_cast<std::size_t>(size));
    std::uint64_t got = 0;
    while (got < size) {
        const zip_int64_t n = zip_fread(file.get(), bytes.data() + got, size - got);
        if (n < 0) throw_entry_error(source_name, entry, zip_reason(zip_file_get_error(file.get())));
        if (n == 0) throw_entry_error(source_name, entry, "данные короче объявленного размера");
        got += static_cast<std::uint64_t>(n);
    }
    char extra = 0;
    const zip_int64_t n = zip_fread(file.get(), &extra, 1);
    if (n < 0) throw_entry_error(source_name, entry, zip_reason(zip_file_get_error(file.get())));
    if (n > 0) throw_entry_error(source_name, entry, "данные длиннее объявленного размера");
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

struct ZipReader::Archive
{
    ArchivePtr zip;
};

namespace {

// Opens the archive over `source`, which it owns from then on (and frees when opening fails).
ArchivePtr open_archive(SourcePtr source, std::string_view source_name)
{
    ZipError error;
    ArchivePtr archive{zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, error.get())};
    if (!archive) throw_open_error(source_name, error);
    source.release();  // the archive owns it now
    return archive;
}

}  // namespace

ZipReader::ZipReader(const std::filesystem::path& file, const ZipLimits& limits)
    : source_name_(file.string()), limits_(limits)
{
    // The container holds at most max_total_size bytes of data, and headers for at most
    // max_entries entries; a file beyond that cannot be a container we accept.
    const std::uint64_t max_bytes = limits.max_total_size + limits.max_entries * 1024;
    RegularFile opened = open_regular_file(file, max_bytes);
    // libzip takes an empty file for a new, empty archive; as a stored container it is a
    // save that never happened.
    if (opened.size == 0) throw NotAZip("Файл " + in_quotes(source_name_) + " не является архивом ZIP");
    std::unique_ptr<FILE, int (*)(FILE*)> stream{::fdopen(opened.fd.get(), "rb"), &std::fclose};
    if (!stream)
        throw Error("Не удалось прочитать файл " + in_quotes(source_name_) + ": " + system_reason(errno));
    opened.fd.release();  // the stream closes it now
    ZipError error;
    SourcePtr source{zip_source_filep_create(stream.get(), 0, -1, error.get())};
    if (!source) throw_open_error(source_name_, error);
    stream.release();  // the source closes it now
    archive_ = std::make_unique<Archive>(Archive{open_archive(std::move(source), source_name_)});
    read_directory();
}

ZipReader::ZipReader(std::string_view archive, std::string_view source_name, const ZipLimits& limits)
    : source_name_(source_name), limits_(limits)
{
    if (archive.empty()) throw NotAZip("Файл " + in_quotes(source_name_) + " не является архивом ZIP");
    ZipError error;
    SourcePtr source{zip_source_buffer_create(archive.data(), archive.size(), 0, error.get())};
    if (!source) throw_open_error(source_name_, error);
    archive_ = std::make_unique<Archive>(Archive{open_archive(std::move(source), source_name_)});
    read_directory();
}

ZipReader::~ZipReader() = default;

void ZipReader::read_directory()
{
    zip_t* archive = archive_->zip.get();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0)
        throw Error("Архив " + in_quotes(source_name_) + " повреждён: " + zip_reason(zip_get_error(archive)));
    if (static_cast<std::uint64_t>(count) > limits_.max_entries)
        throw Error("Архив " + in_quotes(source_name_) +
                    " содержит слишком много файлов: " + std::to_string(count));

    // Every declared size is checked before the first byte is inflated, so a container that
    // declares too much is refused having cost no more than its directory.
    entries_.reserve(static_cast<std::size_t>(count));
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, i, 0, &stat) != 0)
            throw Error("Архив " + in_quotes(source_name_) +
                        " повреждён: " + zip_reason(zip_get_error(archive)));
        const char* raw_name = zip_get_name(archive, i, ZIP_FL_ENC_GUESS);
        if (raw_name == nullptr)
            throw Error("Архив " + in_quotes(source_name_) +
                        " повреждён: " + zip_reason(zip_get_error(archive)));
        std::string name = raw_name;
        if ((stat.valid & ZIP_STAT_SIZE) == 0) throw_entry_error(source_name_, name, "размер не указан");
        if (stat.size > limits_.max_entry_size)
            throw_entry_error(source_name_, name,
                              "размер " + std::to_string(stat.size) + " байт больше допустимого (" +
                                  std::to_string(limits_.max_entry_size) + " байт)");
        total += stat.size;
        if (total > limits_.max_total_size)
            throw Error("Архив " + in_quotes(source_name_) + ": общий размер файлов больше допустимого (" +
                        std::to_string(limits_.max_total_size) + " байт)");
        entries_.push_back({std::move(name), stat.size});
    }
}

void ZipReader::read(std::size_t entry, std::string& bytes)
{
    read_entry(archive_->zip.get(), entry, entries_[entry].size, source_name_, entries_[entry].name, bytes);
}

std::string ZipReader::read(std::size_t entry)
{
    std::string bytes;
    read(entry, bytes);
    return bytes;
}

std::string ZipReader::read_start(std::size_t entry, std::size_t count)
{
    const std::string& name = entries_[entry].name;
    FilePtr file{zip_fopen_index(archive_->zip.get(), entry, 0)};
    if (!file) throw_entry_error(source_name_, name, zip_reason(zip_get_error(archive_->zip.get())));
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(count, entries_[entry].size)), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const zip_int64_t n = zip_fread(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) throw_entry_error(source_name_, name, zip_reason(zip_file_get_error(file.get())));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

namespace {

std::vector<ZipEntry> read_all(ZipReader& archive, const Progress& progress)
{
    std::vector<ZipEntry> entries;
    entries.reserve(archive.size());
    for (std::size_t i = 0; i < archive.size(); ++i) {
        entries.push_back({archive.name(i), archive.read(i)});
        if (progress) progress();
    }
    return entries;
}

}  // namespace

std::vector<ZipEntry> read_zip(const std::filesystem::path& file, const ZipLimits& limits,
                               const Progress& progress)
{
    ZipReader archive(file, limits);
    return read_all(archive, progress);
}

std::vector<ZipEntry> read_zip_bytes(std::string_view archive_bytes, std::string_view source_name,
                                     const ZipLimits& limits, const Progress& progress)
{
    ZipReader archive(archive_bytes, source_name, limits);
    return read_all(archive, progress);
}

std::string write_zip(const std::vector<ZipEntry>& entries, const Progress& progress)
{
    if (entries.empty()) return empty_archive();

    ZipError error;
    SourcePtr output{zip_source_buffer_create(nullptr, 0, 0, error.get())};
    if (!output) throw Error("Не удалось создать архив: " + zip_reason(error.get()));
    ArchivePtr archive{zip_open_from_source(output.get(), ZIP_TRUNCATE, error.get())};
    if (!archive) throw Error("Не удалось создать архив: " + zip_reason(error.get()));
    // The archive now holds the buffer; one more reference keeps it alive after zip_close,
    // so the written bytes can be taken out of it.
    zip_source_keep(output.get());
    // The entries are compressed inside zip_close; libzip reports its progress from there.
    if (progress)
        zip_register_progress_callback_with_state(
            archive.get(), 0.001,
            [](zip_t*, double, void* state) { (*static_cast<const Progress*>(state))(); }, nullptr,
            const_cast<Progress*>(&progress));

    const std::time_t now = std::time(nullptr);
    for (const ZipEntry& entry : entries) {
        if (entry.name.empty() || entry.name.find('\0') != std::string::npos)
            throw Error("Недопустимое имя файла в архиве: " + in_quotes(entry.name));
        // The entry bytes stay untouched until zip_close, so libzip reads them in place.
        zip_source_t* data = zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
        if (data == nullptr)
            throw Error("Не удалось добавить в архив файл " + in_quotes(entry.name) + ": " +
                        zip_reason(zip_get_error(archive.get())));
        const zip_int64_t index = zip_file_add(archive.get(), entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            if (zip_error_code_zip(zip_get_error(archive.get())) == ZIP_ER_EXISTS)
                throw Error("Файл " + in_quotes(entry.name) + " встречается в архиве дважды");
            throw Error("Не удалось добавить в архив файл " + in_quotes(entry.name) + ": " +
                        zip_reason(zip_get_error(archive.get())));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive.get(), at, ZIP_CM_DEFLATE, deflate_level) != 0 ||
            zip_file_set_mtime(archive.get(), at, now, 0) != 0)
            throw Error("Не удалось добавить в архив файл " + in_quotes(entry.name) + ": " +
                        zip_reason(zip_get_error(archive.get())));
    }
    if (zip_close(archive.get()) != 0)
        throw Error("Не удалось записать архив: " + zip_reason(zip_get_error(archive.get())));
    archive.release();  // closed and freed by zip_close

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(output.get()) != 0)
        throw Error("Не удалось записать архив: " + zip_reason(zip_source_error(output.get())));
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
        throw Error("Не удалось записать архив: " + zip_reason(zip_source_error(output.get())));
    return bytes;
}

}  // namespace menu::spreadsheet
