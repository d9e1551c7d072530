#include "base/atomic_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/shared_folder.h"
#include "common/error.h"
#include "spreadsheet/file_bytes.h"

namespace menu::base {

namespace {

namespace fs = std::filesystem;

// A buffered output stream over a file descriptor that remembers the first system error, so the
// message can say why writing stopped (a full disk, a quota).
class FdStreamBuf : public std::streambuf
{
  public:
    explicit FdStreamBuf(int fd) : fd_(fd), buffer_(64 * 1024)
    {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

    int error() const { return error_; }

  protected:
    int_type overflow(int_type ch) override
    {
        if (!flush_buffer()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        if (n < static_cast<std::streamsize>(buffer_.size())) return std::streambuf::xsputn(s, n);
        // A large block goes straight to the file instead of through the buffer.
        if (!flush_buffer() || !write_all(s, static_cast<std::size_t>(n))) return 0;
        return n;
    }

    int sync() override { return flush_buffer() ? 0 : -1; }

  private:
    bool flush_buffer()
    {
        const bool ok = write_all(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return ok;
    }

    bool write_all(const char* data, std::size_t size)
    {
        if (error_ != 0) return false;
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                error_ = errno;
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    int fd_;
    int error_ = 0;
    std::vector<char> buffer_;
};

// The temporary files this process is writing at this moment, for the handler that
// remove_temporaries_on_termination installs: a signal handler can reach no object of ours, so
// this list is the one piece of process-wide state. It is changed only while the three signals
// are blocked, so the handler never meets it half changed.
std::vector<std::string> temporaries_being_written;

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t termination_signals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal_number : kTerminationSignals) sigaddset(&set, signal_number);
    return set;
}

// Holds the termination signals back while it lives.
class TerminationSignalsHeld
{
  public:
    TerminationSignalsHeld()
    {
        const sigset_t held = termination_signals();
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~TerminationSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

  private:
    sigset_t before_;
};

extern "C" void remove_temporaries_and_end(int signal_number)
{
    for (const std::string& file : temporaries_being_written) ::unlink(file.c_str());
    // The handler was reset on entry: the signal now ends the process as it would have.
    ::raise(signal_number);
}

// A temporary file's name on the list of temporaries_being_written while the object lives.
class ListedTemporary
{
  public:
    explicit ListedTemporary(fs::path path) : path_(std::move(path))
    {
        const TerminationSignalsHeld held;
        temporaries_being_written.push_back(path_.string());
    }
    ~ListedTemporary()
    {
        if (path_.empty()) return;
        const TerminationSignalsHeld held;
        const auto found =
            std::find(temporaries_being_written.begin(), temporaries_being_written.end(), path_.string());
        if (found != temporaries_being_written.end()) temporaries_being_written.erase(found);
    }
    ListedTemporary(ListedTemporary&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    ListedTemporary& operator=(ListedTemporary&&) = delete;
    ListedTemporary(const ListedTemporary&) = delete;
    ListedTemporary& operator=(const ListedTemporary&) = delete;

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The temporary file until it has become the target: closes and removes it unless committed.
// While it lives it is locked, so that a clean-up of another run never takes it for a leftover.
class TemporaryFile
{
  public:
    // At exactly `path`, which must not exist: nullopt-like state (fd() < 0, no error thrown)
    // when it does, so the caller may try another name.
    struct Exact
    {
    };
    TemporaryFile(Exact, const fs::path& path, const fs::path& target)
    {
        const TerminationSignalsHeld held;
        path_ = path;
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            if (errno == EEXIST) return;
            refuse(target, errno);
        }
        share_like_folder();
        listed_.emplace(path_);
        lock_fd_ = ::dup(fd_);
        if (lock_fd_ >= 0) ::flock(lock_fd_, LOCK_EX | LOCK_NB);
    }

    explicit TemporaryFile(const fs::path& target)
    {
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        std::random_device random;
        // Made and listed as one step: a signal between the two would leave the file behind.
        const TerminationSignalsHeld held;
        for (int attempt = 0; attempt < 100; ++attempt) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
            path_ = folder / ("." + target.filename().string() + ".tmp-" + suffix);
            // 0666 lets the umask decide, as for any new file.
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        if (fd_ < 0) refuse(target, errno);
        share_like_folder();
        listed_.emplace(path_);
        // A second descriptor holds the lock after the first is closed, until the file is in
        // place or removed.
        lock_fd_ = ::dup(fd_);
        if (lock_fd_ >= 0) ::flock(lock_fd_, LOCK_EX | LOCK_NB);
    }

    ~TemporaryFile()
    {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_ && !path_.empty() && (fd_ >= 0 || lock_fd_ >= 0 || closed_)) ::unlink(path_.c_str());
        if (lock_fd_ >= 0) ::close(lock_fd_);
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const fs::path& path() const { return path_; }

    // Closes the descriptor; returns 0 or the error of close (which may report a delayed write).
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        closed_ = true;
        return result == 0 ? 0 : errno;
    }

    void committed() { committed_ = true; }
    // Made in a folder its group shares: the group may write the file too.
    bool shared() const { return shared_; }

  private:
    [[noreturn]] void refuse(const fs::path& target, int error)
    {
        std::string text = "Не удалось записать файл " + in_quotes(target) + ": " + system_reason(error);
        if (error == EACCES || error == EPERM) text += write_refusal_advice(path_.parent_path());
        throw Error(text);
    }

    // Whatever the umask, a file made in a shared folder is the group's to change as well.
    void share_like_folder()
    {
        struct stat state;
        shared_ = shared_with_group(path_.has_parent_path() ? path_.parent_path() : fs::path("."));
        if (shared_ && ::fstat(fd_, &state) == 0) ::fchmod(fd_, (state.st_mode & 07777) | S_IRGRP | S_IWGRP);
    }

    bool shared_ = false;
    fs::path path_;
    int fd_ = -1;
    int lock_fd_ = -1;
    bool committed_ = false;
    bool closed_ = false;
    std::optional<ListedTemporary> listed_;
};

// Removes a leftover temporary file unless a running write still holds its lock.
void remove_unless_held(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat state;
    if (::fstat(fd, &state) == 0 && S_ISREG(state.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(file.c_str());
    ::close(fd);
}

// The target whose temporary file `name` is (".<target>.tmp-" and eight hexadecimal digits);
// empty when `name` is no such name.
std::string_view target_of_temporary(std::string_view name)
{
    constexpr std::string_view kTail = ".tmp-";
    constexpr std::size_t kDigits = 8;
    if (name.size() < 1 + kTail.size() + kDigits + 1 || name.front() != '.') return {};
    const std::string_view digits = name.substr(name.size() - kDigits);
    if (digits.find_first_not_of("0123456789abcdef") != std::string_view::npos) return {};
    if (name.substr(name.size() - kDigits - kTail.size(), kTail.size()) != kTail) return {};
    return name.substr(1, name.size() - 1 - kTail.size() - kDigits);
}

// Makes the renames in the folder durable: 0, or the system's error. A file system that cannot
// sync folders is not an error.
int sync_folder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    return result != 0 && error != EINVAL && error != ENOTSUP ? error : 0;
}

fs::path folder_of(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// A save that was killed leaves its temporary file behind; the next complete save of the same
// target clears such leftovers, so they never pile up beside the base.
void remove_leftover_temporaries(const fs::path& target)
{
    const std::string name = target.filename().string();
    remove_abandoned_temporaries(folder_of(target), [&](std::string_view of) { return of == name; });
}

FileStamp stamp_of(const struct stat& state)
{
    return {true, static_cast<std::uint64_t>(state.st_dev), static_cast<std::uint64_t>(state.st_ino),
            static_cast<std::uint64_t>(state.st_size),
            static_cast<std::int64_t>(state.st_mtim.tv_sec) * 1'000'000'000 + state.st_mtim.tv_nsec};
}

// Writes the new content of `target` into `temporary` and closes it, synced first when `sync`.
// Returns the stamp of the file written: a rename keeps it.
FileStamp write_temporary(TemporaryFile& temporary, const fs::path& target,
                          const std::function<void(std::ostream&)>& write, bool sync)
{
    const auto fail = [&](int error) {
        throw Error("Не удалось записать файл " + in_quotes(target) + ": " + system_reason(error));
    };

    // A replaced file keeps its permissions; in a shared folder its group may write it still.
    struct stat old_state;
    const mode_t group = temporary.shared() ? S_IRGRP | S_IWGRP : 0;
    if (::stat(target.c_str(), &old_state) == 0 && S_ISREG(old_state.st_mode) &&
        ::fchmod(temporary.fd(), (old_state.st_mode & 07777) | group) != 0)
        fail(errno);

    FdStreamBuf buffer(temporary.fd());
    std::ostream out(&buffer);
    write(out);
    out.flush();
    if (!out) {
        if (buffer.error() != 0) fail(buffer.error());
        throw Error("Не удалось записать файл " + in_quotes(target) + ": запись прервана");
    }
    if (sync && ::fsync(temporary.fd()) != 0) fail(errno);
    struct stat written;
    if (::fstat(temporary.fd(), &written) != 0) fail(errno);
    if (const int error = temporary.close(); error != 0) fail(error);
    return stamp_of(written);
}

// A rename would put the file in place of a FIFO or a device without a word, and fail only after
// all the writing in place of a folder: whatever stands there is left alone at once.
void check_target_place(const fs::path& target)
{
    if (const std::string kind = spreadsheet::not_a_file_kind(target); !kind.empty())
        throw Error("Не удалось записать файл " + in_quotes(target) + ": на его месте находится " + kind +
                    ", а не файл");
}

void write_bytes(std::ostream& out, std::string_view bytes)
{
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

struct AtomicFolderWriter::StagedName
{
    explicit StagedName(fs::path path) : listed(std::move(path)) {}
    ListedTemporary listed;
};

void remove_abandoned_temporaries(const fs::path& folder,
                                  const std::function<bool(std::string_view)>& is_target)
{
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string_view target = target_of_temporary(name);
        if (!target.empty() && is_target(target)) leftovers.push_back(it->path());
    }
    for (const fs::path& leftover : leftovers) remove_unless_held(leftover);
}

void remove_temporaries_on_termination()
{
    struct sigaction action
    {
    };
    action.sa_handler = remove_temporaries_and_end;
    action.sa_mask = termination_signals();  // one handler at a time
    action.sa_flags = SA_RESETHAND;
    for (const int signal_number : kTerminationSignals) ::sigaction(signal_number, &action, nullptr);
}

FileStamp file_stamp(const fs::path& file)
{
    struct stat state;
    if (::stat(file.c_str(), &state) != 0) return {};
    return stamp_of(state);
}

FileStamp write_file_atomically(const fs::path& target, const std::function<void(std::ostream&)>& write)
{
    check_target_place(target);
    TemporaryFile temporary(target);
    // The content is on disk before the name points to it, so a crash leaves the old file or the
    // whole new one, never an empty or half one.
    const FileStamp written = write_temporary(temporary, target, write, true);
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        throw Error("Не удалось записать файл " + in_quotes(target) + ": " + system_reason(errno));
    temporary.committed();
    if (const int error = sync_folder(folder_of(target)); error != 0)
        throw Error("Файл " + in_quotes(target) + " записан, но папку " + in_quotes(folder_of(target)) +
                    " не удалось сохранить на диск: " + system_reason(error));
    remove_leftover_temporaries(target);
    return written;
}

FileStamp write_file_atomically(const fs::path& target, std::string_view bytes)
{
    return write_file_atomically(target, [bytes](std::ostream& out) { write_bytes(out, bytes); });
}

bool create_file_atomically(const fs::path& target, std::string_view bytes)
{
    if (fs::exists(fs::symlink_status(target))) return false;
    TemporaryFile temporary(target);
    write_temporary(
        temporary, target, [bytes](std::ostream& out) { write_bytes(out, bytes); }, true);
    // A rename that never replaces; where the file system cannot promise that, a hard link, which
    // never replaces either.
    if (::renameat2(AT_FDCWD, temporary.path().c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        temporary.committed();
    } else if (errno == EEXIST) {
        return false;
    } else if (errno != EINVAL && errno != ENOSYS) {
        throw Error("Не удалось записать файл " + in_quotes(target) + ": " + system_reason(errno));
    } else if (::link(temporary.path().c_str(), target.c_str()) != 0) {
        if (errno == EEXIST) return false;
        throw Error("Не удалось записать файл " + in_quotes(target) + ": " + system_reason(errno));
    }
    if (const int error = sync_folder(folder_of(target)); error != 0)
        throw Error("Файл " + in_quotes(target) + " записан, но папку " + in_quotes(folder_of(target)) +
                    " не удалось сохранить на диск: " + system_reason(error));
    return true;
}

AtomicFolderWriter::AtomicFolderWriter(fs::path folder) : folder_(std::move(folder)) {}

AtomicFolderWriter::~AtomicFolderWriter()
{
    for (const Staged& file : staged_) ::unlink(file.temporary.c_str());
}

void AtomicFolderWriter::write(const fs::path& name, std::string_view bytes)
{
    const fs::path target = folder_ / name;
    check_target_place(target);
    TemporaryFile temporary(target);
    write_temporary(
        temporary, target, [bytes](std::ostream& out) { write_bytes(out, bytes); }, false);
    staged_.push_back({temporary.path(), target, std::make_shared<StagedName>(temporary.path())});
    temporary.committed();  // removed by this writer from now on
}

void AtomicFolderWriter::finish()
{
    if (staged_.empty()) return;
    const auto fail = [&](const fs::path& file, int error) {
        throw Error("Не удалось записать файл " + in_quotes(file) + ": " + system_reason(error));
    };
    // One sync of the file system puts the content of every file on disk before any name points
    // to it, at the cost of one sync instead of one per file.
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(staged_.front().target, errno);
    const int synced = ::syncfs(fd);
    const int sync_error = errno;
    ::close(fd);
    if (synced != 0) fail(staged_.front().target, sync_error);

    std::set<std::string, std::less<>> names;  // of the files written
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        if (::rename(staged_[i].temporary.c_str(), staged_[i].target.c_str()) != 0) {
            const int error = errno;
            const fs::path target = staged_[i].target;
            staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(i));
            fail(target, error);
        }
        names.insert(staged_[i].target.filename().string());
    }
    staged_.clear();
    if (const int error = sync_folder(folder_); error != 0)
        throw Error("Файлы записаны в папку " + in_quotes(folder_) +
                    ", но её не удалось сохранить на диск: " + system_reason(error));
    // Leftovers of killed writes of these files, in one look at the folder.
    remove_abandoned_temporaries(folder_, [&](std::string_view target) { return names.contains(target); });
}

namespace {

constexpr std::string_view kGroupPrefix = ".group-";
constexpr std::string_view kGroupListTail = ".list";
constexpr std::string_view kGroupListEnd = "end";

// The group a name of write_files_together belongs to (the eight digits) and what follows them
// (".list" or "." and a number); empty when the name is none of its names.
std::pair<std::string_view, std::string_view> group_of(std::string_view name)
{
    constexpr std::size_t kDigits = 8;
    if (!name.starts_with(kGroupPrefix) || name.size() < kGroupPrefix.size() + kDigits + 2) return {};
    const std::string_view digits = name.substr(kGroupPrefix.size(), kDigits);
    if (digits.find_first_not_of("0123456789abcdef") != std::string_view::npos) return {};
    const std::string_view tail = name.substr(kGroupPrefix.size() + kDigits);
    if (tail == kGroupListTail) return {digits, tail};
    if (tail.front() != '.' || tail.size() > 4 ||
        tail.substr(1).find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    return {digits, tail};
}

fs::path staged_name(std::string_view group, std::size_t index)
{
    return std::string(kGroupPrefix) + std::string(group) + "." + std::to_string(index);
}

// Finishes one list no running write holds: renames what it names into place when it is
// complete, drops it when not. `fd` holds its lock.
void finish_group(const fs::path& folder, const fs::path& list, int fd, std::string_view group)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    std::vector<std::pair<fs::path, fs::path>> renames;
    bool complete = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) break;  // a line the kill cut short
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (line == kGroupListEnd) {
            complete = rest.empty();
            break;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) break;
        renames.emplace_back(folder / staged_name(group, static_cast<std::size_t>(std::atoi(
                                                             std::string(line.substr(0, tab)).c_str()))),
                             folder / std::string(line.substr(tab + 1)));
    }
    if (complete) {
        for (const auto& [staged, target] : renames) {
            struct stat state;
            if (::lstat(staged.c_str(), &state) == 0 && S_ISREG(state.st_mode))
                ::rename(staged.c_str(), target.c_str());
        }
        sync_folder(folder);
    }
    ::unlink(list.c_str());
}

}  // namespace

void write_files_together(const fs::path& folder, const std::vector<std::pair<fs::path, std::string>>& files,
                          const std::function<void()>& after_step)
{
    const auto step = [&] {
        if (after_step) after_step();
    };
    for (const auto& [name, bytes] : files) {
        const std::string text = name.string();
        if (text.find_first_of("\n\t") != std::string::npos || name.has_parent_path())
            throw Error("Не удалось записать файл " + in_quotes(folder / name) +
                        ": в имени файла не может быть перевода строки, табуляции или папки");
        check_target_place(folder / name);
    }
    // A group name free in the folder: its first staged file taken as the claim.
    std::random_device random;
    std::string group;
    std::vector<std::unique_ptr<TemporaryFile>> staged;
    for (int attempt = 0; attempt < 100 && staged.empty(); ++attempt) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(random()));
        auto first = std::make_unique<TemporaryFile>(TemporaryFile::Exact{}, folder / staged_name(digits, 0),
                                                     folder / files.front().first);
        if (first->fd() < 0) continue;
        group = digits;
        staged.push_back(std::move(first));
    }
    if (staged.empty())
        throw Error("Не удалось записать файл " + in_quotes(folder / files.front().first) + ": " +
                    system_reason(EEXIST));
    for (std::size_t i = 1; i < files.size(); ++i) {
        staged.push_back(std::make_unique<TemporaryFile>(
            TemporaryFile::Exact{}, folder / staged_name(group, i), folder / files[i].first));
        if (staged.back()->fd() < 0)
            throw Error("Не удалось записать файл " + in_quotes(folder / files[i].first) + ": " +
                        system_reason(EEXIST));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path target = folder / files[i].first;
        const std::string& bytes = files[i].second;
        write_temporary(
            *staged[i], target, [&](std::ostream& out) { write_bytes(out, bytes); }, false);
        step();
    }
    // One sync puts every staged content on disk before the list says it is complete.
    const auto fail = [&](const fs::path& file, int error) {
        throw Error("Не удалось записать файл " + in_quotes(file) + ": " + system_reason(error));
    };
    {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) fail(folder / files.front().first, errno);
        const int synced = ::syncfs(fd);
        const int error = errno;
        ::close(fd);
        if (synced != 0) fail(folder / files.front().first, error);
    }

