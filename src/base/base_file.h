// The base file data.mnx: a ZIP container holding one Windows-1251 text per table,
// "<Title>.ini". Line 1 is the row count, line 2 the column count, then one line
// "<col>,<row>=<text>" per non-empty cell in row-major order; lines end with CR LF.
// Every save writes every table, every load replaces the whole workbook.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/atomic_file.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/zip_archive.h"

namespace menu::base {

// Lets pending window events through during a long load or save; may be empty.
using Pump = std::function<void()>;

class SecretBox;

using spreadsheet::Sheet;
using spreadsheet::Workbook;

inline constexpr std::string_view kBaseFileName = "data.mnx";
// Beside a base: its unsaved changes, written when the program was ended from outside (a
// shutdown, a closed terminal, a logout), and the same file set aside when they were not taken.
inline constexpr std::string_view kRecoveryFileName = "data.mnx.recovery";
inline constexpr std::string_view kSetAsideRecoveryFileName = "data.mnx.recovery.kept";
inline constexpr std::string_view kOldBaseFileName = "nakladnaya.ini";

// The stored text of one sheet: Windows-1251, CR LF. A cell text with a line break would end its
// line early and spoil the file for every later load, and a character the code page lacks would
// come back as "?": both are refused, throwing menu::Error naming the table, the cell and, for a
// character, the character.
std::string sheet_text(const Sheet& sheet);

// A text as one cell line can hold it: every line break (CR LF, CR or LF) becomes a space. For
// the single-line fields, where a pasted break means nothing.
std::string single_line(std::string_view text);

// Reads a stored sheet text into the sheet: sets the counts from lines 1 and 2, then the cells,
// up to the first empty line. Throws menu::Error naming `entry_name` and the line when a count,
// a column or a row is not an integer, or a cell lies outside the counts.
void read_sheet_text(std::string_view stored_text, Sheet& sheet, std::string_view entry_name);

// The server password as a container stores it, beside what it opened to here. A password that
// cannot be opened (no key, another user's or computer's key, a key file that is not safe) loads
// as an empty password and its stored text goes back unchanged on every save, until another
// password is typed: a missing key never costs the password for good.
//
// A password the base holds in clear (written by the previous program, or by hand) is the
// password itself: it loads as it is, `in_clear` says so, and the next save seals it.
struct StoredPassword
{
    std::string sealed;     // the stored cell text ("enc1:…"); empty when the base has no password
    std::string opened;     // what it opened to; empty when it could not be opened
    std::string problem;    // why it could not be opened, for the user; empty when it could
    bool in_clear = false;  // the container held it in clear; sealed at the next save
};

// The entries of a container that are no table (a file a newer version of the program keeps
// there, "version.txt"): a table is an entry at the top level whose name holds ".ini" after its
// title. They are read as they are, ignored by everything else, and written back unchanged with
// the tables, so a save here never costs a newer version its data.
using KeptEntries = std::vector<spreadsheet::ZipEntry>;

// True for the name of an entry that holds a table.
bool is_table_entry(std::string_view name);

// The sentence that tells the user once that a password kept in clear will be sealed.
inline constexpr std::string_view kPasswordInClearNotice =
    "Пароль сервера хранился в базе открытым текстом. Он прочитан и будет использоваться; при "
    "следующем сохранении базы он будет записан в защищённом виде.";

// The container of the workbook, as bytes. Menu sheets marked deleted are left out; the server
// password is stored protected. A password still equal to what `password` opened to keeps its
// stored text; another one is protected anew and `password` follows it. Throws menu::Error when a
// title cannot name a file.
// `pump` is called now and then on the way, so a window can let its events through; may be empty
// (so in every function below). The `kept` entries follow the tables unchanged.
std::string base_container(const Workbook& book, SecretBox& secrets, StoredPassword* password = nullptr,
                           const Pump& pump = {}, const KeptEntries* kept = nullptr);

// Writes the container to `file` atomically: the previous file stays intact until the new one
// is complete on disk. Something that is not a file in its place is refused before anything is
// written (check_base_file_place). Returns the stamp of the file written.
FileStamp save_base(const Workbook& book, const std::filesystem::path& file, SecretBox& secrets,
                    StoredPassword* password = nullptr, const Pump& pump = {},
                    const KeptEntries* kept = nullptr);

// Reads a container into a new base workbook. The settings and requisition tables become sheets
// 0 and 1, every other table follows in the container's order. A password that cannot be opened
// here loads as an empty password, and `password` (when given) keeps its stored text and says
// why. The entries that are no table go to `kept` (when given) as they are. Throws menu::Error,
// naming the entry and the line, when the container is not a valid base; nothing on disk is
// touched.
std::unique_ptr<Workbook> load_base_container(const std::filesystem::path& file, SecretBox& secrets,
                                              StoredPassword* password = nullptr, const Pump& pump = {},
                                              KeptEntries* kept = nullptr);
// The two fixed tables and the tables of `kind` alone, for a command that reads one kind of a
// day (a statement, a check): a base of many kinds loads in a small part of the time. The
// workbook lacks the other kinds' tables and must never be saved. Throws as load_base_container.
std::unique_ptr<Workbook> load_kind_tables(const std::filesystem::path& file, SecretBox& secrets,
                                           std::string_view kind, const Pump& pump = {});
// The same for a container already in memory; `source_name` names it in messages.
std::unique_ptr<Workbook> load_base_container_bytes(std::string_view archive, std::string_view source_name,
                                                    SecretBox& secrets, StoredPassword* password = nullptr,
                                                    KeptEntries* kept = nullptr);

// Where a base lives inside the data folder: base/data.mnx, or base/<day>/data.mnx for a day.
std::filesystem::path base_folder(const std::filesystem::path& data_folder, std::string_view day = {});
std::filesystem::path base_file(const std::filesystem::path& data_folder, std::string_view day = {});

// True when `folder` holds a base: its data.mnx (a link counts even when it points nowhere: a
// share not mounted is a base that cannot be reached, not a missing one) or the files of the
// previous version.
bool holds_base(const std::filesystem::path& folder);

// Refuses a base file's place taken by something that is not a file (a folder, a FIFO, a
// device): reading it would wait for ever or misread it, writing would replace it or fail half
// way. Throws menu::Error saying what stands there, that `refusal` (for example "Такую базу
// нельзя загрузить") and what to do; nothing when a file or nothing is there.
void check_base_file_place(const std::filesystem::path& file, std::string_view refusal);

// Where a base file is really read and written: a data.mnx that is a link (a base kept on a
// share) is the file it points to, so a save replaces that file, atomically in its own folder,
// and never the link. Throws menu::Error for a link that points nowhere (a share not mounted):
// that is a base that cannot be reached, not a first run.
std::filesystem::path base_file_target(const std::filesystem::path& file);

// A base file's folder that is a link, and for a day's base the `base` folder above it, lead out
// of the data folder: «Папка «…» — ссылка на «…»» for the first of them, empty when neither is a
// link. The base file itself may be one (a general base kept in a shared folder).
std::string linked_base_folder(const std::filesystem::path& file);
// Throws menu::Error when linked_base_folder names a link: nothing is written through it.
// `refusal` says what is not done («Базу нельзя записать»).
void check_base_folder_not_linked(const std::filesystem::path& file, std::string_view refusal);

// The result of loading a base folder.
struct LoadedBase
{
    std::unique_ptr<Workbook> book;
    bool from_container = false;  // data.mnx was there and was read
    bool old_base = false;        // no data.mnx, but a base of the previous version to import
    StoredPassword password;      // the server password as stored in data.mnx
    KeptEntries kept;             // its entries that are no table
    std::filesystem::path file;   // where data.mnx really is (a link followed)
    FileStamp stamp;              // that file as it was before it was read
};

// The data side of loading a base folder: its data.mnx when there is one, otherwise the two
// fixed tables (and the note that an old base waits for import).
LoadedBase load_base(const std::filesystem::path& folder, SecretBox& secrets, const Pump& pump = {});

// Saves the workbook where it belongs: the day's folder (created when missing) when a day is
// given, the general base otherwise. Returns the file written.
std::filesystem::path save_base_where_it_belongs(const Workbook& book,
                                                 const std::filesystem::path& data_folder,
                                                 std::string_view day, SecretBox& secrets,
                                                 StoredPassword* password = nullptr, const Pump& pump = {},
                                                 const KeptEntries* kept = nullptr);

}  // namespace menu::base
