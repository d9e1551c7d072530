#include "spreadsheet/zip_archive.h"

#include <libdeflate.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <ostream>
#include <sstream>
#include <thread>

#include "common/error.h"
#include "spreadsheet/file_bytes.h"

namespace menu::spreadsheet {

namespace {

constexpr int deflate_level = 6;

// zip_discard frees the archive without writing changes, so an exception half-way through
// write_zip simply drops the work. After a successful zip_close the handle is already freed and
// must be released from the pointer instead.
struct ArchiveDiscard
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscard>;

// Gives up one reference; libzip destroys a source when its last reference is gone. write_zip
// relies on this to outlive the archive that used the source.
struct SourceFree
{
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;

// The result of zip_fclose is dropped, so errors in the data have to be caught while reading, as
// read_entry does.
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
    // A copy would share the message buffer held inside zip_error_t, and both destructors would
    // release it.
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
        // Both codes are reported alike: either inflating failed inside zlib or the compressed
        // data was found invalid.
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
    // The second number is an errno value only for errors of type ZIP_ET_SYS. For zlib errors it
    // is zlib's own code, which would give a misleading system message.
    const int system = zip_error_code_system(error);
    if (zip_error_system_type(error) == ZIP_ET_SYS && system != 0) text += ": " + system_reason(system);
    return text;
}

// Keeps two cases apart for the caller: input that is no ZIP at all throws NotAZip, while any
// other failure to open is reported as a damaged archive.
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

    // The size comes from the directory and has passed the limits in read_directory, so this
    // allocation is bounded before any data is inflated.
    bytes.resize(static_cast<std::size_t>(size));
    std::uint64_t got = 0;
    // zip_fread may deliver less than asked for, hence the loop. With a declared size of 5, data
    // of 3 bytes ends in the "too short" error and data of 6 bytes is caught by the extra read
    // below. A size of 0 skips the loop but still makes that extra read.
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
    // The record is a 4-byte signature followed by 18 bytes of counts, sizes, offset and comment
    // length, all zero when there are no entries: 22 bytes in total.
    std::string bytes(22, '\0');
    bytes[0] = 'P';
    bytes[1] = 'K';
    bytes[2] = '\x05';
    bytes[3] = '\x06';
    return bytes;
}

// One entry deflated: the raw deflate stream, the CRC and size of what it inflates to.
struct DeflatedEntry
{
    std::string bytes;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    std::uint64_t compressed_size = 0;  // kept when the bytes are let go
};

struct CompressorFree
{
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
using CompressorPtr = std::unique_ptr<libdeflate_compressor, CompressorFree>;

DeflatedEntry deflate_entry(libdeflate_compressor* compressor, const std::string& bytes)
{
    DeflatedEntry entry;
    entry.size = bytes.size();
    entry.crc = libdeflate_crc32(0, bytes.data(), bytes.size());
    entry.bytes.resize(libdeflate_deflate_compress_bound(compressor, bytes.size()));
    const std::size_t size = libdeflate_deflate_compress(compressor, bytes.data(), bytes.size(),
                                                         entry.bytes.data(), entry.bytes.size());
    if (size == 0 && !bytes.empty()) throw Error("Не удалось записать архив: не удалось сжать данные");
    entry.bytes.resize(size);
    entry.bytes.shrink_to_fit();
    entry.compressed_size = size;
    return entry;
}

// How many threads deflate an archive: one per core, at most one per 4 MB of data (a thread
// costs more than it saves on less) and per entry.
unsigned deflate_workers(const std::vector<ZipEntrySource>& entries, unsigned asked)
{
    constexpr std::uint64_t kBytesPerWorker = std::uint64_t{4} << 20;
    constexpr unsigned kMostWorkers = 16;
    if (asked != 0) return static_cast<unsigned>(std::clamp<std::size_t>(entries.size(), 1, asked));
    std::uint64_t total = 0;
    for (const ZipEntrySource& entry : entries) total += entry.size_hint;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::clamp<std::uint64_t>(
        std::min<std::uint64_t>({cores, kMostWorkers, 1 + total / kBytesPerWorker, entries.size()}), 1,
        kMostWorkers));
}

// Makes and deflates the entries of an archive at level 6 ahead of libzip, which takes them one
// after another while it writes the archive. Up to `workers` threads (0: as many as pay on this
// machine) deflate independent entries at once, each at most a few entries beyond the one libzip
// takes, so that few deflated entries wait at any time; an entry's bytes live only while it is
// made and deflated, and until libzip has copied it. With one worker the caller's thread does the
// work itself. The caller's thread, waiting for an entry, calls `progress` and nothing else; the
// threads are joined before the deflater goes.
class EntryDeflater
{
  public:
    EntryDeflater(const std::vector<ZipEntrySource>& entries, unsigned workers, const Progress& progress)
        : entries_(entries), progress_(progress), deflated_(entries.size()), ready_(entries.size(), false)
    {
        const unsigned count = deflate_workers(entries, workers);
        ahead_ = 2 * std::size_t{count};
        if (count == 1) {
            compressor_.reset(libdeflate_alloc_compressor(deflate_level));
            if (!compressor_) throw std::bad_alloc();
            return;
        }
        threads_.reserve(count);
        for (unsigned worker = 0; worker < count; ++worker) threads_.emplace_back([this] { work(); });
    }
    EntryDeflater(const EntryDeflater&) = delete;
    EntryDeflater& operator=(const EntryDeflater&) = delete;
    ~EntryDeflater()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        threads_.clear();  // joined
    }

