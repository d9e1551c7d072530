#include "base/old_base_import.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

#include "base/cp1251.h"
#include "base/table_names.h"
#include "common/error.h"

namespace menu::base {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kListEnd = "~end~";
constexpr char kSettingsSeparator = ';';
constexpr char kFieldSeparator = '$';
constexpr char kSubFieldSeparator = '|';
constexpr std::string_view kContainerMark = ".mnx";

// The lines of an old text file, in UTF-8, without their CR LF (or LF) ends.
class OldLines
{
  public:
    explicit OldLines(std::string_view text) : rest_(text) {}

    // False at the end of the text; a last line without its end still counts.
    bool next(std::string& line)
    {
        line.clear();
        if (rest_.empty()) return false;
        const std::size_t end = rest_.find('\n');
        std::string_view raw = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        line = cp1251_to_utf8(raw);
        return true;
    }

    // The next line, or an empty one past the end: a short file supplies empty values.
    std::string next_or_empty()
    {
        std::string line;
        next(line);
        return line;
    }

  private:
    std::string_view rest_;
};

// The fields of a line, each followed by its separator. A last field that lacks its separator
// is taken as it stands; the line ends when nothing is left of it.
class Fields
{
  public:
    Fields(std::string_view line, char separator) : rest_(line), separator_(separator) {}

    bool next(std::string_view& field)
    {
        if (rest_.empty()) return false;
        const std::size_t end = rest_.find(separator_);
        field = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        return true;
    }

    std::string_view next_or_empty()
    {
        std::string_view field;
        next(field);
        return field;
    }

