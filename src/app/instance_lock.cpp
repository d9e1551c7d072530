#include "app/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/base_file.h"
#include "common/error.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

// The folder that really holds the general base of the data folder (a link to a shared base
// followed); empty when there is none yet, or when the base cannot be reached (its load tells
// about that).
fs::path real_base_folder(const fs::path& data_folder)
{
    const fs::path general = base::base_file(data_folder);
    std::error_code ec;
    if (const fs::path real = fs::canonical(general, ec); !ec) return real.parent_path();
    if (fs::is_symlink(fs::symlink_status(general, ec))) return {};
    const fs::path own = fs::canonical(general.parent_path(), ec);
    return ec ? fs::path() : own;
}

}  // namespace

std::optional<InstanceLock> InstanceLock::acquire(const fs::path& data_folder)
{
    const fs::path file = data_folder / ".menu-editor.lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw Error("Не удалось открыть " + file.string() + ": " + system_reason(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    InstanceLock lock(fd, -1);

    // The folder of the base itself is locked, not a file in it: a save puts a new file in the
    // base's place, and a lock file would lie beside a shared base for everyone to see.
    const fs::path folder = real_base_folder(data_folder);
    if (folder.empty()) return lock;
    const int base_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (base_fd < 0) return lock;
    if (::flock(base_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(base_fd);
        throw Error("База «" + (folder / base::kBaseFileName).string() + "», на которую ссылается «" +
                    base::base_file(data_folder).string() +
                    "», уже открыта программой с другой папкой данных. Две копии на одной базе теряли бы "
                    "изменения друг друга: закройте ту копию программы и запустите эту снова.");
    }
    lock.base_fd_ = base_fd;
    return lock;
}

void InstanceLock::release()
{
    // Closing the descriptors releases the locks.
    if (fd_ >= 0) ::close(fd_);
    if (base_fd_ >= 0) ::close(base_fd_);
    fd_ = -1;
    base_fd_ = -1;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        base_fd_ = std::exchange(other.base_fd_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock()
{
    release();
}

}  // namespace menu::app
