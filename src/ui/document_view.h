// The window in which a document of the day is read and printed: the page as its style sheet
// lays it out (the documents carry no character set and are read as Windows-1251), and, each
// time a document has loaded, its print preview. The person prints from the preview.
//
// Qt WebEngine lives in a library of its own (menu_webengine), so the rest of the window and
// its tests do without it.
#pragma once

#include <QEventLoop>
#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include "ui/dialogs.h"

class QPrinter;
class QPushButton;
class QPrintPreviewDialog;
class QWebEngineView;

namespace menu::ui {

// Chromium refuses to start its sandbox in a program run as root, and then ends the whole
// program, unsaved work and all. Run as root, the view's engine starts with its sandbox off, and
// `said` is told so; true when it is. Call it before the QApplication is made.
bool start_document_view_without_sandbox_as_root(std::ostream& said);

// Chromium keeps its shared memory in /dev/shm and ends the whole program, unsaved work and all,
// when it cannot write there (a locked-down session, a container). Before the engine starts:
// where `shared_memory` cannot be written, the engine is told to keep it in the temporary folder
// (`temporary`, as TMPDIR names it) instead; where neither can be written, the engine cannot
// start, and why is returned for the person («… писать нельзя ни в /dev/shm, ни в /tmp»). Empty when
// it can start. Call it before the QApplication is made.
std::string prepare_document_engine(const std::filesystem::path& shared_memory = "/dev/shm",
                                    const std::filesystem::path& temporary = {});

// A4 with margins of 10 mm: the paper of the canteen's forms.
QPageLayout a4_layout(QPageLayout::Orientation orientation);

// The layout a document of `width` CSS pixels (its narrowest laid-out width) is printed on:
// portrait while it fits the width of a portrait page, landscape when it is wider. `zoom` is
// below 1 only when even a landscape page is too narrow, so the whole width comes out on paper.
struct PrintFit
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double zoom = 1.0;
};
PrintFit print_fit(double width);

// The print style of the canteen's documents (print_style.js): the script that defines
// menuPrintStyle, applied to a document in the view and never written into its file.
QString print_style_script();

// Paints the pages of a PDF made for the printer's paper on the printer, one sheet each; false
// when the PDF cannot be read or the printer cannot be painted on.
bool paint_pdf(const QByteArray& pdf, QPrinter& printer);

class DocumentView final : public QWidget
{
    Q_OBJECT

  public:
    explicit DocumentView(QWidget* parent = nullptr);
    ~DocumentView() override;

    // Shows the window and loads the document; the print preview opens once it has loaded.
    void show_document(const QString& path);
    // Opens the print preview of the document shown (again).
    void open_preview();
    // «Открыть папку»: shows the folder of the document shown (a statement's two files, a day's
    // documents) through `open`; without one the button is hidden.
    void set_folder_opener(std::function<void(const QString& folder)> open);
    QPushButton* folder_button() const { return folder_; }

    QWebEngineView* view() const { return view_; }
    QPrinter& printer() { return *printer_; }
    // The open preview, or nullptr.
    QPrintPreviewDialog* preview() const { return preview_; }
    // How the document shown is fitted to the paper.
    PrintFit fit() const { return fit_; }
    // Prints the document shown on `printer` and returns when it is done; false when the
    // printing failed.
    bool print_on(QPrinter& printer);

  signals:
    // The document has loaded (or failed to) and been measured; the preview is opening.
    void loaded(bool ok);
    void preview_opened();
    void preview_closed();
    // The process that showed the document ended before its time (it crashed or was killed):
    // `message` tells the person what happened and what to do. The program goes on.
    void renderer_lost(const QString& message);

  private:
    void measured(double width);
    void lost_renderer(int exit_code);

    // Qt owns the widgets through their parent, this window.
    QWebEngineView* view_ = nullptr;
    QPrintPreviewDialog* preview_ = nullptr;
    QPushButton* folder_ = nullptr;
    std::function<void(const QString&)> open_folder_;
    std::unique_ptr<QPrinter> printer_;
    PrintFit fit_;
    QString shown_;
    bool printing_ = false;
    // The wait of a print for the page's answer, while it waits.
    QPointer<QEventLoop> print_wait_;
    // The page's process ended: the document is loaded again before it is printed.
    bool renderer_gone_ = false;
};

// The window's dialogs with the document view for the previews; questions, messages, choices
// and folders go to `rest`. The view is made when the first document is shown.
class DocumentDialogs final : public Dialogs
{
  public:
    // `engine_problem`: why the view's engine cannot start (prepare_document_engine), empty when
    // it can; then a document opens in the desktop's program for it instead.
    explicit DocumentDialogs(Dialogs& rest, std::string engine_problem = {});
    ~DocumentDialogs() override;
    DocumentDialogs(const DocumentDialogs&) = delete;
    DocumentDialogs& operator=(const DocumentDialogs&) = delete;

    bool ask(QWidget* parent, const QString& text) override { return rest_.ask(parent, text); }
    void tell(QWidget* parent, const QString& text) override { rest_.tell(parent, text); }
    app::SaveAnswer ask_to_save(QWidget* parent, const QString& text) override
    {
        return rest_.ask_to_save(parent, text);
    }
    std::optional<QString> choose_file(QWidget* parent, const QString& filter) override
    {
        return rest_.choose_file(parent, filter);
    }
    std::optional<QColor> choose_colour(QWidget* parent, const QColor& initial) override
    {
        return rest_.choose_colour(parent, initial);
    }
    std::optional<QString> choose_folder(QWidget* parent, const QString& caption,
                                         const QString& initial) override
    {
        return rest_.choose_folder(parent, caption, initial);
    }
    bool open(const QString& path) override { return rest_.open(path); }
    void preview(QWidget* parent, const QString& document) override;

    // The view, once a document was shown; nullptr before.
    DocumentView* view() const { return view_.get(); }

  private:
    Dialogs& rest_;
    std::string engine_problem_;
    std::unique_ptr<DocumentView> view_;
};

}  // namespace menu::ui
