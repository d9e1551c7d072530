// The document view with Qt WebEngine: a document of the day made by the window's command opens
// in the view, read as Windows-1251, with its print preview; wide documents are turned or
// shrunk to come out whole on A4. Runs under Xvfb (label `webengine`).
#include "ui/document_view.h"

#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QMenu>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../documents/statement_days.h"
#include "app/session.h"
#include "base/cp1251.h"
#include "common/path_text.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/statement_dialog.h"
#include "window_fixture.h"

using menu::fixtures::DataFolder;
using menu::fixtures::FixedClock;
using menu::fixtures::ScriptedDialogs;
using menu::ui::DocumentDialogs;
using menu::ui::DocumentView;
using menu::ui::MainWindow;
using menu::ui::Program;

namespace fs = std::filesystem;

namespace {

constexpr int kLoadWait = 30000;  // the first page starts the renderer

QString plain_text(QWebEngineView* view)
{
    QString text;
    bool done = false;
    view->page()->toPlainText([&](const QString& result) {
        text = result;
        done = true;
    });
    for (int waited = 0; !done && waited < kLoadWait; waited += 20) QTest::qWait(20);
    return text;
}

// A document as the program writes them: Windows-1251 without a declared character set.
QString write_document(const DataFolder& data, const std::string& name, const std::string& body_utf8)
{
    const fs::path file = data.path() / menu::path_from_text(name);
    std::ofstream(file, std::ios::binary) << menu::base::utf8_to_cp1251(
        "<!DOCTYPE html>\r\n<html>\r\n<body>\r\n" + body_utf8 + "\r\n</body>\r\n</html>\r\n");
    return QString::fromStdU16String(file.u16string());
}

bool load(DocumentView& view, const QString& document)
{
    QSignalSpy loaded(&view, &DocumentView::loaded);
    view.show_document(document);
    if (!loaded.wait(kLoadWait)) return false;
    return loaded.first().first().toBool();
}

QString pdf_info(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    return QString::fromUtf8(info.readAllStandardOutput());
}

QString pdf_text(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// A requisition of `rows` products as the program writes one: the table's header in rows joined
// by a row span, the row of column numbers, the products, the total, and the signatures under it.
std::string long_requisition(int rows)
{
    std::string html =
        "<style>table.tip3 {border: 1px solid black; border-collapse: collapse; width: 100%; text-align: "
        "center;}\r\n"
        "table.tip3 td {border: 1px solid black; border-collapse: collapse;}\r\n"
        "table.tip4 {border: 0px solid black; border-collapse: collapse; width: 100%;}</style>\r\n"
        "<div>ТРЕБОВАНИЕ-НАКЛАДНАЯ</div><br><br>\r\n<table class=\"tip3\">\r\n"
        "<tr><td>Счет</td><td colspan=\"3\">Материальные ценности</td><td>Цена</td><td "
        "rowspan=\"2\">Номер</td></tr>\r\n"
        "<tr><td>субсчет</td><td colspan=\"3\">наименование</td><td>руб,коп</td></tr>\r\n"
        "<tr><td>1</td><td colspan=\"3\">2</td><td>3</td><td>4</td></tr>\r\n";
    for (int row = 1; row <= rows; ++row)
        html += "<tr><td>105.1</td><td colspan=\"3\">Продукт " + std::to_string(row) +
                "</td><td>10,00</td><td>" + std::to_string(row) + "</td></tr>\r\n";
    html +=
        "<tr><td colspan=\"4\"></td><td>999,00</td><td></td></tr></table>\r\n<br><br>\r\n"
        "<table class=\"tip4\">\r\n<tr><td>Отпустил:<br><br></td><td>Кладовщик<br><br></td></tr>\r\n"
        "<tr><td>Получил:<br><br></td><td>Повар<br><br></td></tr></table>";
    return html;
}

// The texts of each page of the document shown, as the preview prints it.
QStringList printed_pages(DocumentView& view, const fs::path& pdf)
{
    const QString file = QString::fromStdU16String(pdf.u16string());
    QSignalSpy written(view.view(), &QWebEngineView::pdfPrintingFinished);
    view.view()->printToPdf(file, view.printer().pageLayout());
    if (!written.wait(kLoadWait)) return {};
    QPdfDocument pdf_document;
    if (pdf_document.load(file) != QPdfDocument::Error::None) return {};
    QStringList pages;
    for (int page = 1; page <= pdf_document.pageCount(); ++page) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-layout"), file, QStringLiteral("-")});
        text.waitForFinished();
        pages << QString::fromUtf8(text.readAllStandardOutput());
    }
    return pages;
}

QByteArray file_bytes(const QString& file)
{
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

}  // namespace

class DocumentViewTest : public QObject
{
    Q_OBJECT

