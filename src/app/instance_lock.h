// One running copy per data folder, and per base: the lock is an advisory lock on the data folder
// itself and on the folder that really holds its general base, so two data folders linked to one
// base (data.mnx a link to a shared base) never both have it open. The system releases the locks
// when the process ends in any way, so a crash never blocks the next start.
//
// A folder is locked, not a file in it, so every user who may write the data folder can take the
// lock (a canteen computer with two accounts on one folder): nothing of one user stands in the
// other's way once the first has quit. The file .menu-editor.lock, which earlier versions lock,
// is locked too where this user can open it, so those versions and this one exclude each other.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace menu::app {

inline constexpr std::string_view kAlreadyRunning = "Программа уже запущена";

class InstanceLock
{
  public:
    // The lock of the data folder, or nullopt when another copy of this user holds it. Throws
    // menu::Error, in words a canteen understands, when another user's copy holds the folder,
    // when the folder's permissions do not let this user open or write it, and when another copy
    // of the program, on another data folder, has the same general base open (the message names
    // the base).
    static std::optional<InstanceLock> acquire(const std::filesystem::path& data_folder);

    InstanceLock(InstanceLock&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)),
          file_fd_(std::exchange(other.file_fd_, -1)),
          base_fd_(std::exchange(other.base_fd_, -1))
    {
    }
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    void release();
    int fd_ = -1;       // the lock of the data folder
    int file_fd_ = -1;  // the lock file of earlier versions; -1 when this user cannot open it
    int base_fd_ = -1;  // the lock of the folder that holds the general base; -1 when there is none
};

// The data folder of a start of the window: found (`named`, or as resolve_data_folder finds it),
// made when missing and locked for this copy; or, in `refusal`, why the program cannot start on
// it, in words for the person.
struct HeldDataFolder
{
    std::filesystem::path folder;
    std::optional<InstanceLock> lock;
    std::string refusal;
};
HeldDataFolder hold_data_folder(const std::optional<std::filesystem::path>& named);

}  // namespace menu::app
