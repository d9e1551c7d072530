// «Создать печатную форму»: the documents of the edited day for the chosen kind (the requisition,
// one document per section, the menu of the day and the daily-menu spreadsheet), made from the
// kind's figures recomputed first.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "app/calendar.h"
#include "app/document/menu_document.h"
#include "app/page_state.h"
#include "documents/day_source.h"

namespace menu::app {

class Workplace;

// What the documents print of the canteen: the organisation kept in the data folder, the codes
// and the logo switch the base holds.
documents::DocumentSettings document_settings(const MenuDocument& document,
                                              const std::filesystem::path& data_folder);
// The day and kind of the documents, with the kind's tables in the base.
documents::DayKind day_kind(const MenuDocument& document, Date day, std::string_view kind);

// The kind's figures made from the stored choices, then every document of the day and kind written
// into its folder (all built before the first is written, so a figure that cannot be printed
// leaves the previous documents as they were). Returns the kind folder. Throws menu::Error, also
// for a kind the base does not have.
std::filesystem::path make_day_documents(MenuDocument& document, const std::filesystem::path& data_folder,
                                         Date day, std::string_view kind,
                                         const std::function<void()>& pump = {});

class PrintCommands
{
  public:
    explicit PrintCommands(Workplace& work) : work_(work) {}
    PrintCommands(const PrintCommands&) = delete;
    PrintCommands& operator=(const PrintCommands&) = delete;

    // «Создать печатную форму»: asks, then make_documents, then "Меню сформировано". Offered only
    // while a day is edited.
    void make_forms();

    // Recomputes the chosen kind as the command does (the sections, the requisition grid and its
    // figures, the totals of the dish page) and writes every document of the day and kind. All
    // documents are built before the first is written, so a figure that cannot be printed leaves
    // the previous documents as they were. Returns the kind folder. Throws menu::Error.
    std::filesystem::path make_documents();

    // An entry of "Печать": opens the print preview of that document of the edited day and the
    // chosen kind, or says "Вы не сформировали меню" when it was not made yet.
    void preview_document(const PrintEntry& entry);
    // "Отктыть папку с ..." → "Меню": the kind folder of the day; → "Калькуляция": the folder of
    // the chosen section, where the calculation cards go. A folder not made yet is named in a
    // message instead.
    void open_menu_folder();
    void open_cards_folder();

    // The day and kind of the documents and the settings they print, as the pages hold them.
    documents::DayKind day_kind() const;
    documents::DocumentSettings document_settings() const;

    // Recomputes the chosen kind as the command does before it prints: the sections, the
    // requisition grid and its figures, the totals of the dish page. Nothing is saved.
    void recalculate();
    std::filesystem::path kind_folder() const;
    // Opens the folder, or tells `missing` when it is not there (yet).
    void open_folder(const std::filesystem::path& folder, const std::string& missing);

  private:
    Workplace& work_;
};

}  // namespace menu::app
