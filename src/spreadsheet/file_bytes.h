// Whole files read and written as bytes, with the system's reason in every refusal. Reading
// takes only regular files: a folder, a FIFO or a device in a file's place is refused at once,
// so nothing waits on a FIFO or believes the size a folder reports.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace menu::spreadsheet {

// What stands at `file` when it is not a regular file: "папка", "именованный канал (FIFO)",
// "устройство", "сокет"; empty for a regular file and when nothing (or nothing readable) is there.
std::string not_a_file_kind(const std::filesystem::path& file);

// An open file descriptor, closed when the object goes.
class FileDescriptor
{
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Gives the descriptor up to the caller, who closes it from now on.
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // 0, or the error of close (which may report a delayed write).
    int close();

  private:
    int fd_;
};

// A regular file open for reading and its size when it was opened.
struct RegularFile
{
    FileDescriptor fd;
    std::uint64_t size = 0;
};

// Opens a regular file for reading, refusing as read_file_bytes refuses.
RegularFile open_regular_file(const std::filesystem::path& file, std::uint64_t max_bytes);

// Reads the whole regular file. Throws menu::Error naming the file and saying why: the system's
// reason, what stands there instead of a file, or a size beyond `max_bytes`.
std::string read_file_bytes(const std::filesystem::path& file,
                            std::uint64_t max_bytes = std::uint64_t{2} << 30);

// Creates (or truncates) the file and writes the bytes. Throws menu::Error naming the file and
// giving the system's reason (a full disk, no permission, ...).
void write_file_bytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace menu::spreadsheet
