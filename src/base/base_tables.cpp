#include "base/base_tables.h"

#include <algorithm>
#include <charconv>

namespace menu::base {

int product_rows(const TSheet& settings)
{
    const std::string_view text = settings.CellText(kProductCountCol, kProductCountRow);
    int rows = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), rows);
    return ec == std::errc{} && end == text.data() + text.size() && rows > 0 ? rows : 1;
}

std::vector<std::string> section_names(const TSheet& settings, int k)
{
    std::vector<std::string> names;
    for (int s = 0; s < kMaxSections; ++s) {
        const std::string_view name = settings.CellText(kFirstSectionCol + s, kFirstKindRow + k);
        if (!name.empty()) names.emplace_back(name);
    }
    return names;
}

void write_product_rows(TSheet& settings, int rows)
{
    settings.SetCellText(kProductCountCol, kProductCountRow, std::to_string(std::max(rows, 1)));
}

std::vector<std::string> kind_names(const TSheet& settings)
{
    std::vector<std::string> names;
    for (int k = 0; k < kMaxKinds; ++k) {
        const std::string_view name = settings.CellText(kKindNameCol, kFirstKindRow + k);
        if (!name.empty()) names.emplace_back(name);
    }
    return names;
}

std::unique_ptr<TWorkbook> new_base_book()
{
    auto book = std::make_unique<TWorkbook>();
    TSheet& settings = XlSheetCreate(*book, kSettingsTitle, kSettingsRows, kSettingsCols);
    write_product_rows(settings, 1);
    XlSheetCreate(*book, kRequisitionTitle, kRequisitionRows, kRequisitionFixedCols);
    return book;
}

std::string reserved_section_refusal(std::string_view section)
{
    if (section != kMenuDocumentName && section != kRequisitionDocumentName) return {};
    return "Раздел не может называться «" + std::string(section) + "»: так называется документ «" +
           std::string(section) + ".html» в папке меню дня, и один из них затёр бы другой";
}

std::string menu_sheet_title(std::string_view kind, std::string_view section)
{
    std::string title;
    title.reserve(kind.size() + section.size() + 2);
    title += '(';
    title += kind;
    title += ')';
    title += section;
    return title;
}

std::vector<KindSection> kind_sections(const TSheet& settings)
{
    std::vector<KindSection> pairs;
    for (int k = 0; k < kMaxKinds; ++k) {
        const std::string_view kind = settings.CellText(kKindNameCol, kFirstKindRow + k);
        if (kind.empty()) continue;
        for (int s = 0; s < kMaxSections; ++s) {
            const std::string_view section = settings.CellText(kFirstSectionCol + s, kFirstKindRow + k);
            if (!section.empty()) pairs.push_back({std::string(kind), std::string(section)});
        }
    }
    return pairs;
}

std::optional<KindSection> same_title(const std::vector<KindSection>& pairs, const KindSection& pair)
{
    const std::string title = menu_sheet_title(pair.kind, pair.section);
    for (const KindSection& other : pairs)
        if (other != pair && menu_sheet_title(other.kind, other.section) == title) return other;
    return std::nullopt;
}

std::string same_title_message(const KindSection& pair, const KindSection& other)
{
    return "Вид меню \"" + pair.kind + "\" с Разделом \"" + pair.section + "\" и Вид меню \"" + other.kind +
           "\" с Разделом \"" + other.section + "\" получили бы одну таблицу \"" +
           menu_sheet_title(pair.kind, pair.section) + "\"";
}

bool is_deleted_title(std::string_view title)
{
    return title.starts_with("del(");
}

void mark_deleted(TSheet& sheet)
{
    sheet.Title.insert(0, kDeletedPrefix);
}

TSheet& XlSheetCreate(TWorkbook& book, std::string_view name, int Rcol, int CCol)
{
    TSheet& sheet = book.Sheets.Add();
    sheet.Title = name;
    sheet.SetRowCount(Rcol);
    sheet.SetColCount(CCol);
    return sheet;
}

int XlPoiskSheet(const TWorkbook& book, std::string_view razdel, std::string_view podrazdel)
{
    const std::string title = menu_sheet_title(razdel, podrazdel);
    int found = -1;
    for (int i = kFirstMenuSheet; i < book.Sheets.Count(); ++i)
        if (book.Sheets.Sheet(i)->Title == title) found = i;
    return found;
}

int XlPoiskNacen(const TWorkbook& book, std::string_view razdel)
{
    const TSheet* requisition = book.Sheets.Sheet(kRequisitionSheet);
    if (!requisition) return -1;
    int found = -1;
    for (int c = kFirstBlockCol; c < requisition->ColCount(); ++c)
        if (requisition->CellText(c, kBlockTitleRow) == razdel) found = c;
    return found;
}

int XlPoiskNumBlud(const TWorkbook& book, int num_sh, std::string_view name_blud)
{
    const TSheet* sheet = book.Sheets.Sheet(num_sh);
    if (!sheet) return -1;
    for (int d = kFirstSlotCol; d <= kLastSlotCol; d += 2)
        if (sheet->CellText(d, kSlotNameRow) == name_blud) return d;
    return -1;
}

void XlCreateStolbcNakl(TWorkbook& book, std::string_view razdel)
{
    TSheet* requisition = book.Sheets.Sheet(kRequisitionSheet);
    if (!requisition) return;
    const int block = requisition->ColCount();
    requisition->SetColCount(block + kBlockWidth);
    requisition->SetCellText(block, kBlockTitleRow, razdel);
}

void XlDeleteRowBase(TWorkbook& book, int num_sh, int nach_diapazon, int kon_diapazon)
{
    if (TSheet* sheet = book.Sheets.Sheet(num_sh)) sheet->RemoveRowWithin(nach_diapazon, kon_diapazon);
}

void XlDeleteColBase_Treb(TWorkbook& book, int num_stolb)
{
    TSheet* requisition = book.Sheets.Sheet(kRequisitionSheet);
    if (!requisition || num_stolb < 0 || num_stolb + kBlockWidth > requisition->ColCount()) return;
    for (int r = 0; r < requisition->RowCount(); ++r) requisition->ShiftRowLeft(r, num_stolb, kBlockWidth);
    requisition->SetColCount(requisition->ColCount() - kBlockWidth);
}

void XlDeleteColBase_Sheet(TWorkbook& book, int num_sheet, int num_stolb)
{
    TSheet* sheet = book.Sheets.Sheet(num_sheet);
    if (!sheet || num_stolb < 0 || num_stolb >= sheet->ColCount()) return;
    const int last = sheet->ColCount() - 1;
    for (int r = 0; r < sheet->RowCount(); ++r) {
        if (r == kDishListRow) {
            sheet->ClearCell(last - 1, r);
            sheet->ClearCell(last, r);
        } else {
            sheet->ShiftRowLeft(r, num_stolb, 2);
        }
    }
}

}  // namespace menu::base