  private:
    std::string_view rest_;
    char separator_;
};

Sheet& settings_of(Workbook& book)
{
    return *book.sheets.sheet(kSettingsSheet);
}

Sheet& requisition_of(Workbook& book)
{
    return *book.sheets.sheet(kRequisitionSheet);
}

std::string_view switch_value(std::string_view line)
{
    return flag_text(is_flag_on(line));
}

// The packed index of the kind read from line `position` of the kinds list, or -1 when that line
// gave no kind (it named none, or came past the limit).
int kind_of_line(const std::vector<OldKind>& kinds, int position)
{
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (kinds[k].file_number == position) return static_cast<int>(k);
    return -1;
}

// Every line up to "~end~" (or the end of the file) names a kind and its sections. A line that
// names no kind takes no row, so the kinds stay packed and each keeps its requisition block;
// its position still counts, as it numbers the kind's files.
void read_kinds(OldLines& lines, Workbook& book, OldSettings& result)
{
    Sheet& settings = settings_of(book);
    std::string line;
    int position = 0;
    while (lines.next(line) && line != kListEnd) {
        ++position;
        if (static_cast<int>(result.kinds.size()) >= kMaxKinds) continue;
        const int k = static_cast<int>(result.kinds.size());
        Fields fields(line, kSettingsSeparator);
        std::string_view field;
        int section_col = 0;  // 0 until the kind is named
        while (fields.next(field) && section_col <= kMaxSections) {
            if (field.empty()) continue;
            if (section_col == 0) {
                result.kinds.push_back({std::string(field), position});
                settings.set_cell_text(kKindNameCol, kFirstKindRow + k, field);
                settings.set_cell_text(kKindNameCol, kFirstSignatureRow + k, field);
                add_kind_block(book, field);
            } else {
                settings.set_cell_text(kFirstSectionCol + section_col - 1, kFirstKindRow + k, field);
            }
            ++section_col;
        }
    }
}

// One line per kind line, in the same order; empty fields keep their places. A line whose kind
// was not read is dropped rather than left as signatures of no kind, which the next kind
// created would inherit.
void read_signatures(OldLines& lines, Workbook& book, const std::vector<OldKind>& kinds)
{
    Sheet& settings = settings_of(book);
    std::string line;
    int position = 0;
    while (lines.next(line) && line != kListEnd) {
        ++position;
        const int k = kind_of_line(kinds, position);
        if (k < 0) continue;
        Fields fields(line, kSettingsSeparator);
        std::string_view field;
        for (int n = 0; n < kSignatureFields && fields.next(field); ++n)
            settings.set_cell_text(kFirstSignatureCol + n, kFirstSignatureRow + k, field);
    }
}

void read_codes_and_server(OldLines& lines, Workbook& book)
{
    Sheet& settings = settings_of(book);
    settings.set_cell_text(kOkudRequisitionCol, kFieldsRow, lines.next_or_empty());
    settings.set_cell_text(kOkpoCol, kFieldsRow, lines.next_or_empty());
    lines.next_or_empty();  // not used
    settings.set_cell_text(kUseServerCol, kFieldsRow, switch_value(lines.next_or_empty()));
    settings.set_cell_text(kAddressCol, kFieldsRow, lines.next_or_empty());
    settings.set_cell_text(kPortCol, kFieldsRow, lines.next_or_empty());
    settings.set_cell_text(kLoginCol, kFieldsRow, lines.next_or_empty());
    settings.set_cell_text(kPasswordCol, kFieldsRow, lines.next_or_empty());
    settings.set_cell_text(kOkudCardCol, kFieldsRow, lines.next_or_empty());
    settings.set_cell_text(kLogoInMenuCol, kFieldsRow, switch_value(lines.next_or_empty()));
}

// Menu sheets keep the product names of the requisition sheet in column 1.
void copy_product_names(const Sheet& requisition, Sheet& menu_sheet, int products)
{
    for (int p = 0; p < products; ++p)
        menu_sheet.set_cell_text(kMenuNameCol, menu_row(p),
                                 requisition.cell_text(kProductNameCol, requisition_row(p)));
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The bytes of an old file, at most kMaxOldFileBytes of them; nothing when there is no file.
std::optional<std::string> read_old_file(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::unique_ptr<std::FILE, FileCloser> stream{std::fopen(file.c_str(), "rb")};
    if (!stream) throw Error("Не удалось открыть файл " + in_quotes(file) + ": " + system_reason(errno));
    std::string bytes;
    char buffer[1 << 16];
    while (bytes.size() < kMaxOldFileBytes) {
        const std::size_t wanted = std::min(sizeof buffer, kMaxOldFileBytes - bytes.size());
        const std::size_t got = std::fread(buffer, 1, wanted, stream.get());
        bytes.append(buffer, got);
        if (got < wanted) break;
    }
    if (std::ferror(stream.get()))
        throw Error("Не удалось прочитать файл " + in_quotes(file) + ": " + system_reason(errno));
    return bytes;
}

// The kinds list begins on line 3 of setting.ini, after the organisation and an unused line.
constexpr int kFirstKindLine = 3;

// Kind and section names become file names, the same rules hold as on the kinds page. A name
// that breaks them would stop the save of the converted base after other files were written,
// so it stops the conversion before anything is.
void check_old_names(const fs::path& setting_ini, const OldSettings& settings, const Sheet& sheet)
{
    for (std::size_t k = 0; k < settings.kinds.size(); ++k) {
        const OldKind& kind = settings.kinds[k];
        const std::string where = " (файл " + in_quotes(setting_ini) + ", строка " +
                                  std::to_string(kFirstKindLine - 1 + kind.file_number) + ")";
        const auto refuse = [&](const std::string& what, const std::string& refusal) {
            throw Error(
                what + where + " не может стать именем таблицы базы. " + refusal +
                ". Переименуйте его там, в setting.ini, и повторите конвертацию. Ничего не записано.");
        };
        if (std::string refusal = table_name_refusal(kind.name); !refusal.empty())
            refuse("Вид меню «" + kind.name + "»", refusal);
        for (const std::string& section : section_names(sheet, static_cast<int>(k))) {
            if (std::string refusal = table_name_refusal(section); !refusal.empty())
                refuse("Раздел «" + section + "» вида меню «" + kind.name + "»", refusal);
        }
    }
}

}  // namespace

OldSettings read_old_settings(std::string_view text, Workbook& book)
{
    OldSettings result;
    OldLines lines(text);
    result.organisation = lines.next_or_empty();
    lines.next_or_empty();  // not used
    read_kinds(lines, book, result);
    read_signatures(lines, book, result.kinds);
    read_codes_and_server(lines, book);
    return result;
}

int read_old_products(std::string_view text, Workbook& book)
{
    Sheet& requisition = requisition_of(book);
    OldLines lines(text);
    std::string line;
    int products = 0;
    while (products < kMaxProducts && lines.next(line)) {
        Fields fields(line, kFieldSeparator);
        const std::string_view account = fields.next_or_empty();
        const std::string_view name = fields.next_or_empty();
        const std::string_view unit = fields.next_or_empty();
        if (name.empty()) break;  // also the "~end~" line
        requisition.set_cell_text(kAccountCol, requisition_row(products), account);
        requisition.set_cell_text(kProductNameCol, requisition_row(products), name);
        requisition.set_cell_text(kUnitCol, requisition_row(products), unit);
        ++products;
    }
    // The products grid always has a row, and the loader of a base reads this cell as its row
    // count: a base without products says 1, as a new base does.
    write_product_rows(settings_of(book), products);
    return products;
}

void read_old_product_column(std::string_view text, Workbook& book, int col, int products)
{
    Sheet& requisition = requisition_of(book);
    products = std::clamp(products, 0, kMaxProducts);
    OldLines lines(text);
    std::string line;
    for (int p = 0; p < products && lines.next(line); ++p)
        requisition.set_cell_text(col, requisition_row(p), line);
}

void read_old_dishes(std::string_view text, Sheet& sheet, int products, const std::function<void()>& pump)
{
    products = std::clamp(products, 0, kMaxProducts);
    OldLines lines(text);
    std::string line;
    int listed = 0;  // dishes in the row-11 list so far
    for (int m = 1; m <= products + 6 && lines.next(line); ++m) {
        Fields fields(line, kFieldSeparator);
        std::string_view a;
        for (int i = 0; i < kMaxDishes && fields.next(a); ++i) {
            const std::string_view b = fields.next_or_empty();
            const int d = kFirstSlotCol + 2 * i;
            switch (m) {
                case 1:
                    sheet.set_cell_text(d, kSlotPriceRow, a);
                    sheet.set_cell_text(d, kSlotChosenRow, b);
                    break;
                case 2:
                    sheet.set_cell_text(d, kSlotNameRow, a);
                    if (!a.empty() && listed < kMaxDishes) sheet.set_cell_text(listed++, kDishListRow, a);
                    sheet.set_cell_text(d, kSlotRecipeRow, b);
                    break;
                case 3: {
                    sheet.set_cell_text(d, kSlotCaloriesRow, a);
                    Fields parts(b, kSubFieldSeparator);
                    sheet.set_cell_text(d, kSlotSectionRow, parts.next_or_empty());
                    sheet.set_cell_text(d, kSlotProteinsRow, parts.next_or_empty());
                    sheet.set_cell_text(d, kSlotFatsRow, parts.next_or_empty());
                    sheet.set_cell_text(d, kSlotCarbohydratesRow, parts.next_or_empty());
                    break;
                }
                case 4:  // not used
                    break;
                case 5:
                    sheet.set_cell_text(d, kSlotPortionsRow, a);
                    break;
                case 6:
                    sheet.set_cell_text(d, kSlotYieldRow, a);
                    break;
                default:  // the norm of product m-7 and its quantity for all portions
                    sheet.set_cell_text(d, menu_row(m - 7), a);
                    sheet.set_cell_text(d + kSlotQuantityOffset, menu_row(m - 7), b);
                    break;
            }
        }
        if (pump) pump();
    }
}

OldBase import_old_base(const fs::path& setting_ini, const fs::path& folder,
                        const std::function<void()>& pump)
{
    OldBase result;
    result.book = new_base_book();
    Workbook& book = *result.book;
    settings_of(book).set_cell_text(kSchemeCol, kSchemeRow, scheme_text(ColourScheme::blue));

    OldSettings settings;
    if (const auto text = read_old_file(setting_ini)) settings = read_old_settings(*text, book);
    check_old_names(setting_ini, settings, settings_of(book));
    // Two pairs with one table title would share that table, and the dishes of one be lost.
    const std::vector<KindSection> pairs = kind_sections(settings_of(book));
    for (const KindSection& pair : pairs)
        if (const auto other = same_title(pairs, pair))
            throw Error("В " + in_quotes(setting_ini) + " " + same_title_message(pair, *other) +
                        ", и блюда одного из них пропали бы. Переименуйте один из них в setting.ini, "
                        "затем повторите конвертацию.");
    for (const KindSection& pair : pairs)
        if (const std::string refusal = reserved_section_refusal(pair.section); !refusal.empty())
            throw Error("В " + in_quotes(setting_ini) + " вид меню «" + pair.kind + "»: " + refusal +
                        ". Переименуйте раздел в setting.ini, затем повторите конвертацию.");
    result.organisation = settings.organisation;
    for (const OldKind& kind : settings.kinds) result.kinds.push_back(kind.name);

    if (const auto text = read_old_file(folder / "nakladnaya.ini"))
        result.products = read_old_products(*text, book);
    const int products = result.products;

    for (std::size_t k = 0; k < settings.kinds.size(); ++k) {
        const int block = kFirstBlockCol + kBlockWidth * static_cast<int>(k);
        const std::string n = std::to_string(settings.kinds[k].file_number);
        if (const auto text = read_old_file(folder / (n + "nacenka.ini")))
            read_old_product_column(*text, book, block + kBlockMarkup, products);
        if (const auto text = read_old_file(folder / (n + "cena.ini")))
            read_old_product_column(*text, book, block + kBlockPrice, products);
    }

    const Sheet& settings_sheet = settings_of(book);
    const Sheet& requisition = requisition_of(book);
    for (std::size_t k = 0; k < settings.kinds.size(); ++k) {
        const OldKind& kind = settings.kinds[k];
        const std::vector<std::string> sections = section_names(settings_sheet, static_cast<int>(k));
        for (std::size_t s = 0; s < sections.size(); ++s) {
            Sheet& sheet = append_sheet(book, menu_sheet_title(kind.name, sections[s]), kMenuRows, kMenuCols);
            copy_product_names(requisition, sheet, products);
            // The files of a kind's sections are numbered from 1 in the order of the sections.
            const fs::path file =
                folder / (std::to_string(kind.file_number) + "$" + std::to_string(s + 1) + ".ini");
            if (const auto text = read_old_file(file)) read_old_dishes(*text, sheet, products, pump);
        }
    }
    return result;
}

std::vector<fs::path> delete_old_base_files(const fs::path& folder)
{
    // The listing is taken whole before anything is deleted, so that the deletions cannot
    // disturb it.
    std::vector<fs::path> old_files;
    std::error_code ec;
    for (fs::directory_iterator it{folder, ec}; !ec && it != fs::directory_iterator{}; it.increment(ec)) {
        std::error_code kind_ec;
        if (it->is_directory(kind_ec)) continue;  // day folders below the general base stay
        if (it->path().filename().string().find(kContainerMark) != std::string::npos) continue;
        old_files.push_back(it->path());
    }
    if (ec) throw Error("Не удалось прочитать папку " + in_quotes(folder) + ": " + system_reason(ec));

    std::vector<fs::path> deleted;
    std::string failed;
    for (const fs::path& file : old_files) {
        std::error_code remove_ec;
        if (fs::remove(file, remove_ec))
            deleted.push_back(file.filename());
        else if (remove_ec)
            failed += "\r\n" + in_quotes(file.filename()) + ": " + system_reason(remove_ec);
    }
    if (!failed.empty())
        throw Error("Не удалось удалить файлы старой базы в папке " + in_quotes(folder) + ":" + failed);
    return deleted;
}

}  // namespace menu::base