  public:
    // What the start of the program said about the view's sandbox, and whether it turned it off.
    DocumentViewTest(std::string said, bool without_sandbox)
        : said_(std::move(said)), without_sandbox_(without_sandbox)
    {
    }

  private:
    std::string said_;
    bool without_sandbox_;

  private slots:
    // Run as root (as CI runs), Chromium ends the program at the first document unless its
    // sandbox is off: the start turns it off, says so, and the view shows documents.
    void asRootTheViewStartsWithoutItsSandboxAndSaysSo()
    {
        if (::geteuid() != 0) QSKIP("the road of a program run as root");
        QVERIFY(without_sandbox_);
        QVERIFY2(QString::fromUtf8(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")).split(' ').contains("--no-sandbox"),
                 qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").constData());
        const QString said = QString::fromStdString(said_);
        QVERIFY2(said.contains(QStringLiteral("root")) && said.contains(QStringLiteral("--no-sandbox")) &&
                     said.contains(QStringLiteral("без песочницы")),
                 said_.c_str());
        DataFolder data;
        DocumentView view;
        QVERIFY(load(view, write_document(data, "Меню.html", "<p>Каша</p>")));
        QTRY_VERIFY_WITH_TIMEOUT(view.preview(), kLoadWait);
        view.preview()->reject();
    }

    // The process that shows a document is killed: the person is told, the editor and its
    // unsaved work go on, and the document shows again.
    void aViewWhoseProcessIsKilledLeavesTheEditorAndItsWork()
    {
        DataFolder data;
        ScriptedDialogs scripted;
        DocumentDialogs dialogs(scripted);
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        menu::app::Session& editor = program.editor();
        MainWindow& window = program.window();
        window.show();
        editor.settings_state().new_kind = "Обед";
        editor.kinds().add_kind();  // not saved
        scripted.clear();

        const QString document = write_document(data, "Меню.html", "<p>Каша</p>");
        program.ui().preview(document.toStdU16String());
        QVERIFY(dialogs.view());
        DocumentView& view = *dialogs.view();
        QSignalSpy loaded(&view, &DocumentView::loaded);
        QVERIFY(loaded.wait(kLoadWait));
        QTRY_VERIFY_WITH_TIMEOUT(view.preview(), kLoadWait);
        const qint64 pid = view.view()->page()->renderProcessPid();
        QVERIFY(pid > 0);
        QSignalSpy lost(&view, &DocumentView::renderer_lost);
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        QVERIFY(lost.wait(kLoadWait));
        QCOMPARE(scripted.messages.size(), 1);
        QVERIFY2(
            scripted.messages.first().startsWith(QStringLiteral("Показ документа «Меню» прервался: процесс, "
                                                                "который показывал его, завершился")),
            qPrintable(scripted.messages.first()));
        QVERIFY(!view.preview());  // the preview of a page that is gone is closed
        QVERIFY(window.isVisible());
        QCOMPARE(editor.settings_state().kinds.items.size(), std::size_t{1});

        // «Печать…» loads the document again and opens its preview.
        loaded.clear();
        view.open_preview();
        QVERIFY(loaded.wait(kLoadWait));
        QCOMPARE(loaded.first().first().toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(view.preview(), kLoadWait);
        view.preview()->reject();
        QCOMPARE(plain_text(view.view()).trimmed(), QStringLiteral("Каша"));
    }

    void aDocumentOfTheDayOpensInTheViewWithItsPreview()
    {
        DataFolder data;
        fs::copy(MENU_DEMO_DIR, data.path(), fs::copy_options::recursive);
        ScriptedDialogs scripted;
        DocumentDialogs dialogs(scripted);
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        MainWindow& window = program.window();
        menu::app::Session& editor = program.editor();
        window.show();
        scripted.answers = {true, true, true};
        window.command(menu::app::Command::new_day)->trigger();
        window.command(menu::app::Command::edit_day)->trigger();
        QVERIFY(editor.editing());
        editor.run([&] { editor.print().make_forms(); });
        QCOMPARE(scripted.messages.last(), QStringLiteral("Меню сформировано"));

        const fs::path folder = data.path() / "menu" / "01.09.2026" / fs::path(u8"Льготное 7-11 лет");
        program.ui().preview(folder / fs::path(u8"Требование-накладная.html"));
        QVERIFY(dialogs.view());
        DocumentView& view = *dialogs.view();
        QSignalSpy loaded(&view, &DocumentView::loaded);
        QSignalSpy opened(&view, &DocumentView::preview_opened);
        QVERIFY(loaded.wait(kLoadWait));
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(view.view()->page()->settings()->defaultTextEncoding(), QStringLiteral("windows-1251"));
        QVERIFY(view.isVisible());

        // The Cyrillic of the document is read as it was written.
        const QString text = plain_text(view.view());
        QVERIFY2(text.contains(QStringLiteral("ТРЕБОВАНИЕ-НАКЛАДНАЯ")), qPrintable(text.left(200)));
        QVERIFY(text.contains(QStringLiteral("Организация")));

        // The preview opens on its own, with no printer on the machine, and closes.
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, kLoadWait);
        QPrintPreviewDialog* preview = view.preview();
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->printer()->pageLayout().pageSize().id(), QPageSize::A4);
        QSignalSpy closed(&view, &DocumentView::preview_closed);
        preview->reject();
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!view.preview());
        QVERIFY(scripted.unexpected.isEmpty());
    }

