#include "ui/dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace menu::ui {

QString shown_text(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

bool DesktopDialogs::ask(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, kAttentionCaption, shown_text(text), QMessageBox::NoButton,
                    parent);
    // Questions carry names from the base: shown as written, never read as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void DesktopDialogs::tell(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Information, kInformationCaption, shown_text(text), QMessageBox::Ok, parent);
    // Messages carry a server's reply, names from the base, file names: shown as written, with
    // no markup, image or link read from them.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

app::SaveAnswer DesktopDialogs::ask_to_save(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, kAttentionCaption, shown_text(text), QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);  // a dish's name is shown as it is typed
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
    const QString folder = QFileDialog::getExistingDirectory(parent, caption, initial);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

void DesktopDialogs::open(const QString& path)
{
    // A local path only: the text is never read as a URL with a scheme of its own.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopDialogs::preview(QWidget*, const QString& document)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(document));
}

}  // namespace menu::ui
