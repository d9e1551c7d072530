// Texts and colours between the editor and Qt: the editor keeps UTF-8 texts and RGB colours.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QTextDocument>
#include <cstdint>
#include <string>

#include "app/rgb.h"

namespace menu::ui {

inline QString text_of(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string utf8_of(const QString& text)
{
    return text.toStdString();
}

// A label that shows texts from outside the program (names from the base, a server's reply, file
// and folder names): they are shown exactly as written, never read as markup, and nothing in
// them is a link to follow.
inline QLabel* show_as_plain_text(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    label->setOpenExternalLinks(false);
    return label;
}

// Such a text as a tooltip, which reads markup wherever a text looks like it: escaped, so the
// tooltip shows it as written.
inline QString plain_tip(const QString& text)
{
    return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

inline QColor colour_of(app::Rgb colour)
{
    return QColor(colour.red(), colour.green(), colour.blue());
}

// The light shade of `colour` that the cells one cannot type in are filled with.
inline QColor shade_of(QColor colour)
{
    colour.setAlpha(64);
    return colour;
}

inline app::Rgb rgb_of(const QColor& colour)
{
    return app::Rgb(static_cast<std::uint32_t>(colour.rgb()));  // 0xAARRGGBB: the alpha is dropped
}

}  // namespace menu::ui
