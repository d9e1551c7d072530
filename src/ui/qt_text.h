// Texts and colours between the editor and Qt: the editor keeps UTF-8 texts and colours as
// 0x00BBGGRR, as the base stores them.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <string>

namespace menu::ui {

inline QString text_of(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string utf8_of(const QString& text)
{
    return text.toStdString();
}

inline QColor colour_of(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

inline std::uint32_t bgr_of(const QColor& colour)
{
    return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}

}  // namespace menu::ui
