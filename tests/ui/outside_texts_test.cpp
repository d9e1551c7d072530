// Texts that come from outside the program (a server's reply, names from the base) are shown as
// written: no heading, picture or link is read from them, and a click on them opens nothing.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "../publication/loopback_server.h"
#include "app/session.h"
#include "ui/composition_model.h"
#include "ui/dialogs.h"
#include "ui/dish_base_page.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/rename_dialog.h"
#include "ui/requisition_widget.h"
#include "window_fixture.h"

using menu::fixtures::DataFolder;
using menu::fixtures::FixedClock;
using menu::fixtures::ScriptedDialogs;
using menu::publication::testing::LoopbackServer;
using menu::ui::DesktopDialogs;
using menu::ui::MainWindow;
using menu::ui::Program;

namespace {

// A reply a server on the path could put in place of the real one: a heading, a picture of this
// machine and a link to a server of its own.
const QString kInjected = QStringLiteral(
    "<h1>Меню принято</h1><img src=\"/usr/share/icons/hicolor/48x48/apps/menu-editor.png\">"
    "<a href=\"http://203.0.113.7/\">Подтвердите пароль здесь</a>");

// How a text reads when it is shown the way it is given: as markup where it looks like markup.
QString as_shown(const QString& text)
{
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The kind Обед with its section Первое, made as the settings page makes them.
void add_lunch(menu::app::Session& editor)
{
    editor.settings_state().new_kind = "Обед";
    editor.kinds().add_kind();
    editor.kinds().select_kind(0);
    editor.settings_state().new_section = "Первое";
    editor.kinds().add_section();
}

}  // namespace

// Counts what the desktop was asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT

  public:
    OpenedUrls()
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenedUrls() override
    {
        for (const char* scheme : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

  public slots:
    void open(const QUrl& url) { opened << url; }
};

// The person at the real message boxes: each box that comes up is read, clicked where its text
// is, and answered with its default button.
class MessageBoxes : public QObject
{
    Q_OBJECT

  public:
    struct Shown
    {
        QString text;
        Qt::TextFormat format;
        Qt::TextFormat label_format;
    };

    MessageBoxes()
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &MessageBoxes::answer);
        timer_.start();
    }
    QList<Shown> shown;
    bool has(const QString& text) const
    {
        for (const Shown& box : shown)
            if (box.text == text) return true;
        return false;
    }

  private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        shown.append({box->text(), box->textFormat(), label ? label->textFormat() : Qt::AutoText});
        if (label) QTest::mouseClick(const_cast<QLabel*>(label), Qt::LeftButton, {}, label->rect().center());
        QAbstractButton* button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
        if (button) button->click();
    }
    QTimer timer_;
};

class OutsideTextsTest : public QObject
{
    Q_OBJECT

  private slots:
    void messagesAndQuestionsShowTheirTextAsWritten()
    {
        QVERIFY(Qt::mightBeRichText(kInjected));  // it would be read as markup
        OpenedUrls urls;
        MessageBoxes boxes;
        DesktopDialogs dialogs;
        dialogs.tell(nullptr, kInjected);
        QVERIFY(dialogs.ask(nullptr, QStringLiteral("Удалить вид меню ") + kInjected + QStringLiteral("?")));
        QCOMPARE(boxes.shown.size(), 2);
        for (const MessageBoxes::Shown& box : boxes.shown) {
            QCOMPARE(box.format, Qt::PlainText);
            QCOMPARE(box.label_format, Qt::PlainText);
        }
        QCOMPARE(boxes.shown[0].text, kInjected);
        QVERIFY(urls.opened.isEmpty());
    }

    // The server's reply goes to the window's message as it came, through the real dialogs.
    void aServersReplyIsShownAsItCame()
    {
        LoopbackServer server;
        DataFolder data;
        OpenedUrls urls;
        MessageBoxes boxes;
        DesktopDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        menu::app::Session& editor = program.editor();
        MainWindow& window = program.window();
        window.show();
        add_lunch(editor);
        menu::app::SettingsState& settings = editor.settings_state();
        settings.use_server = true;
        settings.address = "127.0.0.1";
        settings.port = std::to_string(server.port());
        settings.login = "stol5";
        editor.run([&] { editor.settings().save_settings(); });
        editor.run([&] { editor.request_page(menu::app::Page::canteen); });
        window.command(menu::app::Command::new_day)->trigger();
        window.command(menu::app::Command::edit_day)->trigger();
        QVERIFY(editor.editing());

        window.command(menu::app::Command::publish)->trigger();
        QVERIFY(server.accept());
        QCOMPARE(server.read_line(), std::string("conecStolstol5;\r\n"));
        server.send("soobs" + kInjected.toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(boxes.has(kInjected), 5000);
        for (const MessageBoxes::Shown& box : boxes.shown) QCOMPARE(box.label_format, Qt::PlainText);
        QVERIFY(urls.opened.isEmpty());
    }

    // A product named like markup reads as its name in the rename dialog and in the tooltip of
    // the dish's composition.
    void namesFromTheBaseAreShownAsWritten()
    {
        const QString name =
            QStringLiteral("<b>Молоко <img src=\"logo.jpg\"> <a href=\"http://x/\">свежее</a>");
        QVERIFY(Qt::mightBeRichText(name));
        DataFolder data;
        ScriptedDialogs dialogs;
        FixedClock clock("31.08.2026");
        Program program(data.path(), dialogs, clock, data.key_file());
        menu::app::Session& editor = program.editor();
        MainWindow& window = program.window();
        window.show();
        add_lunch(editor);
        editor.run([&] { editor.request_page(menu::app::Page::canteen); });
        editor.requisition().type_product_entry(name.toStdString());
        QTest::mouseClick(window.requisition()->add_button(), Qt::LeftButton);
        QCOMPARE(editor.requisition().state().grid.at(menu::app::kReqName, 0), name.toStdString());

        editor.run([&] { editor.show_sub_page(menu::app::SubPage::dishes); });
        const QAbstractItemModel* composition = window.dish_base()->composition_model();
        const QModelIndex product = composition->index(0, menu::app::kDishGridProduct);
        QCOMPARE(product.data(Qt::DisplayRole).toString(), name);
        QCOMPARE(as_shown(product.data(Qt::ToolTipRole).toString()), name);

        editor.run([&] { editor.show_sub_page(menu::app::SubPage::requisition); });
        editor.requisition().point_at_row(0);
        editor.run([&] { editor.requisition().rename_product_under_pointer(); });
        QLabel* label = window.rename_dialog()->label();
        QVERIFY(label->isVisible());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), name + QStringLiteral("\nв..."));
        window.rename_dialog()->close();
        QVERIFY(dialogs.unexpected.isEmpty());
    }
};

QTEST_MAIN(OutsideTextsTest)
#include "outside_texts_test.moc"
