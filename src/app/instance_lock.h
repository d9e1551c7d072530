// One running copy per data folder, and per base: the lock is an advisory lock on a file of the
// data folder and on the folder that really holds its general base, so two data folders linked to
// one base (data.mnx a link to a shared base) never both have it open. The system releases the
// locks when the process ends in any way, so a crash never blocks the next start.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace menu::app {

inline constexpr std::string_view kAlreadyRunning = "Программа уже запущена";

class InstanceLock
{
  public:
    // The lock of the data folder, or nullopt when another process holds it. Throws menu::Error
    // when the lock file cannot be opened at all, and when another copy of the program, on
    // another data folder, has the same general base open: the message names the base.
    static std::optional<InstanceLock> acquire(const std::filesystem::path& data_folder);

    InstanceLock(InstanceLock&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), base_fd_(std::exchange(other.base_fd_, -1))
    {
    }
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

  private:
    InstanceLock(int fd, int base_fd) : fd_(fd), base_fd_(base_fd) {}
    void release();
    int fd_ = -1;
    int base_fd_ = -1;  // the lock of the folder that holds the general base; -1 when there is none
};

}  // namespace menu::app