    // From the list on, a stop by a signal would leave the files half renamed: the signals wait.
    const TerminationSignalsHeld held;
    const fs::path list = folder / (std::string(kGroupPrefix) + group + std::string(kGroupListTail));
    const int fd = ::open(list.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) fail(folder / files.front().first, errno);
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (shared_with_group(folder)) ::fchmod(fd, 0664);
    std::string text;
    for (std::size_t i = 0; i < files.size(); ++i)
        text += std::to_string(i) + "\t" + files[i].first.string() + "\n";
    text += std::string(kGroupListEnd) + "\n";
    const bool listed = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                        ::fsync(fd) == 0 && sync_folder(folder) == 0;
    if (!listed) {
        const int error = errno;
        ::unlink(list.c_str());
        ::close(fd);
        fail(folder / files.front().first, error);
    }
    step();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::rename(staged[i]->path().c_str(), (folder / files[i].first).c_str()) != 0) {
            // What is in place stays; the list finishes the rest at the next start.
            const int error = errno;
            for (const auto& file : staged) file->committed();
            ::close(fd);
            fail(folder / files[i].first, error);
        }
        staged[i]->committed();
        step();
    }
    const int error = sync_folder(folder);
    ::unlink(list.c_str());
    ::close(fd);
    if (error != 0)
        throw Error("Файлы записаны в папку " + in_quotes(folder) +
                    ", но её не удалось сохранить на диск: " + system_reason(error));
}

void finish_interrupted_groups(const fs::path& folder)
{
    std::error_code ec;
    std::vector<std::pair<fs::path, std::string>> lists;
    std::vector<fs::path> staged;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto [group, tail] = group_of(name);
        if (group.empty()) continue;
        if (tail == kGroupListTail)
            lists.emplace_back(it->path(), std::string(group));
        else
            staged.push_back(it->path());
    }
    for (const auto& [list, group] : lists) {
        const int fd = ::open(list.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat state;
        if (::fstat(fd, &state) == 0 && S_ISREG(state.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            finish_group(folder, list, fd, group);
        ::close(fd);
    }
    // What is left staged belongs to no complete list: unless a running write holds it, it goes.
    for (const fs::path& file : staged)
        if (fs::exists(fs::symlink_status(file, ec))) remove_unless_held(file);
}

}  // namespace menu::base