    // Entry `i`, deflated; nullptr when a worker failed (failure() says how).
    const DeflatedEntry* take(std::size_t i)
    {
        if (threads_.empty()) {
            if (!ready_[i]) {
                try {
                    deflated_[i] = deflate_entry(compressor_.get(), entries_[i].make());
                } catch (...) {
                    error_ = std::current_exception();
                    return nullptr;
                }
                ready_[i] = true;
                if (progress_) progress_();
            }
            return &deflated_[i];
        }
        std::unique_lock lock(mutex_);
        asked_ = std::max(asked_, i + 1);
        changed_.notify_all();
        while (!ready_[i] && !error_) {
            changed_.wait_for(lock, std::chrono::milliseconds(50), [&] { return ready_[i] || error_; });
            lock.unlock();
            if (progress_) progress_();
            lock.lock();
        }
        return error_ ? nullptr : &deflated_[i];
    }
    // libzip has copied entry `i`: its bytes are not needed again (a move of an empty string
    // would keep their room).
    void release(std::size_t i)
    {
        const std::lock_guard lock(mutex_);
        std::string().swap(deflated_[i].bytes);
    }
    // What a worker threw, when one failed.
    std::exception_ptr failure()
    {
        const std::lock_guard lock(mutex_);
        return error_;
    }

  private:
    void work()
    {
        CompressorPtr compressor{libdeflate_alloc_compressor(deflate_level)};
        std::unique_lock lock(mutex_);
        if (!compressor) {
            if (!error_) error_ = std::make_exception_ptr(std::bad_alloc());
            changed_.notify_all();
            return;
        }
        for (;;) {
            changed_.wait(
                lock, [&] { return stop_ || error_ || next_ >= entries_.size() || next_ < asked_ + ahead_; });
            if (stop_ || error_ || next_ >= entries_.size()) return;
            const std::size_t i = next_++;
            lock.unlock();
            DeflatedEntry entry;
            std::exception_ptr failed;
            try {
                entry = deflate_entry(compressor.get(), entries_[i].make());
            } catch (...) {
                failed = std::current_exception();
            }
            lock.lock();
            if (failed) {
                if (!error_) error_ = failed;
            } else {
                deflated_[i] = std::move(entry);
                ready_[i] = true;
            }
            changed_.notify_all();
        }
    }

    const std::vector<ZipEntrySource>& entries_;
    const Progress& progress_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<DeflatedEntry> deflated_;
    std::vector<bool> ready_;
    std::size_t next_ = 0;   // the next entry a worker takes
    std::size_t asked_ = 0;  // one past the last entry libzip has asked for
    std::size_t ahead_ = 0;  // how far beyond it the workers may go
    bool stop_ = false;
    std::exception_ptr error_;
    CompressorPtr compressor_;           // the caller's, with one worker
    std::vector<std::jthread> threads_;  // last: they go before what they use
};

// A libzip source of one entry of the deflater: it states the compression method, the CRC and
// both sizes, so that libzip copies the deflated bytes as they are.
struct DeflatedSource
{
    EntryDeflater* deflater;
    std::size_t index;
    const DeflatedEntry* entry = nullptr;
    std::size_t read = 0;  // how far libzip has read the bytes
};

zip_int64_t deflated_source(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto& source = *static_cast<DeflatedSource*>(state);
    if (command == ZIP_SOURCE_OPEN || command == ZIP_SOURCE_STAT) {
        if (!source.entry) source.entry = source.deflater->take(source.index);
        if (!source.entry) return -1;  // the writer rethrows the worker's failure
    }
    switch (command) {
        case ZIP_SOURCE_OPEN:
            source.read = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const std::string& bytes = source.entry->bytes;
            const std::size_t n = std::min<std::size_t>(length, bytes.size() - source.read);
            std::copy_n(bytes.data() + source.read, n, static_cast<char*>(data));
            source.read += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            if (source.read == source.entry->compressed_size) source.deflater->release(source.index);
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                          ZIP_STAT_ENCRYPTION_METHOD;
            stat->size = source.entry->size;
            stat->comp_size = source.entry->compressed_size;
            stat->comp_method = ZIP_CM_DEFLATE;
            stat->crc = source.entry->crc;
            stat->encryption_method = ZIP_EM_NONE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return 0;
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
    }
}

}  // namespace