    void wideDocumentsAreTurnedOrShrunkToComeOutWholeOnA4_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<double>("zoom");
        // A4 leaves 718 CSS pixels between margins of 10 mm upright, 1047 turned.
        QTest::newRow("narrow") << 500.0 << int(QPageLayout::Portrait) << 1.0;
        QTest::newRow("as wide as portrait") << 718.0 << int(QPageLayout::Portrait) << 1.0;
        QTest::newRow("a little wider") << 730.0 << int(QPageLayout::Landscape) << 1.0;
        QTest::newRow("as wide as landscape") << 1047.0 << int(QPageLayout::Landscape) << 1.0;
        QTest::newRow("twice as wide as landscape") << 2094.0 << int(QPageLayout::Landscape) << 0.5;
    }

    void wideDocumentsAreTurnedOrShrunkToComeOutWholeOnA4()
    {
        QFETCH(double, width);
        QFETCH(int, orientation);
        QFETCH(double, zoom);
        const menu::ui::PrintFit fit = menu::ui::print_fit(width);
        QCOMPARE(int(fit.orientation), orientation);
        QVERIFY2(std::abs(fit.zoom - zoom) < 0.001, qPrintable(QString::number(fit.zoom)));
    }

    // The narrowest width of a page is measured, not the width of the window showing it.
    void aNarrowDocumentStaysUprightAWideOneIsTurnedAndShrunkAndComesOutWhole()
    {
        DataFolder data;
        DocumentView view;
        view.resize(1300, 700);
        QVERIFY(load(
            view, write_document(data, "Меню.html",
                                 "<table style=\"width:100%\"><tr><td>Меню</td><td>Цена</td></tr></table>")));
        QCOMPARE(view.fit().orientation, QPageLayout::Portrait);
        QCOMPARE(view.printer().pageLayout().orientation(), QPageLayout::Portrait);
        QTRY_VERIFY(view.preview());
        view.preview()->reject();

        QVERIFY(load(
            view,
            write_document(
                data, "Обед.html",
                "<table style=\"width:100%\"><tr><td><div style=\"width:1500px\">"
                "Начало строки</div></td><td style=\"white-space:nowrap\">Конец строки</td></tr></table>")));
        QCOMPARE(view.fit().orientation, QPageLayout::Landscape);
        QVERIFY(view.fit().zoom < 1.0);
        QCOMPARE(view.printer().pageLayout().orientation(), QPageLayout::Landscape);
        QTRY_VERIFY(view.preview());
        view.preview()->reject();

        // The page as the preview lays it out, written as a PDF with its texts.
        const QString pdf = QString::fromStdU16String((data.path() / "printed.pdf").u16string());
        QSignalSpy written(view.view(), &QWebEngineView::pdfPrintingFinished);
        view.view()->printToPdf(pdf, view.printer().pageLayout());
        QVERIFY(written.wait(kLoadWait));
        QCOMPARE(written.first().at(1).toBool(), true);
        const QString info = pdf_info(pdf);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(info));
        // A4 turned: wider than high.
        QVERIFY2(info.contains(
                     QRegularExpression(QStringLiteral("Page size: +84[12][.0-9]* x 59[45][.0-9]* pts"))),
                 qPrintable(info));
        const QString text = pdf_text(pdf);
        QVERIFY2(text.contains(QStringLiteral("Начало строки")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Конец строки")), qPrintable(text));

        // On a printer the sheet is the same: the row reaches the right margin, no further.
        const QString printed = QString::fromStdU16String((data.path() / "printer.pdf").u16string());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setResolution(100);
        printer.setPageLayout(view.printer().pageLayout());
        QVERIFY(view.print_on(printer));
        QPdfDocument sheets;
        QCOMPARE(sheets.load(printed), QPdfDocument::Error::None);
        QCOMPARE(sheets.pageCount(), 1);
        const QSizeF sheet = sheets.pagePointSize(0);
        QVERIFY(sheet.width() > sheet.height());
        const QImage image = sheets.render(0, QSize(594, 420)).convertToFormat(QImage::Format_ARGB32);
        int right = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb dot = image.pixel(x, y);
                if (qAlpha(dot) > 128 && qGray(dot) < 128) right = std::max(right, x);
            }
        // 10 mm of 297 is 20 of 594 dots.
        QVERIFY2(right > 594 - 20 - 12 && right <= 594 - 20 + 2, qPrintable(QString::number(right)));
    }

