/*
 * Makes the printed documents of the chosen kind of menu for one day, and opens what was made.
 * Making them runs in a fixed order: the figures are calculated and announced to the document,
 * then the documents are built from the base and written under the data folder. The preview and
 * folder commands make nothing: they look for the files on disk and tell the person when there are
 * none. All state is read from the editor at the moment of the call.
 */
#include "app/print_commands.h"

#include "app/editor.h"
#include "catalogue/calculation.h"
#include "common/error.h"
#include "documents/day_documents.h"
#include "documents/document_file.h"

namespace menu::app {

namespace fs = std::filesystem;

documents::DayKind PrintCommands::day_kind() const
{
    return {editor_.day_text(), editor_.chosen_kind(), editor_.selection().kind_block_col,
            editor_.document().product_rows()};
}

documents::DocumentSettings PrintCommands::document_settings() const
{
    const SettingsState& settings = editor_.settings_state();
    return {settings.organisation, settings.okud_requisition, settings.okud_card, settings.okpo,
            settings.logo_in_menu};
}

void PrintCommands::make_forms()
{
    if (!editor_.editing()) return;  // a command of the editing mode
    Ui& ui = editor_.ui();
    if (editor_.chosen_kind().empty()) {
        ui.inform("Вы не выбрали Вид меню");
        return;
    }
    // Asked before anything is calculated or written, so a No leaves the earlier documents as they
    // were.
    if (!ui.confirm("Создать меню на " + editor_.day_text() +
                    "?\r\nРанее созданное меню на эту дату будет отменено. Продолжить?"))
        return;
    make_documents();
    // Reached only when make_documents() did not throw, and after its busy scope has closed.
    ui.inform("Меню сформировано");
}

fs::path PrintCommands::kind_folder() const
{
    return documents::kind_folder(editor_.data_folder(), editor_.day_text(), editor_.chosen_kind());
}

void PrintCommands::preview_document(const PrintEntry& entry)
{
    const fs::path document = kind_folder() / documents::utf8_path(entry.caption + ".html");
    // With an error code a path that cannot be examined counts as a missing document instead of
    // throwing.
    std::error_code error;
    if (editor_.chosen_kind().empty() || !fs::is_regular_file(document, error)) {
        editor_.ui().inform("Вы не сформировали меню");
        return;
    }
    editor_.ui().preview(document);
}

void PrintCommands::open_menu_folder()
{
    open_folder(kind_folder(), "Вы не сформировали меню");
}

void PrintCommands::open_cards_folder()
{
    // The section's folder holds its calculation cards, which are made from the dish list, not
    // by «Создать печатную форму»: the message says where.
    const std::string& section = editor_.chosen_section();
    // The text is picked by the same test open_folder() makes first, so the hint about cards
    // appears only when a kind is chosen and the folder is absent.
    open_folder(kind_folder() / documents::utf8_path(section),
                editor_.chosen_kind().empty()
                    ? "Вы не сформировали меню"
                    : "Калькуляционных карточек раздела «" + section +
                          "» ещё нет: их делают на странице «База блюд», правой кнопкой по списку блюд, "
                          "пункт «Калькуляционная карточка»");
}

void PrintCommands::open_folder(const fs::path& folder, const std::string& missing)
{
    std::error_code error;
    if (editor_.chosen_kind().empty() || !fs::is_directory(folder, error)) {
        editor_.ui().inform(missing);
        return;
    }
    editor_.ui().open_folder(folder);
}

void PrintCommands::recalculate()
{
    // A copy, so the calculation and the event name the same kind even though window events are
    // let through in between.
    const std::string kind = editor_.chosen_kind();
    const catalogue::KindFigures figures =
        catalogue::kind_figures(editor_.base_book(), kind, [this] { editor_.ui().pump(); });
    editor_.document().tell(BaseEvent::figures_of(kind, figures));
}

fs::path PrintCommands::make_documents()
{
    // Checked again for callers that do not come through make_forms(), and before the window goes
    // busy.
    if (editor_.chosen_kind().empty()) throw Error("Вы не выбрали Вид меню");
    // Must come before recalculate(), which pumps: Ui::pump() belongs to the busy state only.
    BusyScope busy(editor_);
    recalculate();
    const documents::DayKind day = day_kind();
    const documents::DayDocuments built =
        documents::build_day_documents(editor_.base_book(), day, document_settings());
    return documents::write_day_documents(editor_.data_folder(), day, built);
}

}  // namespace menu::app