struct DecompressorFree
{
    void operator()(libdeflate_decompressor* decompressor) const
    {
        libdeflate_free_decompressor(decompressor);
    }
};

struct ZipReader::Archive
{
    explicit Archive(ArchivePtr archive) : zip(std::move(archive)) {}

    ArchivePtr zip;
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater{libdeflate_alloc_decompressor()};
    std::string compressed;  // an entry's raw bytes, the room reused from entry to entry
};

namespace {

// Opens the archive over `source`, which it owns from then on (and frees when opening fails).
ArchivePtr open_archive(SourcePtr source, std::string_view source_name)
{
    ZipError error;
    // ZIP_CHECKCONS makes libzip compare the directory with the local headers and refuse an
    // archive where they disagree. On failure the source still belongs to `source`, which frees it
    // while the exception unwinds.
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
    archive_ = std::make_unique<Archive>(open_archive(std::move(source), source_name_));
    read_directory();
}

ZipReader::ZipReader(std::string_view archive, std::string_view source_name, const ZipLimits& limits)
    : source_name_(source_name), limits_(limits)
{
    if (archive.empty()) throw NotAZip("Файл " + in_quotes(source_name_) + " не является архивом ZIP");
    ZipError error;
    SourcePtr source{zip_source_buffer_create(archive.data(), archive.size(), 0, error.get())};
    if (!source) throw_open_error(source_name_, error);
    archive_ = std::make_unique<Archive>(open_archive(std::move(source), source_name_));
    read_directory();
}

// Placed after the definition of Archive, so that the type is complete where archive_ is
// destroyed.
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
        Declared declared{std::move(name), stat.size};
        // A deflate stream of a table is hardly larger than the table; one declared much larger
        // is left to libzip, which reads it piece by piece.
        constexpr zip_uint64_t kNeeded =
            ZIP_STAT_COMP_METHOD | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
        declared.deflated = (stat.valid & kNeeded) == kNeeded && stat.comp_method == ZIP_CM_DEFLATE &&
                            stat.encryption_method == ZIP_EM_NONE &&
                            stat.comp_size <= stat.size + stat.size / 8 + 1024;
        declared.compressed_size = stat.comp_size;
        declared.crc = stat.crc;
        entries_.push_back(std::move(declared));
    }
}

void ZipReader::read(std::size_t entry, std::string& bytes)
{
    const Declared& declared = entries_[entry];
    if (!declared.deflated || !archive_->inflater) {
        read_entry(archive_->zip.get(), entry, declared.size, source_name_, declared.name, bytes);
        return;
    }
    // The raw deflate stream, inflated in one call into a buffer of the declared size.
    FilePtr file{zip_fopen_index(archive_->zip.get(), entry, ZIP_FL_COMPRESSED)};
    if (!file) throw_entry_error(source_name_, declared.name, zip_reason(zip_get_error(archive_->zip.get())));
    std::string& compressed = archive_->compressed;
    compressed.resize(static_cast<std::size_t>(declared.compressed_size));
    std::size_t got = 0;
    while (got < compressed.size()) {
        const zip_int64_t n = zip_fread(file.get(), compressed.data() + got, compressed.size() - got);
        if (n < 0) throw_entry_error(source_name_, declared.name, zip_reason(zip_file_get_error(file.get())));
        if (n == 0) throw_entry_error(source_name_, declared.name, "файл кончается раньше времени");
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(static_cast<std::size_t>(declared.size));
    std::size_t inflated = 0;
    const libdeflate_result result =
        libdeflate_deflate_decompress(archive_->inflater.get(), compressed.data(), compressed.size(),
                                      bytes.data(), bytes.size(), &inflated);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE)
        throw_entry_error(source_name_, declared.name, "данные длиннее объявленного размера");
    if (result != LIBDEFLATE_SUCCESS)
        throw_entry_error(source_name_, declared.name, "сжатые данные повреждены");
    if (inflated != bytes.size())
        throw_entry_error(source_name_, declared.name, "данные короче объявленного размера");
    if (libdeflate_crc32(0, bytes.data(), bytes.size()) != declared.crc)
        throw_entry_error(source_name_, declared.name, "контрольная сумма не сходится, данные повреждены");
}

std::string ZipReader::read(std::size_t entry)
{
    std::string bytes;
    read(entry, bytes);
    return bytes;
}