    // The statement's page is UTF-8, unlike the day's documents: its meta tag wins over the view's
    // default, and its folder, with the spreadsheet beside the page, opens from the view.
    void aPeriodStatementIsReadAsUtf8AndItsFolderOpensFromTheView()
    {
        DataFolder data;
        for (const char* day : menu::documents::testing::kStatementDays)
            menu::documents::testing::statement_day(day).save(data.path(), data.key_file(), day);
        menu::documents::testing::statement_day("01.09.2026").save(data.path(), data.key_file());
        ScriptedDialogs scripted;
        DocumentDialogs dialogs(scripted);
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        MainWindow& window = program.window();
        window.show();
        for (QAction* action : window.print_menu()->actions())
            if (action->text() == QString::fromUtf8(menu::ui::kPeriodStatement)) action->trigger();
        menu::ui::StatementDialog* statement = window.statement_dialog();
        QVERIFY(statement);
        statement->to()->setDate(QDate(2026, 9, 4));
        statement->kind()->setCurrentText(QStringLiteral("Обед"));
        statement->make_button()->click();

        QVERIFY(dialogs.view());
        DocumentView& view = *dialogs.view();
        QSignalSpy loaded(&view, &DocumentView::loaded);
        QVERIFY(loaded.wait(kLoadWait));
        const QString text = plain_text(view.view());
        QVERIFY2(text.contains(QStringLiteral("Накопительная ведомость отпуска продуктов")),
                 qPrintable(text.left(300)));
        QVERIFY(text.contains(QStringLiteral("Крупа овсяная")));
        QVERIFY(text.contains(QStringLiteral("1061,63")));
        QTRY_VERIFY_WITH_TIMEOUT(view.preview(), kLoadWait);
        view.preview()->reject();

        QVERIFY(view.folder_button()->isVisible());
        view.folder_button()->click();
        const fs::path folder = data.path() / "menu" / fs::path(u8"Ведомости");
        QCOMPARE(scripted.opened, QStringList{QString::fromStdU16String(folder.u16string())});

        // On paper: one page, ruled table, every figure there.
        const QString pdf = QString::fromStdU16String((data.path() / "statement.pdf").u16string());
        QSignalSpy written(view.view(), &QWebEngineView::pdfPrintingFinished);
        view.view()->printToPdf(pdf, view.printer().pageLayout());
        QVERIFY(written.wait(kLoadWait));
        const QString info = pdf_info(pdf);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(info));
        const QString printed = pdf_text(pdf);
        for (const char* figure : {"688,88", "571,88", "Составил:", "Орлова О. О.", "03.09.2026"})
            QVERIFY2(printed.contains(QString::fromUtf8(figure)), qPrintable(printed));
        QVERIFY(scripted.unexpected.isEmpty());
    }

    // However many rows a table has, every printed page carries its header, the signatures come
    // on the page of the last rows, the total at least (never alone), and the file keeps its
    // bytes. From 76 to 90 rows the table ends at the foot of its second page and beyond.
    void aLongTableRepeatsItsHeaderAndKeepsItsSignaturesWithItsRows()
    {
        DataFolder data;
        DocumentView view;
        view.resize(1000, 700);
        for (int rows = 76; rows <= 90; ++rows) {
            const QString document =
                write_document(data, "Требование-накладная.html", long_requisition(rows));
            const QByteArray written = file_bytes(document);
            QVERIFY(load(view, document));
            QTRY_VERIFY_WITH_TIMEOUT(view.preview(), kLoadWait);
            view.preview()->reject();
            QTRY_VERIFY(!view.preview());

            const QStringList pages = printed_pages(view, data.path() / "printed.pdf");
            QVERIFY2(pages.size() >= 2, qPrintable(QString::number(rows)));
            for (const QString& page : pages)
                QVERIFY2(page.contains(QStringLiteral("Материальные ценности")),
                         qPrintable(QString::number(rows) + QStringLiteral(": ") + page.left(300)));
            const QString& last = pages.last();
            QVERIFY2(last.contains(QStringLiteral("Отпустил")) && last.contains(QStringLiteral("Получил")),
                     qPrintable(QString::number(rows) + QStringLiteral(": ") + last));
            QVERIFY2(last.contains(QStringLiteral("999,00")),
                     qPrintable(QString::number(rows) + QStringLiteral(": ") + last));
            QCOMPARE(file_bytes(document), written);
        }
    }

    // A document a few lines longer than a sheet is printed a little smaller, on one sheet; a
    // longer one on as many sheets as it takes, at its own size.
    void aDocumentJustOverASheetIsKeptOnOne()
    {
        DataFolder data;
        DocumentView view;
        view.resize(1000, 700);
        struct Case
        {
            int lines;
            int pages;
        };
        for (const Case c : {Case{30, 1}, Case{80, 3}}) {
            std::string body;
            for (int line = 1; line <= c.lines; ++line)
                body += "<div>Строка " + std::to_string(line) + "</div><br>";
            body += "<br><br><table class=\"tip4\"><tr><td>Директор:</td><td>Иванова И. И.</td></tr></table>";
            QVERIFY(load(view, write_document(data, "Меню.html", body)));
            QTRY_VERIFY_WITH_TIMEOUT(view.preview(), kLoadWait);
            view.preview()->reject();
            QTRY_VERIFY(!view.preview());
            const QStringList pages = printed_pages(view, data.path() / "menu.pdf");
            QCOMPARE(pages.size(), c.pages);
            QVERIFY(pages.last().contains(QStringLiteral("Иванова И. И.")));
            if (c.pages == 1)
                QVERIFY(view.fit().zoom < 1.0);
            else
                QCOMPARE(view.fit().zoom, 1.0);
        }
    }

    // Where the engine could not keep its shared memory it would end the program at the first
    // document: found out before it starts, it keeps that memory in the temporary folder, or,
    // with no folder to write either, documents open on the desktop and the editor goes on.
    void anEngineThatCannotStartIsFoundOutBeforeTheFirstDocument()
    {
        DataFolder data;
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        QCOMPARE(menu::ui::prepare_document_engine(data.path(), data.path()), std::string());
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), flags);
        const std::filesystem::path nowhere = data.path() / "нет такой папки";
        QCOMPARE(menu::ui::prepare_document_engine(nowhere, data.path()), std::string());
        QVERIFY(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ').contains("--disable-dev-shm-usage"));
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        const std::string problem = menu::ui::prepare_document_engine(nowhere, nowhere);
        QCOMPARE(problem, "ему нужна папка для записи, а писать нельзя ни в " + nowhere.string() + ", ни в " +
                              nowhere.string());
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), flags);

        ScriptedDialogs scripted;
        DocumentDialogs dialogs(scripted, problem);
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        menu::app::Session& editor = program.editor();
        editor.settings_state().new_kind = "Обед";
        editor.kinds().add_kind();  // not saved
        scripted.clear();
        const QString document = write_document(data, "Меню.html", "<p>Каша</p>");
        for (const bool desktop_opens : {true, false}) {
            scripted.can_open = desktop_opens;
            scripted.clear();
            program.ui().preview(document.toStdU16String());
            QVERIFY(!dialogs.view());
            QCOMPARE(scripted.opened.last(), document);
            QCOMPARE(scripted.messages.size(), 1);
            QVERIFY(scripted.messages.front().startsWith(
                QStringLiteral("Окно просмотра документов здесь не запускается: ") +
                QString::fromStdString(problem)));
            QVERIFY(scripted.messages.front().endsWith(document));
            QVERIFY(scripted.messages.front().contains(
                desktop_opens ? QStringLiteral("открыт в программе рабочего стола")
                              : QStringLiteral("Откройте документ сами")));
        }
        QVERIFY(editor.document().unsaved());
    }

    // As menu-editor starts where /dev/shm cannot be written (the test run in a mount namespace
    // with it read-only): a document shows all the same.
    void withoutDevShmADocumentShowsAllTheSame()
    {
        if (!qEnvironmentVariableIsSet("MENU_TEST_READ_ONLY_DEV_SHM"))
            QSKIP("run by the test without /dev/shm");
        QVERIFY(::access("/dev/shm", W_OK) != 0);
        DataFolder data;
        DocumentView view;
        QVERIFY(load(view, write_document(data, "Меню.html", "<p>Каша</p>")));
        QTRY_VERIFY_WITH_TIMEOUT(view.preview(), kLoadWait);
    }

    void aMissingDocumentIsNotShown()
    {
        DataFolder data;
        DocumentView view;
        QVERIFY(!load(view, QString::fromStdU16String((data.path() / "Меню.html").u16string())));
        QVERIFY(!view.preview());
    }
};

int main(int argc, char** argv)
{
    // As menu-editor starts.
    std::ostringstream said;
    const bool without_sandbox = menu::ui::start_document_view_without_sandbox_as_root(said);
    menu::ui::prepare_document_engine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    DocumentViewTest test(said.str(), without_sandbox);
    return QTest::qExec(&test, argc, argv);
}

#include "document_view_test.moc"
