/*
 * Turns one day and kind into a set of documents held in memory, then puts that set on disk as a
 * separate step. build_day_documents reads the base and keeps the HTML documents as finished
 * bytes, but the spreadsheet as a Workbook. write_day_documents packs that Workbook and passes
 * every file through one DocumentFolder, whose finish() replaces the targets. The DayDocuments
 * value is all that links the two steps, so both must be given the same day.
 */
#include "documents/day_documents.h"

#include "base/base_tables.h"
#include "common/error.h"
#include "common/path_text.h"
#include "documents/daily_menu_file.h"
#include "documents/day_menu_form.h"
#include "documents/document_file.h"
#include "documents/menu_fragment.h"
#include "documents/requisition_form.h"
#include "documents/section_form.h"

namespace menu::documents {

namespace fs = std::filesystem;

namespace {

// The kind becomes a folder and each section a file name, so a separator in either would change
// the path: a section «А/Б» would land as "Б.html" inside a folder «А». Throwing here, before any
// document is built, leaves the disk untouched.
void check_names(const DayKind& day, const std::vector<KindSection>& sections)
{
    if (const std::string problem = file_name_problem(day.kind); !problem.empty())
        throw Error("Меню вида «" + day.kind + "» нельзя сохранить в папку: " + problem +
                    ". Переименуйте вид меню в настройках.");
    for (const KindSection& section : sections) {
        // A clash with a reserved name is reported in preference to a bad character; the second
        // test runs only when the first finds nothing.
        std::string problem = base::reserved_section_refusal(section.name);
        if (problem.empty()) problem = file_name_problem(section.name);
        if (!problem.empty())
            throw Error("Документ раздела «" + section.name + "» не создан: " + problem +
                        ". Переименуйте раздел в настройках. Документы дня не изменены.");
    }
}

}  // namespace

DayDocuments build_day_documents(const Workbook& book, const DayKind& day, const DocumentSettings& settings)
{
    const std::vector<KindSection> sections = kind_sections(book, day.kind);
    check_names(day, sections);

    DayDocuments documents;
    documents.requisition = {std::string(base::kRequisitionDocumentName) + ".html",
                             document_bytes(kDayDocumentHead, requisition_body(book, day, settings))};
    for (const KindSection& section : sections)
        documents.sections.push_back(
            {section.name + ".html",
             document_bytes(kDayDocumentHead, section_body(book, day, settings, section))});
    // The fragment is finished HTML with its texts already escaped, so day_menu_body must insert
    // it unchanged.
    const std::string fragment = menu_fragment(book, day.kind, FragmentUse::day_menu);
    documents.menu = {std::string(base::kMenuDocumentName) + ".html",
                      document_bytes(kDayDocumentHead, day_menu_body(book, day, settings, fragment))};
    documents.daily_menu_name = daily_menu_file_name(day);
    // No SiteFile is passed, so this workbook keeps its figures as texts.
    documents.daily_menu = daily_menu_book(book, day, settings);
    return documents;
}

fs::path write_day_documents(const fs::path& data_folder, const DayKind& day, const DayDocuments& documents)
{
    const fs::path folder = kind_folder(data_folder, day.date, day.kind);
    create_document_folder(data_folder, folder);
    // Every document is complete beside its name before the first one is replaced, as the cards
    // are: a document that cannot be written leaves the day's documents as they were.
    DocumentFolder written(folder);
    try {
        written.write(path_from_text(documents.requisition.file_name), documents.requisition.bytes);
        for (const DayDocument& section : documents.sections)
            written.write(path_from_text(section.file_name), section.bytes);
        // The full path only names the target in an error; the write itself takes the bare file
        // name, relative to the folder given to DocumentFolder.
        const fs::path xlsx_file = folder / path_from_text(documents.daily_menu_name);
        written.write(path_from_text(documents.daily_menu_name),
                      daily_menu_xlsx(*documents.daily_menu, xlsx_file));
        written.write(path_from_text(documents.menu.file_name), documents.menu.bytes);
    } catch (const Error& error) {
        throw Error(std::string(error.what()) + "\r\nНи один документ не заменён: документы дня в папке «" +
                    folder.string() + "» остались прежними.");
    }
    // A failure in finish() is caught apart from the writes above because some targets may already
    // be replaced by then, so the message cannot promise that the old documents remain.
    try {
        written.finish();
    } catch (const Error& error) {
        throw Error(std::string(error.what()) + "\r\nДокументы дня в папке «" + folder.string() +
                    "» заменены не все: повторите «Создать печатную форму».");
    }
    // Cleaning comes last, so it is reached only after finish() has succeeded.
    remove_leftovers(
        folder, [](std::string_view name) { return name.ends_with(".html") || name.ends_with(".xlsx"); });
    return folder;
}

}  // namespace menu::documents
