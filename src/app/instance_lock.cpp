#include "app/instance_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/data_folder.h"
#include "base/shared_folder.h"
#include "common/error.h"

namespace menu::app {

namespace fs = std::filesystem;

namespace {

// The file that earlier versions lock in the data folder.
constexpr std::string_view kLockFileName = ".menu-editor.lock";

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

// The user whose process holds the lock on the open file or folder `fd`, as the system lists its
// locks; nullopt when it cannot be told.
std::optional<uid_t> lock_holder(int fd)
{
    struct stat locked;
    if (::fstat(fd, &locked) != 0) return std::nullopt;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        // "1: FLOCK  ADVISORY  WRITE 4242 08:02:131073 0 EOF"; a waiter's line has "->" and holds nothing.
        if (line.find("->") != std::string::npos) continue;
        std::istringstream fields(line);
        std::string number, kind, mode, access, place;
        long pid = 0;
        if (!(fields >> number >> kind >> mode >> access >> pid >> place) || pid <= 0) continue;
        unsigned major_number = 0, minor_number = 0;
        unsigned long long inode = 0;
        if (std::sscanf(place.c_str(), "%x:%x:%llu", &major_number, &minor_number, &inode) != 3) continue;
        if (inode != locked.st_ino || major_number != major(locked.st_dev) ||
            minor_number != minor(locked.st_dev))
            continue;
        struct stat process;
        if (::stat(("/proc/" + std::to_string(pid)).c_str(), &process) != 0) return std::nullopt;
        return process.st_uid;
    }
    return std::nullopt;
}

// Who may not, and whom to ask: the end of a refusal about a folder's permissions.
std::string permissions_advice(const fs::path& folder)
{
    std::string text = ": её права не дают этого вам (пользователь «" + base::user_name(::geteuid()) + "»)";
    struct stat state;
    if (::stat(folder.c_str(), &state) == 0)
        text += ", её владелец — пользователь «" + base::user_name(state.st_uid) + "»";
    return text +
           ".\r\nПопросите администратора компьютера дать права на чтение и запись этой папки всем, кто "
           "ведёт меню, или запустите программу со своей папкой данных.";
}

// `folder` is the data folder or the folder of its base, `what` says which in the accusative
// ("папку данных").
[[noreturn]] void refuse_to_open(const fs::path& folder, const std::string& what, int error)
{
    if (error == EACCES || error == EPERM)
        throw Error("Не удалось открыть " + what + " «" + folder.string() + "»" + permissions_advice(folder));
    throw Error("Не удалось открыть " + what + " «" + folder.string() + "»: " + system_reason(error));
}

// Refuses a folder this user cannot write: the program could save neither bases nor documents.
void check_writable(const fs::path& folder, const std::string& what)
{
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return;
    const int error = errno;
    if (error == ENOENT) return;  // made when it is first needed
    if (error == EACCES || error == EPERM)
        throw Error("Не удаётся сохранять в " + what + " «" + folder.string() + "»" +
                    permissions_advice(folder));
    throw Error("Не удаётся сохранять в " + what + " «" + folder.string() + "»: " + system_reason(error));
}

}  // namespace

std::optional<InstanceLock> InstanceLock::acquire(const fs::path& data_folder)
{
    const int fd = ::open(data_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) refuse_to_open(data_folder, "папку данных", errno);
    InstanceLock lock(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const std::optional<uid_t> holder = lock_holder(fd);
        if (holder && *holder != ::geteuid())
            throw Error("Папку данных «" + data_folder.string() +
                        "» сейчас занимает «Редактор меню» пользователя «" + base::user_name(*holder) +
                        "». Две копии программы на одних данных теряли бы изменения друг друга.\r\n"
                        "Дождитесь, пока он закроет программу, и запустите её снова.");
        return std::nullopt;
    }
    check_writable(data_folder, "папку данных");
    check_writable(base::base_folder(data_folder), "папку базы");

    // Earlier versions lock a file here; it is made readable for everyone who may read the
    // folder, and one this user cannot open (another user's, made private by an earlier version)
    // is left to the folder's lock.
    const fs::path file = data_folder / kLockFileName;
    lock.file_fd_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (lock.file_fd_ >= 0 && ::flock(lock.file_fd_, LOCK_EX | LOCK_NB) != 0) return std::nullopt;
    struct stat made;
    if (lock.file_fd_ >= 0 && base::shared_with_group(data_folder) && ::fstat(lock.file_fd_, &made) == 0 &&
        made.st_uid == ::geteuid())
        ::fchmod(lock.file_fd_, (made.st_mode & 07777) | S_IRGRP | S_IWGRP);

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

HeldDataFolder hold_data_folder(const std::optional<fs::path>& named)
{
    HeldDataFolder held;
    try {
        held.folder = base::resolve_data_folder(named);
        fs::create_directories(held.folder);
        held.lock = InstanceLock::acquire(held.folder);
        if (!held.lock) held.refusal = kAlreadyRunning;
    } catch (const std::exception& error) {
        held.refusal = error_text(error);
    }
    return held;
}

void InstanceLock::release()
{
    // Closing the descriptors releases the locks.
    for (int* fd : {&fd_, &file_fd_, &base_fd_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        file_fd_ = std::exchange(other.file_fd_, -1);
        base_fd_ = std::exchange(other.base_fd_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock()
{
    release();
}

}  // namespace menu::app
