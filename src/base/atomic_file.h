// The one saving policy of the program: a file on disk is either its old content or its complete
// new content, never a half-written mixture, whatever happens while it is written.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string_view>

namespace menu::base {

// Lets `write` produce the new content into a temporary file beside `target` (same folder, a
// hidden unique name), then checks the stream, flushes and syncs the file, renames it over
// `target` and syncs the folder. A new file gets the usual permissions (0666 less the umask); a
// replaced file keeps the permissions it had.
//
// On failure the temporary file is removed, `target` keeps its previous content and menu::Error
// is thrown with a message naming the path and the system's reason. An exception thrown by
// `write` itself is passed on unchanged after the same cleanup. A writer that only sets the
// stream's failbit or badbit is a failure as well. The folder of `target` is never created.
// Something in the place of `target` that is not a file (a folder, a FIFO, a device) is refused
// before anything is written, and stays as it is.
void write_file_atomically(const std::filesystem::path& target,
                           const std::function<void(std::ostream&)>& write);

void write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace menu::base
