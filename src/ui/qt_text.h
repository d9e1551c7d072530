// Texts and colours between the editor and Qt: the editor keeps UTF-8 texts and RGB colours.
#pragma once

#include <QColor>
#include <QString>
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

inline QColor colour_of(app::Rgb colour)
{
    return QColor(colour.red(), colour.green(), colour.blue());
}

inline app::Rgb rgb_of(const QColor& colour)
{
    return app::Rgb(static_cast<std::uint32_t>(colour.rgb()));  // 0xAARRGGBB: the alpha is dropped
}

}  // namespace menu::ui
