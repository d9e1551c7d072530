#include "ui/document_view.h"

#include <unistd.h>

#include <QBoxLayout>
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace menu::ui {

namespace {

constexpr double kMarginMm = 10.0;
constexpr double kCssPixelsPerMm = 96.0 / 25.4;

// The width a page of this orientation gives the document, in CSS pixels.
double printable_width(QPageLayout::Orientation orientation)
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const double paper = orientation == QPageLayout::Portrait ? a4.width() : a4.height();
    return (paper - 2 * kMarginMm) * kCssPixelsPerMm;
}

// The height a page of this orientation gives the document, in CSS pixels.
double printable_height(QPageLayout::Orientation orientation)
{
    return printable_width(orientation == QPageLayout::Portrait ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
}

// The narrowest width the document can be laid out in: the page is squeezed to nothing for a
// moment, so tables of width 100% shrink to what their cells need.
const QString kMeasure = QStringLiteral(R"((function () {
  var root = document.documentElement, body = document.body;
  if (!body) return 0;
  var width = root.style.width;
  root.style.width = '0px';
  var style = getComputedStyle(body);
  var needed = body.scrollWidth + parseFloat(style.marginLeft) + parseFloat(style.marginRight);
  root.style.width = width;
  return needed;
})())");

// A page that goes nowhere but local files: a document is read and printed, not browsed.
class DocumentPage final : public QWebEnginePage
{
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return url.isLocalFile(); }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

}  // namespace

namespace {

// True when a file can be made in the folder and written, as the engine makes its shared memory.
bool can_write_in(const std::filesystem::path& folder)
{
    if (folder.empty() || ::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    std::string name = (folder / ".menu-editor-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    const bool written = ::write(fd, "x", 1) == 1;
    ::close(fd);
    ::unlink(name.c_str());
    return written;
}

void add_chromium_flag(const QByteArray& flag)
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.split(' ').contains(flag)) return;
    if (!flags.isEmpty()) flags += ' ';
    flags += flag;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

}  // namespace

bool start_document_view_without_sandbox_as_root(std::ostream& said)
{
    if (::geteuid() != 0) return false;
    add_chromium_flag("--no-sandbox");
    said << "menu-editor: программа запущена от имени root, поэтому окно печати документов работает без "
            "песочницы Chromium (--no-sandbox). Запускайте программу от имени обычного пользователя.\n";
    return true;
}

std::string prepare_document_engine(const std::filesystem::path& shared_memory,
                                    const std::filesystem::path& temporary)
{
    if (can_write_in(shared_memory)) return {};
    std::filesystem::path instead = temporary;
    if (instead.empty()) {
        const char* named = std::getenv("TMPDIR");
        instead = named && *named ? std::filesystem::path(named) : std::filesystem::path("/tmp");
    }
    if (!can_write_in(instead))
        return "ему нужна папка для записи, а писать нельзя ни в " + shared_memory.string() + ", ни в " +
               instead.string();
    // The engine's own way for such sessions: its shared memory in the temporary folder.
    add_chromium_flag("--disable-dev-shm-usage");
    return {};
}

QPageLayout a4_layout(QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

QString print_style_script()
{
    QFile script(QStringLiteral(":/print_style.js"));
    if (!script.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(script.readAll());
}

PrintFit print_fit(double width)
{
    // A pixel of rounding is not worth turning the paper.
    if (width <= printable_width(QPageLayout::Portrait) + 1) return {QPageLayout::Portrait, 1.0};
    const double landscape = printable_width(QPageLayout::Landscape);
    return {QPageLayout::Landscape, width <= landscape + 1 ? 1.0 : landscape / width};
}

DocumentView::DocumentView(QWidget* parent)
    : QWidget(parent, Qt::Window), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // The window does not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Печать"));
    view_ = new QWebEngineView(this);
    auto* page = new DocumentPage(view_);  // owned by the view
    view_->setPage(page);
    QWebEngineSettings* settings = page->settings();
    settings->setDefaultTextEncoding(QStringLiteral("windows-1251"));
    // The documents are tables with a style sheet; nothing in them is to run.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);

    auto* print = new QPushButton(QStringLiteral("Печать…"), this);
    print->setToolTip(QStringLiteral("Предварительный просмотр и печать"));
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    folder_ = new QPushButton(QStringLiteral("Открыть папку"), this);
    folder_->setToolTip(QStringLiteral("Папка, в которой лежит документ"));
    folder_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(folder_);
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);

    connect(print, &QPushButton::clicked, this, &DocumentView::open_preview);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(folder_, &QPushButton::clicked, this, [this] {
        if (open_folder_ && !shown_.isEmpty()) open_folder_(QFileInfo(shown_).absolutePath());
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exit_code) {
                if (status != QWebEnginePage::NormalTerminationStatus) lost_renderer(exit_code);
            });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (!ok) {
            emit loaded(false);
            return;
        }
        // The print style goes into the page (not the file) before the page is measured.
        view_->page()->runJavaScript(print_style_script() + QLatin1Char('\n') + kMeasure,
                                     QWebEngineScript::ApplicationWorld,
                                     [this](const QVariant& width) { measured(width.toDouble()); });
    });

    printer_->setPageLayout(a4_layout(QPageLayout::Portrait));
    // The page comes to the printer as a picture: 300 dots an inch keep the small print of the
    // forms sharp without a picture of a hundred megabytes per page.
    printer_->setResolution(300);
    resize(960, 720);
}

