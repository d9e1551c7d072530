#include "app/print_commands.h"

#include "app/editor.h"
#include "catalogue/calculation.h"
#include "common/error.h"
#include "documents/day_documents.h"

namespace menu::app {

namespace fs = std::filesystem;

documents::DayKind PrintCommands::day_kind() const
{
    return {editor_.day_text(), editor_.chosen_kind(), editor_.num_nacen,
            editor_.requisition().state().grid.rows()};
}

documents::DocumentSettings PrintCommands::document_settings() const
{
    const SettingsState& settings = editor_.settings_state();
    return {settings.organisation, settings.okud_requisition, settings.okud_card, settings.okpo,
            settings.logo_in_menu};
}

void PrintCommands::sSpeedButton4Click()
{
    if (!editor_.editing()) return;  // a command of the editing mode
    Ui& ui = editor_.ui();
    if (editor_.chosen_kind().empty()) {
        ui.inform("Вы не выбрали Вид меню");
        return;
    }
    if (!ui.confirm("Создать меню на " + editor_.day_text() +
                    "?\r\nРанее созданное меню на эту дату будет отменено. Продолжить?"))
        return;
    make_documents();
    ui.inform("Меню сформировано");
}

void PrintCommands::recalculate()
{
    const catalogue::CalcTables tables{editor_.chosen_kind(), editor_.chosen_section(), editor_.num_nacen,
                                       editor_.requisition().state().grid.rows()};
    const auto pump = [this] { editor_.ui().pump(); };
    DishPageState& dish_page = editor_.dishes().state();
    for (const catalogue::SheetFigures& sheet : catalogue::XlRaschetRazdela(editor_.base_book(), tables, pump)) {
        if (!catalogue::is_shown_sheet(editor_.base_book(), tables, sheet.sheet)) continue;
        dish_page.day_cost = sheet.figures.cost;
        dish_page.deviation = sheet.figures.deviation;
        dish_page.deviation_hint = sheet.figures.deviation_hint;
    }
    editor_.requisition().XlZapolnenTreb();
    editor_.requisition().XlZapolnenSumm_v_Treb();
    editor_.dishes().XlZapolnenItogo_v_Blud();
}

fs::path PrintCommands::make_documents()
{
    if (editor_.chosen_kind().empty()) throw Error("Вы не выбрали Вид меню");
    BusyScope busy(editor_);
    recalculate();
    const documents::DayKind day = day_kind();
    const documents::DayDocuments built =
        documents::build_day_documents(editor_.base_book(), day, document_settings());
    return documents::write_day_documents(editor_.data_folder(), day, built);
}

}  // namespace menu::app
