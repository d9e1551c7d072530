/*
 * Reads and writes whole files through POSIX descriptors, throwing an Error that names the file
 * when an open, read or write fails. Reading opens the file first and then judges the open
 * descriptor with fstat, so the kind and size checked are those of the very file that is read,
 * even if its name passes to another file meanwhile. Each descriptor sits in a FileDescriptor, so
 * a throw halfway still closes it.
 */
#include "spreadsheet/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "common/error.h"

namespace menu::spreadsheet {

namespace {

std::string kind_of(mode_t mode)
{
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "папка";
    if (S_ISFIFO(mode)) return "именованный канал (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "устройство";
    if (S_ISSOCK(mode)) return "сокет";
    return "не обычный файл";
}

}  // namespace

FileDescriptor::~FileDescriptor()
{
    // A moved-from, released or already closed object holds -1 and closes nothing.
    if (fd_ >= 0) ::close(fd_);
}

int FileDescriptor::close()
{
    const int result = ::close(fd_);
    // Reset whatever the result, so that the destructor cannot close the same number again after
    // another open has reused it.
    fd_ = -1;
    return result == 0 ? 0 : errno;
}

std::string not_a_file_kind(const std::filesystem::path& file)
{
    struct stat state;
    // stat follows symbolic links, so a link to a folder counts as a folder, and a dangling link
    // gives an empty answer.
    if (::stat(file.c_str(), &state) != 0) return {};
    return kind_of(state.st_mode);
}

RegularFile open_regular_file(const std::filesystem::path& file, std::uint64_t max_bytes)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer, possibly for ever.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) throw Error("Не удалось открыть файл " + in_quotes(file) + ": " + system_reason(errno));
    struct stat state;
    if (::fstat(fd.get(), &state) != 0)
        throw Error("Не удалось прочитать файл " + in_quotes(file) + ": " + system_reason(errno));
    if (!S_ISREG(state.st_mode))
        throw Error("Не удалось прочитать файл " + in_quotes(file) + ": это " + kind_of(state.st_mode) +
                    ", а не файл");
    const auto size = static_cast<std::uint64_t>(state.st_size);
    if (size > max_bytes)
        throw Error("Не удалось прочитать файл " + in_quotes(file) + ": файл слишком велик (" +
                    std::to_string(size) + " байт)");
    return {std::move(fd), size};
}

std::string read_file_bytes(const std::filesystem::path& file, std::uint64_t max_bytes)
{
    const RegularFile opened = open_regular_file(file, max_bytes);
    const int fd = opened.fd.get();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(opened.size));
    char buffer[1 << 16];
    for (;;) {
        // The size taken at opening only reserves memory. The loop runs until read returns 0, so a
        // file that shrank gives fewer bytes without an error.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Error("Не удалось прочитать файл " + in_quotes(file) + ": " + system_reason(errno));
        }
        if (n == 0) break;
        // A file that grows while it is read is still held to the bound.
        if (bytes.size() + static_cast<std::size_t>(n) > max_bytes)
            throw Error("Не удалось прочитать файл " + in_quotes(file) + ": файл слишком велик");
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void write_file_bytes(const std::filesystem::path& file, std::string_view bytes)
{
    // 0666 lets the umask decide, as for any new file.
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) throw Error("Не удалось создать файл " + in_quotes(file) + ": " + system_reason(errno));
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Error("Не удалось записать файл " + in_quotes(file) + ": " + system_reason(errno));
        }
        // write may take only part of the bytes; the next turn offers the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // Closed by hand because the destructor would drop the error, and a delayed write may fail
    // only here.
    if (const int error = fd.close(); error != 0)
        throw Error("Не удалось записать файл " + in_quotes(file) + ": " + system_reason(error));
}

}  // namespace menu::spreadsheet
