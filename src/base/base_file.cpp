#include "base/base_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/atomic_file.h"
#include "base/base_tables.h"
#include "base/cp1251.h"
#include "base/secret_box.h"
#include "base/shared_folder.h"
#include "common/error.h"
#include "common/path_text.h"
#include "common/utf8.h"
#include "spreadsheet/file_bytes.h"
#include "spreadsheet/zip_archive.h"

namespace menu::base {

namespace {

constexpr std::string_view kSheetExtension = ".ini";

// The largest counts a stored sheet may declare. Our tables stay far below; the bound keeps a
// damaged file from making us reserve gigabytes.
constexpr int kMaxStoredRows = 1 << 16;
constexpr int kMaxStoredCols = 1 << 14;

// What a whole base may hold, taken from its own limits: the two fixed tables and one table per
// kind and section; all of them together never declare more rows and cells than as many menu
// sheets. A container beyond these is refused before its tables take any memory.
constexpr std::uint64_t kMaxTables = 2 + kMaxKinds * kMaxSections;
constexpr std::uint64_t kMaxDeclaredRows = kMaxTables * kMenuRows;
constexpr std::uint64_t kMaxDeclaredCells = kMaxDeclaredRows * kMenuCols;
// The texts of the largest base we know (1000 products, 20 kinds of 20 sections, 200 dishes each)
// come to about 60 MB; four times that is room enough and still far from a gigabyte.
constexpr std::uint64_t kMaxBaseTextBytes = std::uint64_t{256} << 20;
constexpr spreadsheet::ZipLimits kBaseLimits{kMaxBaseTextBytes, kMaxBaseTextBytes, kMaxTables};

void append_number(std::string& out, int value)
{
    char digits[16];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    out.append(digits, result.ptr);
}

std::optional<int> parse_int(std::string_view text)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits the next line off `text` (CR LF, LF or a lone CR end a line).
std::string_view next_line(std::string_view& text)
{
    // A plain loop: the base's texts are tens of megabytes of short lines, and a search for
    // either of two characters costs a call per character.
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (end == text.size()) {
        const std::string_view line = text;
        text = {};
        return line;
    }
    const std::string_view line = text.substr(0, end);
    const std::size_t skip = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    text.remove_prefix(end + skip);
    return line;
}

[[noreturn]] void invalid(std::string_view entry_name, int line, std::string_view what)
{
    throw Error("Файл базы повреждён: «" + std::string(entry_name) + "», строка " + std::to_string(line) +
                ": " + std::string(what));
}

// Titles become file names wherever the container is unpacked, so they must be valid file names
// on every system the base travels to.
bool valid_file_name(std::string_view title)
{
    if (title.empty()) return false;
    for (const char ch : title) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

std::string quoted(std::string_view text)
{
    return "«" + message_quote(text) + "»";
}

// Where a cell stands, in the words of the canteen: the product or dish it belongs to, never its
// column and row.
std::string place_of(const Sheet& sheet, int col, int row)
{
    if (sheet.title == kSettingsTitle) {
        const std::string kind = quoted(sheet.cell_text(kKindNameCol, row));
        if (row >= kFirstSignatureRow) return "подпись вида меню " + kind;
        if (row >= kFirstKindRow)
            return col == kKindNameCol ? "название вида меню " + kind : "название раздела вида меню " + kind;
        return row == kFieldsRow ? "коды организации или данные сервера" : "цвета окна";
    }
    if (sheet.title == kRequisitionTitle) {
        if (row < kFirstRequisitionRow) return "название вида меню";
        const std::string name = quoted(sheet.cell_text(kProductNameCol, row));
        return col == kProductNameCol ? "наименование продукта " + name : "поле продукта " + name;
    }
    if (col >= kFirstSlotCol && col <= kLastSlotCol + kSlotQuantityOffset) {
        const int slot = col - (col - kFirstSlotCol) % 2;
        const std::string_view name = sheet.cell_text(slot, kSlotNameRow);
        const std::string dish = name.empty() ? std::string("без названия") : quoted(name);
        if (row == kSlotNameRow && col == slot) return "название блюда " + dish;
        if (row >= kFirstProductRow)
            return "норма продукта " + quoted(sheet.cell_text(kMenuNameCol, row)) + " в блюде " + dish;
        return "поле блюда " + dish;
    }
    if (row >= kFirstProductRow) return "строка продукта " + quoted(sheet.cell_text(kMenuNameCol, row));
    return "заголовок раздела";
}

// A "?" in place of a character the code page lacks would change the text for good (two dish
// names would become one), so the table is not stored at all: names the first such cell and its
// character.
[[noreturn]] void refuse_unstorable_cell(const Sheet& sheet)
{
    std::string told;
    sheet.for_each_stored_cell([&](int col, int row, std::string_view text) {
        if (!told.empty()) return;
        if (const std::string character = first_unstorable_character(text); !character.empty())
            told = "Таблицу «" + sheet.title + "» нельзя сохранить: " + place_of(sheet, col, row) +
                   ": в тексте " + quoted(text) + " есть знак " + character_for_message(character) +
                   ", которого нет в кодировке базы (Windows-1251), и вместо него записался бы «?». "
                   "Замените этот знак; файл базы не изменён.";
    });
    throw Error(told.empty() ? "Таблицу «" + sheet.title +
                                   "» нельзя сохранить: в ней есть знак, которого нет "
                                   "в кодировке базы (Windows-1251). Файл базы не изменён."
                             : told);
}

}  // namespace

std::string sheet_text(const Sheet& sheet)
{
    std::string utf8;
    append_number(utf8, sheet.row_count());
    utf8 += "\r\n";
    append_number(utf8, sheet.col_count());
    utf8 += "\r\n";
    sheet.for_each_stored_cell([&](int col, int row, std::string_view text) {
        if (text.find_first_of("\r\n") != std::string_view::npos)
            throw Error("Таблицу «" + sheet.title + "» нельзя сохранить: " + place_of(sheet, col, row) +
                        " содержит перенос строки, и база перестала бы загружаться. Файл базы не изменён.");
        append_number(utf8, col);
        utf8 += ',';
        append_number(utf8, row);
        utf8 += '=';
        utf8 += text;
        utf8 += "\r\n";
    });
    std::size_t unstorable = 0;
    std::string stored = utf8_to_cp1251(utf8, unstorable);
    if (unstorable != std::string::npos) refuse_unstorable_cell(sheet);
    return stored;
}

std::string single_line(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return line;
}

namespace {

// One cell line of a table: "col,row=text".
struct CellLine
{
    int col;
    int row;
    std::string_view text;  // as stored, in Windows-1251
    bool ascii;             // the text is plain ASCII, so its own UTF-8
};

// Reads a cell line as a saved base writes it, both numbers plain digits, off the front of `rest`
// in one pass. Any other line (a sign, a missing separator, an empty line) is left in `rest`.
std::optional<CellLine> plain_cell_line(std::string_view& rest)
{
    const char* p = rest.data();
    const char* const end = p + rest.size();
    const auto number = [&](int& value) {
        const char* const start = p;
        value = 0;
        while (p < end && p - start < 9 && *p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
        return p > start;
    };
    CellLine line{};
    if (!number(line.col) || p == end || *p++ != ',') return std::nullopt;
    if (!number(line.row) || p == end || *p++ != '=') return std::nullopt;
    const char* const text = p;
    unsigned char high = 0;
    while (p < end && *p != '\r' && *p != '\n') high |= static_cast<unsigned char>(*p++);
    line.text = std::string_view(text, static_cast<std::size_t>(p - text));
    line.ascii = high < 0x80;
    if (p < end) p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;  // the line end, as next_line
    rest.remove_prefix(static_cast<std::size_t>(p - rest.data()));
    return line;
}

// The next cell line of `rest`, whatever its form; nullopt at an empty line, which ends the cells.
std::optional<CellLine> next_cell_line(std::string_view& rest, std::string_view entry_name, int line_number)
{
    if (auto plain = plain_cell_line(rest)) return plain;
    const std::string_view line = next_line(rest);
    if (line.empty()) return std::nullopt;
    const std::size_t comma = line.find(',');
    const std::size_t equals = comma == std::string_view::npos ? comma : line.find('=', comma + 1);
    const auto col = comma == std::string_view::npos ? std::nullopt : parse_int(line.substr(0, comma));
    if (!col) invalid(entry_name, line_number, "номер столбца не число");
    const auto row = equals == std::string_view::npos ? std::nullopt
                                                      : parse_int(line.substr(comma + 1, equals - comma - 1));
    if (!row) invalid(entry_name, line_number, "номер строки не число");
    return CellLine{*col, *row, line.substr(equals + 1), false};
}

}  // namespace

void read_sheet_text(std::string_view stored_text, Sheet& sheet, std::string_view entry_name)
{
    std::string_view rest = stored_text;
    const auto rows = parse_int(next_line(rest));
    if (!rows) invalid(entry_name, 1, "число строк таблицы не число");
    if (*rows < 0 || *rows > kMaxStoredRows)
        invalid(entry_name, 1, "число строк таблицы вне допустимых пределов");
    const auto cols = parse_int(next_line(rest));
    if (!cols) invalid(entry_name, 2, "число столбцов таблицы не число");
    if (*cols < 0 || *cols > kMaxStoredCols)
        invalid(entry_name, 2, "число столбцов таблицы вне допустимых пределов");
    sheet.set_row_count(*rows);
    sheet.set_col_count(*cols);

    // Cell lines come in row-major order; whole rows are handed over at once, their texts
    // gathered in one buffer that keeps its room from row to row. A line out of that order (a
    // hand-edited file) is stored on its own and the later line of a cell wins.
    struct PendingCell
    {
        int col;
        std::size_t offset;  // of its text in `texts`
    };
    std::vector<PendingCell> pending;
    std::string texts;
    std::vector<Sheet::RowCell> row_cells;
    int pending_row = -1;
    const auto flush = [&] {
        if (pending_row >= 0 && !pending.empty()) {
            row_cells.clear();
            for (std::size_t i = 0; i < pending.size(); ++i) {
                const std::size_t end = i + 1 < pending.size() ? pending[i + 1].offset : texts.size();
                row_cells.push_back({pending[i].col, std::string_view(texts).substr(
                                                         pending[i].offset, end - pending[i].offset)});
            }
            if (sheet.row_is_empty(pending_row))
                sheet.replace_row(pending_row, row_cells);
            else
                for (const auto& c : row_cells) sheet.set_cell_text(c.col, pending_row, c.text);
        }
        pending.clear();
        texts.clear();
    };

    for (int line_number = 3; !rest.empty(); ++line_number) {
        const std::optional<CellLine> cell = next_cell_line(rest, entry_name, line_number);
        if (!cell) break;
        if (cell->col < 0 || cell->col >= *cols || cell->row < 0 || cell->row >= *rows)
            invalid(entry_name, line_number, "ячейка за пределами таблицы");

        const bool goes_on = cell->row == pending_row && (pending.empty() || cell->col > pending.back().col);
        if (!goes_on) {
            flush();
            if (cell->row <= pending_row) {  // out of order: stored on its own
                pending_row = -1;
                sheet.set_cell_text(cell->col, cell->row, cp1251_to_utf8(cell->text));
                continue;
            }
            pending_row = cell->row;
        }
        pending.push_back({cell->col, texts.size()});
        if (cell->ascii)
            texts.append(cell->text);
        else
            append_cp1251_as_utf8(texts, cell->text);
    }
    flush();
}

bool is_table_entry(std::string_view name)
{
    const std::size_t extension = name.find(kSheetExtension);
    return extension != std::string_view::npos && extension > 0 && name.find('/') == std::string_view::npos;
}

void write_base_container(const Workbook& book, SecretBox& secrets, StoredPassword* password,
                          const Pump& pump, const KeptEntries* kept_entries, std::ostream& out)
{
    // When two tables share a title, the later one is the one kept, as when each table was a
    // file of its own in one folder.
    std::unordered_map<std::string_view, int> last_with_title;
    for (int i = 0; i < book.sheets.count(); ++i) {
        const std::string& title = book.sheets.sheet(i)->title;
        if (is_deleted_title(title)) continue;
        if (!valid_file_name(title))
            throw Error("Таблицу «" + title + "» нельзя сохранить: её название не может быть именем файла");
        // A load takes the title up to the first ".ini" of the entry name: a title holding one
        // would come back cut short, parted from its kind and section.
        if (title.find(kSheetExtension) != std::string::npos)
            throw Error("Таблицу «" + title + "» нельзя сохранить: её название содержит «" +
                        std::string(kSheetExtension) + "» и после загрузки стало бы другим");
        last_with_title[title] = i;
    }

    // Each table's text is made when it is deflated, on the writer's threads, and let go then;
    // the settings table, whose password is sealed here, is made at once.
    constexpr std::size_t kBytesPerCell = 12;
    std::vector<spreadsheet::ZipEntrySource> entries;
    entries.reserve(last_with_title.size() + (kept_entries ? kept_entries->size() : 0));
    for (int i = 0; i < book.sheets.count(); ++i) {
        const Sheet& sheet = *book.sheets.sheet(i);
        if (is_deleted_title(sheet.title) || last_with_title[sheet.title] != i) continue;
        std::string name = sheet.title + std::string(kSheetExtension);
        if (i != kSettingsSheet) {
            entries.push_back({std::move(name), [&sheet] { return sheet_text(sheet); },
                               sheet.stored_cell_count() * kBytesPerCell});
            continue;
        }
        const std::string clear(sheet.cell_text(kPasswordCol, kFieldsRow));
        const bool kept = password && !password->sealed.empty() && clear == password->opened;
        std::string text;
        if (kept || !clear.empty()) {
            // The password never reaches the disk in clear; one nobody changed keeps its stored text.
            Sheet copy(sheet.sheet_options);
            copy.assign(sheet);
            if (kept) {
                copy.set_cell_text(kPasswordCol, kFieldsRow, password->sealed);
            } else {
                std::string sealed = secrets.protect(clear);
                copy.set_cell_text(kPasswordCol, kFieldsRow, sealed);
                if (password) *password = {std::move(sealed), clear, {}};
            }
            text = sheet_text(copy);
        } else {
            if (password) *password = {};  // the password was cleared
            text = sheet_text(sheet);
        }
        const std::size_t size = text.size();
        entries.push_back({std::move(name), [text = std::move(text)] { return text; }, size});
    }
    if (kept_entries)
        for (const spreadsheet::ZipEntry& entry : *kept_entries)
            entries.push_back({entry.name, [&entry] { return entry.bytes; }, entry.bytes.size()});
    spreadsheet::write_zip(entries, out, {}, pump);
}

std::string base_container(const Workbook& book, SecretBox& secrets, StoredPassword* password,
                           const Pump& pump, const KeptEntries* kept_entries)
{
    std::ostringstream out;
    write_base_container(book, secrets, password, pump, kept_entries, out);
    return std::move(out).str();
}

FileStamp save_base(const Workbook& book, const std::filesystem::path& file, SecretBox& secrets,
                    StoredPassword* password, const Pump& pump, const KeptEntries* kept)
{
    check_base_folder_not_linked(file, "Базу нельзя записать");
    const std::filesystem::path target = base_file_target(file);
    check_base_file_place(target, "Базу нельзя записать на его место");
    return write_file_atomically(
        target, [&](std::ostream& out) { write_base_container(book, secrets, password, pump, kept, out); });
}

void check_base_file_place(const std::filesystem::path& file, std::string_view refusal)
{
    if (const std::string kind = spreadsheet::not_a_file_kind(file); !kind.empty())
        throw Error("На месте файла базы «" + file.string() + "» находится не файл, а " + kind + ". " +
                    std::string(refusal) + ": уберите или переименуйте то, что там находится.");
}

namespace {

constexpr std::string_view kBaseFolderName = "base";

}  // namespace

std::string linked_base_folder(const std::filesystem::path& file)
{
    std::filesystem::path folder = file.parent_path();
    for (int level = 0; level < 2 && !folder.empty(); ++level) {
        std::error_code ec;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, ec))) {
            const std::filesystem::path points_to = std::filesystem::read_symlink(folder, ec);
            return "Папка «" + path_text(folder) + "» — ссылка на «" + path_text(points_to) + "»";
        }
        // Above a day's folder lies `base`; above `base` the data folder, which may be a link.
        if (folder.filename() == kBaseFolderName) break;
        folder = folder.parent_path();
        if (folder.filename() != kBaseFolderName) break;
    }
    return {};
}

