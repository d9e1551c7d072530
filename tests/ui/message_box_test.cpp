// The window's own message boxes, as the person meets them: which button Enter presses, and how
// tall a long message may grow.
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ui/dialogs.h"

using menu::ui::DesktopDialogs;

namespace {

// Runs `look` on the message box once it is shown, then closes it with `key`.
void when_shown(std::function<void(QMessageBox&)> look, Qt::Key key = Qt::Key_Return)
{
    QTimer::singleShot(0, [look = std::move(look), key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            qWarning("no message box was shown");
            return;
        }
        look(*box);
        QTest::keyClick(box, key);
    });
}

}  // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

  private slots:
    // Writing over a file someone else saved loses their work: Enter keeps it.
    void enterOnTheQuestionThatLosesAnothersWorkAnswersNo()
    {
        DesktopDialogs dialogs;
        QString default_button;
        when_shown([&](QMessageBox& box) { default_button = box.defaultButton()->text(); });
        QVERIFY(!dialogs.ask_no_by_default(nullptr, QStringLiteral("Записать ваши данные поверх него?")));
        QCOMPARE(default_button, QStringLiteral("Нет"));

        // Other questions keep «Да» for Enter.
        when_shown([&](QMessageBox& box) { default_button = box.defaultButton()->text(); });
        QVERIFY(dialogs.ask(nullptr, QStringLiteral("Сохранить данные?")));
        QCOMPARE(default_button, QStringLiteral("Да"));
    }

    // A message of thousands of lines or one endless line stays within the screen, its button on
    // it, and the whole text can still be read under the details.
    void aLongMessageNeverGrowsTallerThanTheScreen()
    {
        QString lines;
        for (int line = 0; line < 2000; ++line) lines += QStringLiteral("Завтрак: строка %1\r\n").arg(line);
        const QString endless(200000, QLatin1Char('x'));
        const int screen = QGuiApplication::primaryScreen()->availableGeometry().height();
        for (const QString& text : {lines, endless}) {
            DesktopDialogs dialogs;
            int height = 0;
            int width = 0;
            QString details;
            when_shown([&](QMessageBox& box) {
                height = box.sizeHint().height();
                width = box.sizeHint().width();
                details = box.detailedText();
            });
            dialogs.tell(nullptr, text);
            QVERIFY2(height > 0 && height <= screen, qPrintable(QString::number(height)));
            QVERIFY2(width <= QGuiApplication::primaryScreen()->availableGeometry().width(),
                     qPrintable(QString::number(width)));
            QCOMPARE(details.size(), menu::ui::shown_text(text).size());
        }
        // A short one is shown whole, with nothing hidden.
        DesktopDialogs dialogs;
        QString details = QStringLiteral("?");
        QString shown;
        when_shown([&](QMessageBox& box) {
            details = box.detailedText();
            shown = box.text();
        });
        dialogs.tell(nullptr, QStringLiteral("Данные успешно сохранены"));
        QCOMPARE(shown, QStringLiteral("Данные успешно сохранены"));
        QVERIFY(details.isEmpty());
    }

    // «Открыть папку» believes the desktop's opener: one that ends with an error (no program that
    // shows folders) is a folder not shown, one that ends well or keeps running is one shown.
    void aFolderIsShownOnlyWhenTheDesktopsOpenerSaysSo()
    {
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const auto opener = [&](const char* script) {
            QFile file(bin.filePath(QStringLiteral("xdg-open")));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(script);
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
        DesktopDialogs dialogs;
        opener("#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n");
        QVERIFY(!dialogs.open(bin.path()));
        opener("#!/bin/sh\nexit 0\n");
        QVERIFY(dialogs.open(bin.path()));
        qputenv("PATH", bin.path().toLocal8Bit() + "/nowhere");
        QVERIFY(!dialogs.open(bin.path()));  // no opener at all
        qputenv("PATH", path);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
