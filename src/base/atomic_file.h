// The one saving policy of the program: a file on disk is either its old content or its complete
// new content, never a half-written mixture, whatever happens while it is written.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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

// Many files into one folder, all or none: write() puts each file's complete content beside its
// target; finish() syncs the file system once, so every content is on disk, then renames every
// file into place and syncs the folder once. After a crash each file is whole (old or new) or
// absent, as with write_file_atomically, at the cost of two syncs instead of two per file: the
// calculation cards of a section. A writer destroyed before finish() (a failure on the way)
// removes what it had staged; the targets stay as they were.
class AtomicFolderWriter
{
  public:
    // The folder must exist; it is never created.
    explicit AtomicFolderWriter(std::filesystem::path folder);
    ~AtomicFolderWriter();
    AtomicFolderWriter(AtomicFolderWriter&&) = default;
    AtomicFolderWriter& operator=(AtomicFolderWriter&&) = delete;
    AtomicFolderWriter(const AtomicFolderWriter&) = delete;
    AtomicFolderWriter& operator=(const AtomicFolderWriter&) = delete;

    // Stages `bytes` for folder / name. Throws menu::Error as write_file_atomically does (a folder
    // or FIFO in the target's place, a full disk), the staged files kept for finish().
    void write(const std::filesystem::path& name, std::string_view bytes);
    // Puts every staged file in place and makes it durable; clears leftovers of killed writes of
    // the same files. Throws menu::Error naming the file or folder and the system's reason.
    void finish();

    const std::filesystem::path& folder() const { return folder_; }

  private:
    struct Staged
    {
        std::filesystem::path temporary;
        std::filesystem::path target;
    };
    std::filesystem::path folder_;
    std::vector<Staged> staged_;
};

}  // namespace menu::base