DocumentView::~DocumentView() = default;

void DocumentView::show_document(const QString& path)
{
    if (preview_) preview_->reject();
    shown_ = path;
    renderer_gone_ = false;
    setWindowTitle(QStringLiteral("Печать — ") + QFileInfo(path).completeBaseName());
    show();
    raise();
    activateWindow();
    view_->load(QUrl::fromLocalFile(path));
}

void DocumentView::set_folder_opener(std::function<void(const QString& folder)> open)
{
    open_folder_ = std::move(open);
    folder_->setVisible(static_cast<bool>(open_folder_));
}

void DocumentView::measured(double width)
{
    fit_ = print_fit(width);
    printer_->setPageLayout(a4_layout(fit_.orientation));
    // The page laid out for the paper: its size, the header rows of its tables repeated, its
    // signatures kept with the rows above, a document a few lines longer than a sheet kept on
    // one, every rule drawn.
    const bool portrait = fit_.orientation == QPageLayout::Portrait;
    const QString apply = QStringLiteral("menuPrintStyle.apply('%1', %2, %3, %4);")
                              .arg(portrait ? QStringLiteral("A4") : QStringLiteral("A4 landscape"))
                              .arg(printable_width(fit_.orientation), 0, 'f', 1)
                              .arg(printable_height(fit_.orientation), 0, 'f', 1)
                              .arg(fit_.zoom, 0, 'f', 4);
    view_->page()->runJavaScript(apply, QWebEngineScript::ApplicationWorld, [this](const QVariant& zoom) {
        if (zoom.isValid()) fit_.zoom = zoom.toDouble();
        emit loaded(true);
        // Not from inside the page's answer: the print the preview asks for needs the page's own
        // loop to run, which it does not while one of its answers is being handled.
        QTimer::singleShot(0, this, &DocumentView::open_preview);
    });
}

void DocumentView::lost_renderer(int exit_code)
{
    renderer_gone_ = true;
    if (print_wait_) print_wait_->quit();
    if (preview_) preview_->reject();
    emit renderer_lost(
        QStringLiteral("Показ документа «%1» прервался: процесс, который показывал его, "
                       "завершился (код %2).\nДанные программы не пострадали. Откройте документ "
                       "снова: «Печать…» в этом окне или «Печатать» в главном окне.")
            .arg(QFileInfo(shown_).completeBaseName())
            .arg(exit_code));
}

