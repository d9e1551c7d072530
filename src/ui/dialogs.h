// Everything the window asks a person through a modal dialog goes through here, so that tests
// hand in a script of answers and never wait on a dialog.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "app/ports.h"

class QWidget;

namespace menu::ui {

class Dialogs
{
  public:
    virtual ~Dialogs() = default;
    // A Yes/No question captioned «Внимание!»; true for Yes.
    virtual bool ask(QWidget* parent, const QString& text) = 0;
    // The same with «Нет» the default button, where Yes loses something for good.
    virtual bool ask_no_by_default(QWidget* parent, const QString& text) { return ask(parent, text); }
    // A message with one button captioned «Информация».
    virtual void tell(QWidget* parent, const QString& text) = 0;
    // A question captioned «Внимание!» with «Сохранить», «Не сохранять» and «Отмена»; closing
    // it is «Отмена».
    virtual app::SaveAnswer ask_to_save(QWidget* parent, const QString& text) = 0;
    // A file to open; `filter` as Qt writes it. nullopt when cancelled.
    virtual std::optional<QString> choose_file(QWidget* parent, const QString& filter) = 0;
    virtual std::optional<QColor> choose_colour(QWidget* parent, const QColor& initial) = 0;
    // A folder, the dialog starting at `initial` (empty: where the desktop starts). nullopt when
    // cancelled, and from dialogs that offer no choice of folder.
    virtual std::optional<QString> choose_folder(QWidget* parent, const QString& caption,
                                                 const QString& initial)
    {
        (void)parent;
        (void)caption;
        (void)initial;
        return std::nullopt;
    }
    // Shows a folder with the desktop's file manager; false when the desktop has none to show it.
    virtual bool open(const QString& path) = 0;
    // Shows a document of the day with its print preview; returns at once.
    virtual void preview(QWidget* parent, const QString& document) = 0;
};

// The real dialogs: message boxes, the file and colour dialogs, the desktop's file manager. A
// document goes to the desktop's own program; the window's document view (document_view.h)
// takes the previews over.
class DesktopDialogs final : public Dialogs
{
  public:
    bool ask(QWidget* parent, const QString& text) override;
    bool ask_no_by_default(QWidget* parent, const QString& text) override;
    void tell(QWidget* parent, const QString& text) override;
    app::SaveAnswer ask_to_save(QWidget* parent, const QString& text) override;
    std::optional<QString> choose_file(QWidget* parent, const QString& filter) override;
    std::optional<QColor> choose_colour(QWidget* parent, const QColor& initial) override;
    std::optional<QString> choose_folder(QWidget* parent, const QString& caption,
                                         const QString& initial) override;
    bool open(const QString& path) override;
    void preview(QWidget* parent, const QString& document) override;
};

inline const QString kAttentionCaption = QStringLiteral("Внимание!");
inline const QString kInformationCaption = QStringLiteral("Информация");

// The editor's texts break lines with CR LF; a label wants LF.
QString shown_text(const QString& text);

// Shows `folder` with the desktop's file manager, and where there is none says so, naming the
// folder, so the person knows where the files are all the same.
void show_folder(Dialogs& dialogs, QWidget* parent, const QString& folder);

}  // namespace menu::ui
