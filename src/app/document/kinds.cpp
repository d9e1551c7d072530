/*
 * Adds, renames, copies, reorders and deletes kinds of menu and their sections. A kind is one row
 * of the settings, with its name in one column and its sections packed in the columns after
 * kFirstSectionCol; a second row, at the same offset k, stands among the signatures. Menu tables
 * are tied to this only by their title, built from the kind's and the section's names, so a name
 * and the titles made from it must change together. Every operation runs inside one Edit, then
 * marks the base unsaved and tells the observers that the kinds changed.
 */
#include "app/document/kinds.h"

#include <string>
#include <vector>

#include "base/base_tables.h"

namespace menu::app {

namespace {

using namespace menu::base;

// Every menu sheet titled exactly so (deleted ones never are, their title starts with "del").
template <class Fn>
void for_each_menu_sheet_titled(Workbook& book, const std::string& title, Fn&& fn)
{
    // Starts at kFirstMenuSheet, so the settings, requisition and other sheets before it are never
    // matched. `fn` may change the title, as each index is visited once, but must not add or
    // remove sheets.
    for (int i = kFirstMenuSheet; i < book.sheets.count(); ++i) {
        Sheet& sheet = *book.sheets.sheet(i);
        if (sheet.title == title) fn(sheet);
    }
}

void retitle_menu_sheets(Workbook& book, const std::string& title, const std::string& renamed)
{
    // `title` is compared again after earlier sheets were renamed, so it must not refer to the
    // title of a sheet in the book.
    for_each_menu_sheet_titled(book, title, [&](Sheet& sheet) { sheet.title = renamed; });
}

std::string kind_name(const MenuDocument& document, int k)
{
    // An owned copy, so the name stays usable after its cell is overwritten or its row removed;
    // rename_kind and delete_kind depend on that.
    return std::string(document.settings_sheet().cell_text(kKindNameCol, kFirstKindRow + k));
}

}  // namespace

void add_kind(MenuDocument& document, std::string_view name)
{
    const MenuDocument::Edit edit(document, "добавление вида меню «" + std::string(name) + "»");
    Sheet& settings = document.settings_sheet();
    // Counted before the name is written: with three kinds present k is 3, the row just after
    // them.
    const int k = static_cast<int>(kind_names(settings).size());  // kinds are packed: the first empty row
    add_kind_block(document.book(), name);
    settings.set_cell_text(kKindNameCol, kFirstKindRow + k, name);
    // The signature row takes the same offset k as the settings row, and the two must stay in
    // step.
    settings.set_cell_text(kKindNameCol, kFirstSignatureRow + k, name);
    document.mark_unsaved();
    document.tell(BaseEvent::of(BaseEvent::Kind::kinds));
}

void add_section(MenuDocument& document, int k, std::string_view name)
{
    const MenuDocument::Edit edit(document, "добавление раздела «" + std::string(name) + "»");
    Sheet& settings = document.settings_sheet();
    // Already a column, not a section number: with two sections it is kFirstSectionCol + 2.
    const int j =
        kFirstSectionCol + static_cast<int>(section_names(settings, k).size());  // the sections are packed
    // The new table goes at the end of the book, which undo relies on: History takes added sheets
    // off the end until the earlier count is reached.
    append_sheet(document.book(), menu_sheet_title(kind_name(document, k), name), kMenuRows, kMenuCols);
    settings.set_cell_text(j, kFirstKindRow + k, name);
    document.mark_unsaved();
    document.tell(BaseEvent::of(BaseEvent::Kind::kinds));
}

void rename_kind(MenuDocument& document, int k, std::string_view name)
{
    const MenuDocument::Edit edit(document, "переименование вида меню в «" + std::string(name) + "»");
    Sheet& settings = document.settings_sheet();
    // Read before the cell is overwritten, since the block and the tables can be found only by the
    // old name.
    const std::string old = kind_name(document, k);
    settings.set_cell_text(kKindNameCol, kFirstKindRow + k, name);
    settings.set_cell_text(kKindNameCol, kFirstSignatureRow + k, name);
    const int block = find_kind_block(document.book(), old);
    // The block carries the kind's name too; left with the old one, it would not be found under
    // the new name by delete_kind or a later rename.
    if (block >= 0) document.requisition_sheet().set_cell_text(block, kBlockTitleRow, name);
    // The tables of the kind are those of its sections: matching whole titles keeps a kind whose
    // name holds a parenthesis, "Обед (5-11)", together with its tables.
    for (const std::string& section : section_names(settings, k))
        retitle_menu_sheets(document.book(), menu_sheet_title(old, section), menu_sheet_title(name, section));
    document.mark_unsaved();
    document.tell(BaseEvent::of(BaseEvent::Kind::kinds));
}

void rename_section(MenuDocument& document, int k, int j, std::string_view name)
{
    const MenuDocument::Edit edit(document, "переименование раздела в «" + std::string(name) + "»");
    Sheet& settings = document.settings_sheet();
    const std::string kind = kind_name(document, k);
    // Copied before the write below, as the old title is built from it.
    const std::string old(settings.cell_text(kFirstSectionCol + j, kFirstKindRow + k));
    settings.set_cell_text(kFirstSectionCol + j, kFirstKindRow + k, name);
    retitle_menu_sheets(document.book(), menu_sheet_title(kind, old), menu_sheet_title(kind, name));
    document.mark_unsaved();
    document.tell(BaseEvent::of(BaseEvent::Kind::kinds));
}

void copy_section(MenuDocument& document, const std::string& from, const std::string& section,
                  const std::string& to, int to_row)
{
    const MenuDocument::Edit edit(document, "копирование раздела «" + section + "»");
    Sheet& settings = document.settings_sheet();
    // The first free column; with the row packed that is the one after the last section.
    const int last = kFirstSectionCol + kMaxSections - 1;
    // `to_row` is a row of the settings sheet itself, not an offset like k. With two sections in
    // it the loop stops at kFirstSectionCol + 2, and it never goes past `last`.
    int column = kFirstSectionCol;
    while (column < last && !settings.cell_text(column, to_row).empty()) ++column;
    settings.set_cell_text(column, to_row, section);
    Workbook& book = document.book();
    const int source = find_menu_sheet(book, from, section);
    const std::string title = menu_sheet_title(to, section);
    Sheet& copy = append_sheet(book, title, kMenuRows, kMenuCols);
    // When the source section has no table, the copy stays the empty one just appended.
    if (source >= 0) copy.assign(*book.sheets.sheet(source));
    // Set again after assign, so the copy bears the title of its new kind whatever assign brought
    // over from the source.
    copy.title = title;
    document.mark_unsaved();
    document.tell(BaseEvent::of(BaseEvent::Kind::kinds));
}

void swap_sections(MenuDocument& document, int k, int j, int to)
{
    const MenuDocument::Edit edit(document, "порядок разделов «" + kind_name(document, k) + "»");
    Sheet& settings = document.settings_sheet();
    const int row = kFirstKindRow + k;
    // Holds the first name while its cell is overwritten. Sections A, B, C with j 0 and `to` 2
    // become C, B, A; the tables need no change, as their titles do not depend on the order.
    const std::string moved(settings.cell_text(kFirstSectionCol + j, row));
    settings.set_cell_text(kFirstSectionCol + j, row, settings.cell_text(kFirstSectionCol + to, row));
    settings.set_cell_text(kFirstSectionCol + to, row, moved);
    document.mark_unsaved();
    document.tell(BaseEvent::of(BaseEvent::Kind::kinds));
}

void delete_kind(MenuDocument& document, int k)
{
    const std::string kind = kind_name(document, k);
    const MenuDocument::Edit edit(document, "удаление вида меню «" + kind + "»");
    Workbook& book = document.book();
    // The kind's name and sections are read before the rows go, because the block and the table
    // titles are looked up by them afterwards.
    const std::vector<std::string> sections = section_names(document.settings_sheet(), k);
    const int block = find_kind_block(book, kind);
    if (block >= 0) remove_kind_block(book, block);
    remove_row(book, kSettingsSheet, kFirstKindRow + k, kFirstKindRow + kMaxKinds - 1);
    // Removed at the same offset k as the settings row, so the kinds that follow keep matching
    // rows in both places.
    remove_row(book, kSettingsSheet, kFirstSignatureRow + k, kFirstSignatureRow + kMaxKinds - 1);
    // The tables are marked, not taken out of the book, so the indexes of the other sheets do not
    // shift.
    for (const std::string& section : sections)
        for_each_menu_sheet_titled(book, menu_sheet_title(kind, section), mark_deleted);
    document.mark_unsaved();
    document.tell(BaseEvent::of(BaseEvent::Kind::kinds));
}

void delete_section(MenuDocument& document, int k, int j)
{
    Sheet& settings = document.settings_sheet();
    const int row = kFirstKindRow + k;
    const std::string kind = kind_name(document, k);
    const std::string section(settings.cell_text(kFirstSectionCol + j, row));
    // Opened only after the name is read, as the step is named by it; nothing has been changed
    // before this point.
    const MenuDocument::Edit edit(document, "удаление раздела «" + section + "»");
    const int last = kFirstSectionCol + kMaxSections - 1;
    // Goes left to right so that each cell is read before it is overwritten: A, B, C, D with j 1
    // becomes A, C, D and an empty cell.
    for (int c = kFirstSectionCol + j + 1; c <= last; ++c)
        settings.set_cell_text(c - 1, row, settings.cell_text(c, row));
    // In a full row nothing lies beyond the last column to move in, so without this the last
    // section would stand there twice.
    settings.set_cell_text(last, row, "");
    for_each_menu_sheet_titled(document.book(), menu_sheet_title(kind, section), mark_deleted);
    document.mark_unsaved();
    document.tell(BaseEvent::of(BaseEvent::Kind::kinds));
}

}  // namespace menu::app
