// The one saving policy of the program: a file on disk is either its old content or its complete
// new content, never a half-written mixture, whatever happens while it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace menu::base {

// The longest name, in bytes, a file written here may have: its temporary name beside it
// (".<name>.tmp-" and eight digits, 14 bytes more) must still fit the 255 bytes a file system
// allows a name.
inline constexpr std::size_t kMaxWrittenNameBytes = 255 - 14;

// What tells one state of a file from another: which file it is (a save puts a new file in the
// name's place), its size and the time it was last written. A file that is not there has a
// stamp of its own.
struct FileStamp
{
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t written_ns = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `file` now (a link is followed).
FileStamp file_stamp(const std::filesystem::path& file);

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
// Returns the stamp of the file written, as it stands in place.
FileStamp write_file_atomically(const std::filesystem::path& target,
                                const std::function<void(std::ostream&)>& write);

FileStamp write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

// The same for a file that must not exist yet: the complete content is put in place only when
// nothing has that name, so an earlier file (a backup) is never replaced. False, with nothing
// written, when `target` exists.
bool create_file_atomically(const std::filesystem::path& target, std::string_view bytes);

// Removes from `folder` the temporary files that writes killed before they finished left there
// (".<target>.tmp-" and eight hexadecimal digits), for the targets whose names `is_target`
// accepts. A temporary file that a running write holds stays: two runs never spoil each other.
void remove_abandoned_temporaries(const std::filesystem::path& folder,
                                  const std::function<bool(std::string_view target)>& is_target);

// For a batch job that cron or a person may stop: from this call on, SIGTERM, SIGINT and SIGHUP
// first remove every temporary file this process is writing beside its target, then end the
// process as the signal would have. The targets keep their previous content.
void remove_temporaries_on_termination();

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
    struct StagedName;  // keeps the temporary file on the list the termination handler clears
    struct Staged
    {
        std::filesystem::path temporary;
        std::filesystem::path target;
        std::shared_ptr<StagedName> listed;
    };
    std::filesystem::path folder_;
    std::vector<Staged> staged_;
};

// Files of one folder that belong together (a statement's table and the page printed from it),
// put in place as one: each file's complete content is staged under a short hidden name
// (".group-" and eight hexadecimal digits, a dot and its number, whatever the length of the final
// names), then a list of the final names is made durable, then every file is renamed into place
// and the list removed. A process killed before the list is complete leaves every target as it
// was; one killed after it leaves the list, and finish_interrupted_groups puts the rest in place,
// so the targets are all old or all new. The termination signals wait until the renames are
// done. Names with a line break or a tab are refused. `after_step` (for tests) hears each step
// done: every file staged, the list made durable, every rename. Throws menu::Error as
// write_file_atomically does.
void write_files_together(const std::filesystem::path& folder,
                          const std::vector<std::pair<std::filesystem::path, std::string>>& files,
                          const std::function<void()>& after_step = {});

// What killed runs of write_files_together left in `folder`: a complete list has its renames
// finished, an incomplete one is dropped, and every staged file of no running write is removed.
// A group a running write holds is left to it.
void finish_interrupted_groups(const std::filesystem::path& folder);

}  // namespace menu::base
