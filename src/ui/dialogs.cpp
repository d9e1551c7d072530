#include "ui/dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace menu::ui {

QString shown_text(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

namespace {

// A message as tall as the screen allows: a longer one shows its beginning, the whole text
// under «Показать подробности…», where it scrolls; a line too long to wrap is cut.
void fit_to_screen(QMessageBox& box, QWidget* parent, const QString& text)
{
    constexpr int kLongestLine = 300;
    constexpr int kLongestWord = 80;
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() - 240 : 500;
    const int fitting = std::max(6, room / std::max(1, box.fontMetrics().lineSpacing()));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList shown;
    int height = 0;  // in lines of about 90 letters, as the box wraps them
    bool cut = false;
    for (const QString& line : lines) {
        const bool too_long = line.size() > kLongestLine;
        QString fitted = too_long ? line.left(kLongestLine) + QStringLiteral("…") : line;
        cut = cut || too_long;
        // A run of letters with no blank to wrap at is broken, so the box stays within the screen.
        for (qsizetype at = 0, run = 0; at < fitted.size(); ++at) {
            run = fitted[at].isSpace() ? 0 : run + 1;
            if (run == kLongestWord) {
                fitted.insert(at + 1, QLatin1Char('\n'));
                ++at;
                run = 0;
                ++height;
            }
        }
        height += 1 + static_cast<int>(fitted.size()) / 90;
        if (height > fitting) {
            cut = true;
            shown << QStringLiteral("…");
            break;
        }
        shown << fitted;
    }
    box.setText(shown.join(QLatin1Char('\n')));
    if (cut) box.setDetailedText(text);
}

// How long the desktop's opener may take to start, and to say that it cannot show a folder.
constexpr int kOpenerStart = 3000;   // ms
constexpr int kOpenerAnswer = 1500;  // ms

// «Да» and «Нет» under `text`; Escape and closing the box are «Нет».
bool ask_yes_or_no(QWidget* parent, const QString& text, QMessageBox::Icon icon, bool yes_by_default)
{
    QMessageBox box(icon, kAttentionCaption, QString(), QMessageBox::NoButton, parent);
    // Questions carry names from the base: shown as written, never read as markup.
    box.setTextFormat(Qt::PlainText);
    fit_to_screen(box, parent, shown_text(text));
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes_by_default ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace

bool DesktopDialogs::ask(QWidget* parent, const QString& text)
{
    return ask_yes_or_no(parent, text, QMessageBox::Question, /*yes_by_default*/ true);
}

bool DesktopDialogs::ask_no_by_default(QWidget* parent, const QString& text)
{
    return ask_yes_or_no(parent, text, QMessageBox::Warning, /*yes_by_default*/ false);
}

void DesktopDialogs::tell(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Information, kInformationCaption, QString(), QMessageBox::Ok, parent);
    // Messages carry a server's reply, names from the base, file names: shown as written, with
    // no markup, image or link read from them.
    box.setTextFormat(Qt::PlainText);
    fit_to_screen(box, parent, shown_text(text));
    box.exec();
}

app::SaveAnswer DesktopDialogs::ask_to_save(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, kAttentionCaption, QString(), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);  // a dish's name is shown as it is typed
    fit_to_screen(box, parent, shown_text(text));
    QPushButton* save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return app::SaveAnswer::save;
    if (box.clickedButton() == discard) return app::SaveAnswer::discard;
    return app::SaveAnswer::cancel;
}

std::optional<QString> DesktopDialogs::choose_file(QWidget* parent, const QString& filter)
{
    const QString file = QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть"), QString(), filter);
    if (file.isEmpty()) return std::nullopt;
    return file;
}

std::optional<QColor> DesktopDialogs::choose_colour(QWidget* parent, const QColor& initial)
{
    const QColor colour = QColorDialog::getColor(initial, parent, QStringLiteral("Цвет"));
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

std::optional<QString> DesktopDialogs::choose_folder(QWidget* parent, const QString& caption,
                                                     const QString& initial)
{
    // Where the folder was chosen last, else the home folder: never the program's working folder.
    const QString start = !initial.isEmpty() && QFileInfo(initial).isDir() ? initial : QDir::homePath();
    // Qt's own dialog, in Russian throughout: its list of names only, without the columns of
    // types and dates that Qt words in English whatever the language of the program.
    QFileDialog dialog(parent, caption, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::List);
    for (const char* mode : {"listModeButton", "detailModeButton"})
        if (auto* button = dialog.findChild<QWidget*>(QString::fromLatin1(mode))) button->hide();
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Показывать:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Выбрать"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString folder = dialog.selectedFiles().front();
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

bool DesktopDialogs::open(const QString& path)
{
    // The desktop's opener is asked itself: Qt reports it started even where it then finds nothing
    // that shows a folder and ends with an error. An opener still running after a moment has
    // started a file manager that keeps it; it goes when it ends. The path is always absolute, so
    // it never reads as an option or as a URL with a scheme of its own.
    auto opener = std::make_unique<QProcess>();
    opener->start(QStringLiteral("xdg-open"), {QFileInfo(path).absoluteFilePath()});
    if (!opener->waitForStarted(kOpenerStart)) return false;
    if (opener->waitForFinished(kOpenerAnswer))
        return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    QProcess* running = opener.release();
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return true;
}

void show_folder(Dialogs& dialogs, QWidget* parent, const QString& folder)
{
    if (dialogs.open(folder)) return;
    dialogs.tell(parent, QStringLiteral("Не удалось открыть папку «%1»: на компьютере не найдена программа, "
                                        "которая показывает папки.\r\nФайлы лежат в этой папке; откройте её "
                                        "любым файловым менеджером.")
                             .arg(folder));
}

void DesktopDialogs::preview(QWidget*, const QString& document)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(document));
}

}  // namespace menu::ui