void DocumentView::open_preview()
{
    // A page whose process has gone shows nothing: it is loaded again, and the preview opens
    // when it has.
    if (renderer_gone_ && !shown_.isEmpty()) {
        show_document(shown_);
        return;
    }
    if (preview_ || shown_.isEmpty()) return;
    // Qt deletes the preview when it closes.
    preview_ = new QPrintPreviewDialog(printer_.get(), this);
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    preview_->setWindowTitle(QStringLiteral("Предварительный просмотр — ") +
                             QFileInfo(shown_).completeBaseName());
    // Nothing else happens in the program while the preview is open, so the document it shows
    // cannot change under it.
    preview_->setWindowModality(Qt::ApplicationModal);
    preview_->resize(1000, 740);
    connect(preview_, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { print_on(*printer); });
    connect(preview_, &QDialog::finished, this, [this] {
        preview_ = nullptr;
        emit preview_closed();
    });
    preview_->show();
    emit preview_opened();
}

bool DocumentView::print_on(QPrinter& printer)
{
    // The preview asks again when its page is turned while a print is on its way: that one
    // comes first.
    if (printing_) return false;
    printing_ = true;
    // The page is laid out for the paper as a PDF, exactly as the paper is, then each of its
    // pages is painted on the printer. The answer may come after a time-out, so what it fills
    // outlives this call.
    struct Answer
    {
        QByteArray pdf;
        bool done = false;
        QPointer<QEventLoop> loop;
    };
    const auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    answer->loop = &loop;
    print_wait_ = &loop;
    view_->printToPdf(
        [answer](const QByteArray& pdf) {
            answer->pdf = pdf;
            answer->done = true;
            if (answer->loop) answer->loop->quit();
        },
        printer.pageLayout());
    // A renderer that has gone away never answers; the preview stays usable.
    QTimer::singleShot(std::chrono::minutes(1), &loop, &QEventLoop::quit);
    if (!answer->done && !renderer_gone_) loop.exec();
    answer->loop = nullptr;
    print_wait_ = nullptr;
    printing_ = false;
    return !answer->pdf.isEmpty() && paint_pdf(answer->pdf, printer);
}

bool paint_pdf(const QByteArray& pdf, QPrinter& printer)
{
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The preview shows the sheet smaller than it is printed: a thin rule scaled down smoothly
    // stays a grey line instead of dropping out between the dots.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The PDF pages are whole sheets, margins included; the painter starts inside the margins.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF sheet = paper.translated(-printer.pageRect(QPrinter::DevicePixel).topLeft());
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0 && !printer.newPage()) return false;
        const QImage image = document.render(page, sheet.size().toSize());
        if (image.isNull()) return false;
        painter.drawImage(sheet, image);
    }
    return painter.end();
}

DocumentDialogs::DocumentDialogs(Dialogs& rest, std::string engine_problem)
    : rest_(rest), engine_problem_(std::move(engine_problem))
{
}

DocumentDialogs::~DocumentDialogs() = default;

void DocumentDialogs::preview(QWidget* parent, const QString& document)
{
    // Started all the same, the engine would end the program and the unsaved work with it.
    if (!engine_problem_.empty()) {
        const QString told = QStringLiteral("Окно просмотра документов здесь не запускается: ") +
                             QString::fromStdString(engine_problem_) + QStringLiteral(".\r\n");
        if (rest_.open(document))
            rest_.tell(parent,
                       told + QStringLiteral("Документ открыт в программе рабочего стола:\r\n") + document);
        else
            rest_.tell(parent,
                       told + QStringLiteral("Откройте документ сами, например в браузере:\r\n") + document);
        return;
    }
    if (!view_) {
        view_ = std::make_unique<DocumentView>();
        view_->set_folder_opener([this](const QString& folder) { show_folder(rest_, view_.get(), folder); });
        QObject::connect(view_.get(), &DocumentView::renderer_lost, view_.get(),
                         [this](const QString& message) { rest_.tell(view_.get(), message); });
    }
    view_->show_document(document);
}

}  // namespace menu::ui