// Inflates no more than the first `count` bytes, which is cheap for looking at how an entry
// begins. Unlike read, it does not look beyond the declared size and does not treat early end of
// data as an error: the result is then just shorter.
std::string ZipReader::read_start(std::size_t entry, std::size_t count)
{
    const std::string& name = entries_[entry].name;
    FilePtr file{zip_fopen_index(archive_->zip.get(), entry, 0)};
    if (!file) throw_entry_error(source_name_, name, zip_reason(zip_get_error(archive_->zip.get())));
    // The minimum is taken in 64 bits, so the cast cannot cut off anything. Asking for 4096 bytes
    // of a 100-byte entry allocates 100.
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

// Loads every entry into memory, with the sum of sizes already limited by read_directory. Progress
// is reported after each entry, an empty function being allowed, and an exception on the way
// discards the entries read so far.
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

// The result holds its own copies, so `archive_bytes` has to live only until the call returns.
std::vector<ZipEntry> read_zip_bytes(std::string_view archive_bytes, std::string_view source_name,
                                     const ZipLimits& limits, const Progress& progress)
{
    ZipReader archive(archive_bytes, source_name, limits);
    return read_all(archive, progress);
}

std::string write_zip(const std::vector<ZipEntry>& entries, const Progress& progress)
{
    return write_zip(entries, ZipWriting{}, progress);
}

std::string write_zip(const std::vector<ZipEntry>& entries, const ZipWriting& writing,
                      const Progress& progress)
{
    std::vector<ZipEntrySource> sources;
    sources.reserve(entries.size());
    for (const ZipEntry& entry : entries)
        sources.push_back({entry.name, [&entry] { return entry.bytes; }, entry.bytes.size()});
    std::ostringstream out;
    write_zip(sources, out, writing, progress);
    return std::move(out).str();
}

void write_zip(const std::vector<ZipEntrySource>& entries, std::ostream& out, const ZipWriting& writing,
               const Progress& progress)
{
    if (entries.empty()) {
        out << empty_archive();
        return;
    }
    for (const ZipEntrySource& entry : entries)
        if (entry.name.empty() || entry.name.find('\0') != std::string::npos)
            throw Error("Недопустимое имя файла в архиве: " + in_quotes(entry.name));

    EntryDeflater deflater(entries, writing.workers, progress);
    std::vector<DeflatedSource> sources;
    sources.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) sources.push_back({&deflater, i});

    ZipError error;
    SourcePtr output{zip_source_buffer_create(nullptr, 0, 0, error.get())};
    if (!output) throw Error("Не удалось создать архив: " + zip_reason(error.get()));
    ArchivePtr archive{zip_open_from_source(output.get(), ZIP_TRUNCATE, error.get())};
    if (!archive) throw Error("Не удалось создать архив: " + zip_reason(error.get()));
    // The archive now holds the buffer; one more reference keeps it alive after zip_close,
    // so the written bytes can be taken out of it.
    zip_source_keep(output.get());

    const std::time_t modified = writing.modified != 0 ? writing.modified : std::time(nullptr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].name;
        // The source hands libzip the deflated bytes as they are, with their CRC and sizes, so
        // libzip writes them without compressing anything again.
        zip_source_t* data = zip_source_function(archive.get(), deflated_source, &sources[i]);
        if (data == nullptr)
            throw Error("Не удалось добавить в архив файл " + in_quotes(name) + ": " +
                        zip_reason(zip_get_error(archive.get())));
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            if (zip_error_code_zip(zip_get_error(archive.get())) == ZIP_ER_EXISTS)
                throw Error("Файл " + in_quotes(name) + " встречается в архиве дважды");
            throw Error("Не удалось добавить в архив файл " + in_quotes(name) + ": " +
                        zip_reason(zip_get_error(archive.get())));
        }
        if (zip_file_set_mtime(archive.get(), static_cast<zip_uint64_t>(index), modified, 0) != 0)
            throw Error("Не удалось добавить в архив файл " + in_quotes(name) + ": " +
                        zip_reason(zip_get_error(archive.get())));
    }
    if (zip_close(archive.get()) != 0) {
        // An entry that could not be made or deflated says why itself.
        if (const std::exception_ptr failure = deflater.failure()) std::rethrow_exception(failure);
        throw Error("Не удалось записать архив: " + zip_reason(zip_get_error(archive.get())));
    }
    archive.release();  // closed and freed by zip_close

    // The archive goes to `out` piece by piece, never copied whole.
    if (zip_source_open(output.get()) != 0)
        throw Error("Не удалось записать архив: " + zip_reason(zip_source_error(output.get())));
    std::array<char, 1 << 16> piece;
    for (;;) {
        const zip_int64_t n = zip_source_read(output.get(), piece.data(), piece.size());
        if (n < 0) {
            const std::string reason = zip_reason(zip_source_error(output.get()));
            zip_source_close(output.get());
            throw Error("Не удалось записать архив: " + reason);
        }
        if (n == 0) break;
        out.write(piece.data(), static_cast<std::streamsize>(n));
    }
    zip_source_close(output.get());
}

}  // namespace menu::spreadsheet
