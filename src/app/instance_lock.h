// One running copy per data folder. The lock is an advisory lock on a file of the data folder,
// which the system releases when the process ends in any way, so a crash never blocks the next
// start.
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
    // when the lock file cannot be opened at all.
    static std::optional<InstanceLock> acquire(const std::filesystem::path& data_folder);

    InstanceLock(InstanceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace menu::app