void check_base_folder_not_linked(const std::filesystem::path& file, std::string_view refusal)
{
    if (const std::string link = linked_base_folder(file); !link.empty())
        throw Error(link + ", в папку вне папки данных. " + std::string(refusal) +
                    ": через ссылку программа не пишет. Замените ссылку обычной папкой.");
}

std::filesystem::path base_file_target(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) return file;
    std::filesystem::path target = std::filesystem::canonical(file, ec);
    if (ec || !std::filesystem::exists(target)) {
        const std::filesystem::path points_to = std::filesystem::read_symlink(file, ec);
        throw Error("Файл базы «" + file.string() + "» — ссылка на «" + points_to.string() +
                    "», а такого файла нет (не подключена сетевая папка?). Пока ссылка ведёт в "
                    "никуда, база не загружается и не сохраняется.");
    }
    return target;
}

namespace {

// The counts of lines 1 and 2 of a stored sheet, when they are counts at all (the sheet's own
// load says what is wrong with them otherwise).
std::optional<std::pair<std::uint64_t, std::uint64_t>> declared_counts(std::string_view text)
{
    const auto rows = parse_int(next_line(text));
    const auto cols = parse_int(next_line(text));
    if (!rows || !cols || *rows < 0 || *cols < 0) return std::nullopt;
    return std::pair{static_cast<std::uint64_t>(*rows), static_cast<std::uint64_t>(*cols)};
}

// The start of a table's entry that holds its two counts: the first bytes alone, or the whole
// entry when its first two lines are longer than any base writes them.
std::string counts_text(spreadsheet::ZipReader& archive, std::size_t entry)
{
    constexpr std::size_t kStart = 64;
    std::string text = archive.read_start(entry, kStart);
    if (text.size() < kStart) return text;  // the whole entry
    const std::size_t first_end = text.find_first_of("\r\n");
    const std::size_t second_start =
        first_end == std::string::npos ? first_end : text.find_first_not_of("\r\n", first_end);
    if (second_start != std::string::npos && text.find_first_of("\r\n", second_start) != std::string::npos)
        return text;
    return archive.read(entry);
}

void check_declared_size(spreadsheet::ZipReader& archive, std::string_view source_name)
{
    std::uint64_t rows = 0;
    std::uint64_t cells = 0;
    for (std::size_t i = 0; i < archive.size(); ++i) {
        // A sheet beyond the bounds of one sheet is refused by its own load, before it takes memory.
        const auto counts = declared_counts(counts_text(archive, i));
        if (!counts || counts->first > kMaxStoredRows || counts->second > kMaxStoredCols) continue;
        rows += counts->first;
        cells += counts->first * counts->second;
    }
    if (rows > kMaxDeclaredRows || cells > kMaxDeclaredCells)
        throw Error("Файл базы повреждён: таблицы в «" + std::string(source_name) + "» объявляют " +
                    std::to_string(rows) + " строк и " + std::to_string(cells) +
                    " ячеек, а в базе их может быть не больше " + std::to_string(kMaxDeclaredRows) + " и " +
                    std::to_string(kMaxDeclaredCells));
}

// The product count of settings (0,0) sizes the grids of every page: a count beyond the
// requisition's rows is a damaged base, not a reason to take gigabytes.
void check_product_count(const Sheet& settings, std::string_view entry_name)
{
    const std::string_view text = settings.cell_text(kProductCountCol, kProductCountRow);
    std::uint64_t count = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc{} && end == text.data() + text.size() && count > kMaxProducts))
        throw Error("Файл базы повреждён: «" + std::string(entry_name) + "», ячейка (0,0): число продуктов " +
                    std::string(text) + ", а их может быть не больше " + std::to_string(kMaxProducts));
}

