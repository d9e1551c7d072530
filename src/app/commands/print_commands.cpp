/*
 * Makes the printed documents of one day and one kind of menu, and opens those already made. The
 * free functions take the document, folder, day and kind as arguments, while the PrintCommands
 * methods take them from the workplace and add the questions and messages. Making runs one way:
 * the kind's figures are recomputed in the book, the document is told of them, the documents are
 * built, and then they are written. The preview and folder commands make nothing: they look on the
 * disk and give a message when the file or folder is not there.
 */
#include "app/commands/print_commands.h"

#include "app/organisation.h"
#include "app/workplace.h"
#include "base/base_tables.h"
#include "catalogue/calculation.h"
#include "common/error.h"
#include "common/path_text.h"
#include "documents/day_documents.h"
#include "documents/document_file.h"

namespace menu::app {

namespace fs = std::filesystem;

documents::DocumentSettings document_settings(const MenuDocument& document, const fs::path& data_folder)
{
    const Sheet& settings = document.settings_sheet();
    // The codes and the logo switch share one row of the settings sheet and differ by column. The
    // returned list is filled by position, so its order must follow DocumentSettings. Only the
    // exact text "1" turns the logo on; an empty cell leaves it off.
    const auto field = [&](int col) { return std::string(settings.cell_text(col, base::kFieldsRow)); };
    return {read_organisation(data_folder), field(base::kOkudRequisitionCol), field(base::kOkudCardCol),
            field(base::kOkpoCol), field(base::kLogoInMenuCol) == "1"};
}

documents::DayKind day_kind(const MenuDocument& document, Date day, std::string_view kind)
{
    return {date_text(day), std::string(kind), base::find_kind_block(document.book(), kind),
            document.product_rows()};
}

fs::path make_day_documents(MenuDocument& document, const fs::path& data_folder, Date day,
                            std::string_view kind, const std::function<void()>& pump)
{
    const documents::DayKind made = day_kind(document, day, kind);
    // A negative column means the base has no block for the kind. Both cases stop here, before the
    // figures are recomputed or a file is written.
    if (kind.empty() || made.kind_block_col < 0) throw Error("В базе нет вида меню " + std::string(kind));
    // Must come before the build below, which reads the same book and would otherwise print the
    // figures of an earlier state.
    const catalogue::KindFigures figures = catalogue::kind_figures(document.book(), kind, pump);
    document.tell(BaseEvent::figures_of(std::string(kind), figures));
    const documents::DayDocuments built =
        documents::build_day_documents(document.book(), made, document_settings(document, data_folder));
    return documents::write_day_documents(data_folder, made, built);
}

documents::DayKind PrintCommands::day_kind() const
{
    // The app:: prefix is needed: inside the class the plain name finds this member, which takes
    // no arguments, and hides the free function.
    return app::day_kind(work_.document(), work_.day(), work_.chosen_kind());
}

documents::DocumentSettings PrintCommands::document_settings() const
{
    return app::document_settings(work_.document(), work_.data_folder());
}

void PrintCommands::make_forms()
{
    if (!work_.editing()) return;  // a command of the editing mode
    Ui& ui = work_.link().ui();
    if (work_.chosen_kind().empty()) {
        ui.inform("Вы не выбрали Вид меню");
        return;
    }
    if (!ui.confirm("Создать меню на " + date_text(work_.day()) +
                    "?\r\nРанее созданное меню на эту дату будет отменено. Продолжить?"))
        return;
    // An Error leaves the command from here, so the closing message appears only after the
    // documents were written.
    make_documents();
    ui.inform("Меню сформировано");
}

fs::path PrintCommands::kind_folder() const
{
    return documents::kind_folder(work_.data_folder(), date_text(work_.day()), work_.chosen_kind());
}

void PrintCommands::preview_document(const PrintEntry& entry)
{
    const fs::path document = kind_folder() / path_from_text(entry.caption + ".html");
    // With an error code the check does not throw: a path that cannot be examined counts as a
    // document not made.
    std::error_code error;
    if (work_.chosen_kind().empty() || !fs::is_regular_file(document, error)) {
        work_.link().ui().inform("Вы не сформировали меню");
        return;
    }
    work_.link().ui().preview(document);
}

void PrintCommands::open_menu_folder()
{
    open_folder(kind_folder(), "Вы не сформировали меню");
}

void PrintCommands::open_cards_folder()
{
    // The section's folder holds its calculation cards, which are made from the dish list, not
    // by «Создать печатную форму»: the message says where.
    const std::string& section = work_.chosen_section();
    open_folder(kind_folder() / path_from_text(section),
                work_.chosen_kind().empty()
                    ? "Вы не сформировали меню"
                    : "Калькуляционных карточек раздела «" + section +
                          "» ещё нет: их делают на странице «База блюд», правой кнопкой по списку блюд, "
                          "пункт «Калькуляционная карточка»");
}

void PrintCommands::open_folder(const fs::path& folder, const std::string& missing)
{
    std::error_code error;
    if (work_.chosen_kind().empty() || !fs::is_directory(folder, error)) {
        work_.link().ui().inform(missing);
        return;
    }
    work_.link().ui().open_folder(folder);
}

void PrintCommands::recalculate()
{
    // The pump lets window events run during the recomputation, so the kind is held in a local and
    // the figures are told under the kind they were made for.
    const std::string kind = work_.chosen_kind();
    const catalogue::KindFigures figures =
        catalogue::kind_figures(work_.document().book(), kind, [this] { work_.link().ui().pump(); });
    work_.document().tell(BaseEvent::figures_of(kind, figures));
}

fs::path PrintCommands::make_documents()
{
    if (work_.chosen_kind().empty()) throw Error("Вы не выбрали Вид меню");
    // Lasts until the return and also ends when making throws. The missing kind is refused before
    // it begins.
    BusyScope busy(work_.link());
    return make_day_documents(work_.document(), work_.data_folder(), work_.day(), work_.chosen_kind(),
                              work_.link().pumper());
}

}  // namespace menu::app
