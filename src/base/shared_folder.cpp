/*
 * Creates folders that follow the sharing of their parent, and words the refusal when the system
 * does not allow it. create_folders climbs to the nearest existing folder, makes the missing ones
 * from there down, and asks shared_with_group about each parent before widening the new folder's
 * mode. When permission is refused, the message ends with write_refusal_advice, which takes both
 * account names from user_name.
 */
#include "base/shared_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "common/error.h"
#include "common/path_text.h"

namespace menu::base {

namespace fs = std::filesystem;

std::string user_name(uid_t uid)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the uid has no entry and then leaves found null. The name may
    // lie in buffer, so it is copied out on return.
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return "с номером " + std::to_string(uid);
}

bool shared_with_group(const fs::path& folder)
{
    struct stat state;
    return ::stat(folder.c_str(), &state) == 0 && S_ISDIR(state.st_mode) &&
           (state.st_mode & (S_IWGRP | S_ISGID)) != 0;
}

std::string write_refusal_advice(const fs::path& folder)
{
    struct stat state;
    if (::stat(folder.c_str(), &state) != 0) return {};
    // The fs uid is the one the system checks; it is the effective one unless a test changed it.
    return ": в папке «" + path_text(folder) + "» может писать её владелец, пользователь «" +
           user_name(state.st_uid) + "», а у вас (пользователь «" + user_name(::geteuid()) +
           "») такого права нет.\r\nПопросите администратора компьютера дать права на запись в неё всем, кто "
           "ведёт меню (для общей папки данных — общая группа и chmod -R g+rwX,g+s), или выберите другую "
           "папку.";
}

void create_folders(const fs::path& folder)
{
    // The missing folders, from the outermost in.
    std::vector<fs::path> missing;
    std::error_code ec;
    // symlink_status does not follow links: a dangling link counts as existing here and is caught
    // by is_directory at the end.
    for (fs::path at = folder; !at.empty() && !fs::exists(fs::symlink_status(at, ec));
         at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        const fs::path& made = *it;
        if (::mkdir(made.c_str(), 0777) != 0 && errno != EEXIST) {
            // Saved at once, since building the message may change errno.
            const int error = errno;
            const fs::path parent = made.has_parent_path() ? made.parent_path() : fs::path(".");
            throw Error("Не удалось создать папку «" + path_text(made) + "»: " + system_reason(error) +
                        (error == EACCES || error == EPERM ? write_refusal_advice(parent) : std::string()));
        }
        const fs::path parent = made.has_parent_path() ? made.parent_path() : fs::path(".");
        struct stat state;
        // The umask cuts the mode given to mkdir: under 077 the folder comes out as 0700, and
        // chmod makes it 0770, keeping a set-group-ID bit. The next folder in then finds its
        // parent shared.
        if (shared_with_group(parent) && ::stat(made.c_str(), &state) == 0)
            ::chmod(made.c_str(), (state.st_mode & 07777) | S_IRWXG);
    }
    if (!fs::is_directory(folder, ec))
        throw Error("Не удалось создать папку «" + path_text(folder) + "»: на её месте находится не папка");
}

}  // namespace menu::base