// One table's text is inflated at a time, into one buffer, and let go as soon as the table is in:
// the texts are never all in memory, nor is the container itself.
// Every table, or with `only_kind` the two fixed tables and the tables of that kind.
std::unique_ptr<Workbook> load_base_entries(spreadsheet::ZipReader& archive, std::string_view source_name,
                                            SecretBox& secrets, StoredPassword* password, const Pump& pump,
                                            KeptEntries* kept, std::string_view only_kind = {})
{
    const std::string kind_prefix = "(" + std::string(only_kind) + ")";
    const std::string settings_name = std::string(kSettingsTitle) + std::string(kSheetExtension);
    const std::string requisition_name = std::string(kRequisitionTitle) + std::string(kSheetExtension);
    const auto find_entry = [&](const std::string& name) {
        for (std::size_t i = 0; i < archive.size(); ++i)
            if (archive.name(i) == name) return i;
        // A damaged container is told about as damaged, not as one that lacks a table.
        std::string bytes;
        for (std::size_t i = 0; i < archive.size(); ++i) archive.read(i, bytes);
        throw Error("Файл базы повреждён: в «" + std::string(source_name) + "» нет таблицы «" + name + "»");
    };
    const std::size_t settings_entry = find_entry(settings_name);
    const std::size_t requisition_entry = find_entry(requisition_name);
    check_declared_size(archive, source_name);

    std::string text;
    auto book = new_base_book();
    Sheet& settings = *book->sheets.sheet(kSettingsSheet);
    archive.read(settings_entry, text);
    read_sheet_text(text, settings, settings_name);
    check_product_count(settings, settings_name);
    if (settings.cell_text(kSchemeCol, kSchemeRow).empty())
        settings.set_cell_text(kSchemeCol, kSchemeRow, scheme_text(ColourScheme::blue));
    // A key that cannot be used never stops the load: the password loads empty and keeps its
    // stored text for the saves to come.
    StoredPassword stored{std::string(settings.cell_text(kPasswordCol, kFieldsRow)), {}, {}};
    if (!stored.sealed.empty() && !SecretBox::is_protected_form(stored.sealed)) {
        // Kept in clear: it is the password, and nothing stored is worth keeping as it is.
        stored.opened = std::exchange(stored.sealed, {});
        stored.in_clear = true;
    } else if (!stored.sealed.empty()) {
        SecretBox::Opened opened = secrets.open(stored.sealed);
        stored.opened = opened.clear.value_or("");
        stored.problem = std::move(opened.problem);
        settings.set_cell_text(kPasswordCol, kFieldsRow, stored.opened);
    }
    archive.read(requisition_entry, text);
    read_sheet_text(text, *book->sheets.sheet(kRequisitionSheet), requisition_name);
    if (pump) pump();

    KeptEntries others;
    for (std::size_t i = 0; i < archive.size(); ++i) {
        const std::string& name = archive.name(i);
        if (name == settings_name || name == requisition_name) continue;
        if (!only_kind.empty() && !name.starts_with(kind_prefix)) continue;
        if (!is_table_entry(name)) {
            // Read even when nobody keeps it: its checksum is checked as a table's is.
            others.push_back({name, archive.read(i)});
            continue;
        }
        const std::size_t extension = name.find(kSheetExtension);
        Sheet& sheet = append_sheet(*book, std::string_view(name).substr(0, extension), kMenuRows, kMenuCols);
        archive.read(i, text);
        read_sheet_text(text, sheet, name);
        if (pump) pump();
    }
    if (password) *password = std::move(stored);
    if (kept) *kept = std::move(others);
    return book;
}

}  // namespace

