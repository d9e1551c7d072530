// A data folder that several accounts of the canteen's computer share: it is group-writable, or
// set-group-ID as the README advises, so that what one account makes the others may change. What
// the program makes in such a folder is shared the same way, whatever the umask of the account
// that made it; a write refused for want of permission names whose the folder is and what to ask.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace menu::base {

// The login name of a user, as the canteen knows the accounts of its computer; «с номером N»
// for a number the system has no name for.
std::string user_name(uid_t uid);

// True when the folder's group may write in it, or the folder hands its group to what is made in
// it (set-group-ID): a folder shared by the accounts of one group.
bool shared_with_group(const std::filesystem::path& folder);

// Creates the folder and the folders above it that are missing. Each folder made in a shared one
// is shared as well: readable, writable and searchable by the group, the set-group-ID bit as the
// system hands it down. Throws menu::Error naming the folder, the system's reason and, when
// permission was refused, whose the folder is (write_refusal_advice).
void create_folders(const std::filesystem::path& folder);

// The end of a refusal to write into `folder` for want of permission: whose it is, who you are,
// and what to ask the administrator. Starts with ": " or is empty when the folder cannot be
// looked at.
std::string write_refusal_advice(const std::filesystem::path& folder);

}  // namespace menu::base