namespace {

// A base file is a ZIP container; data that is none at all is no base of the program, whatever
// else it may be, and the user is told so in those words.
template <class... Source>
spreadsheet::ZipReader open_base_container(std::string_view shown_name, const Source&... source)
{
    try {
        return spreadsheet::ZipReader(source..., kBaseLimits);
    } catch (const spreadsheet::NotAZip&) {
        throw Error("Файл «" + std::string(shown_name) +
                    "» — не база программы «Редактор меню»: он повреждён или это другой файл. Если это ваша "
                    "база, верните её из резервной копии.");
    }
}

}  // namespace

std::unique_ptr<Workbook> load_base_container(const std::filesystem::path& file, SecretBox& secrets,
                                              StoredPassword* password, const Pump& pump, KeptEntries* kept)
{
    // A folder or a FIFO in the base's place is told about as such; reading refuses it anyway.
    check_base_file_place(file, "Такую базу нельзя загрузить");
    spreadsheet::ZipReader archive = open_base_container(file.string(), file);
    if (pump) pump();
    return load_base_entries(archive, file.filename().string(), secrets, password, pump, kept);
}

std::unique_ptr<Workbook> load_kind_tables(const std::filesystem::path& file, SecretBox& secrets,
                                           std::string_view kind, const Pump& pump)
{
    check_base_file_place(file, "Такую базу нельзя загрузить");
    spreadsheet::ZipReader archive = open_base_container(file.string(), file);
    if (pump) pump();
    return load_base_entries(archive, file.filename().string(), secrets, nullptr, pump, nullptr, kind);
}

std::unique_ptr<Workbook> load_base_container_bytes(std::string_view archive, std::string_view source_name,
                                                    SecretBox& secrets, StoredPassword* password,
                                                    KeptEntries* kept)
{
    spreadsheet::ZipReader reader = open_base_container(source_name, archive, source_name);
    return load_base_entries(reader, source_name, secrets, password, {}, kept);
}

std::filesystem::path base_folder(const std::filesystem::path& data_folder, std::string_view day)
{
    std::filesystem::path folder = data_folder / kBaseFolderName;
    if (!day.empty()) folder /= path_from_text(day);
    return folder;
}

bool holds_base(const std::filesystem::path& folder)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(folder / kBaseFileName, ec)) ||
           std::filesystem::exists(folder / kOldBaseFileName, ec);
}

std::filesystem::path base_file(const std::filesystem::path& data_folder, std::string_view day)
{
    return base_folder(data_folder, day) / kBaseFileName;
}

LoadedBase load_base(const std::filesystem::path& folder, SecretBox& secrets, const Pump& pump)
{
    LoadedBase loaded;
    const std::filesystem::path file = base_file_target(folder / kBaseFileName);
    // Taken before the file is read: a change while it is read counts as a change.
    loaded.file = file;
    loaded.stamp = file_stamp(file);
    if (std::filesystem::exists(file)) {
        loaded.book = load_base_container(file, secrets, &loaded.password, pump, &loaded.kept);
        loaded.from_container = true;
    } else {
        loaded.book = new_base_book();
        loaded.old_base = std::filesystem::exists(folder / kOldBaseFileName);
    }
    return loaded;
}

std::filesystem::path save_base_where_it_belongs(const Workbook& book,
                                                 const std::filesystem::path& data_folder,
                                                 std::string_view day, SecretBox& secrets,
                                                 StoredPassword* password, const Pump& pump,
                                                 const KeptEntries* kept)
{
    const std::filesystem::path folder = base_folder(data_folder, day);
    create_folders(folder);
    const std::filesystem::path file = folder / kBaseFileName;
    save_base(book, file, secrets, password, pump, kept);
    return file;
}

}  // namespace menu::base
