// Colours as the window paints them and a web page writes them: red, green and blue, 0x00RRGGBB.
// The base keeps its colours the other way round (0x00BBGGRR, red in the low byte, and system
// colours by their index); the colour texts of the settings cells are the one place that turns
// one into the other (colour_text.h), so the page states and the window speak RGB only.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace menu::app {

class Rgb
{
  public:
    constexpr Rgb() = default;  // black
    // 0x00RRGGBB, as a web page writes #RRGGBB; a high byte is dropped.
    constexpr explicit Rgb(std::uint32_t rrggbb) : rgb_(rrggbb & 0xFFFFFF) {}

    // A colour as the base stores it, 0x00BBGGRR. A system colour (high byte 0xFF, its index in the
    // low byte: 0xFF000005 the window background, 0xFF000008 the window text) paints in its usual
    // desktop value (white, black) and keeps the stored value, so the base gets back the text it
    // had; so does any other value with a high byte, painted in its low three bytes.
    static Rgb from_bgr(std::uint32_t bgr);
    // The value the base stores for this colour: the one it was read from, or 0x00BBGGRR.
    std::uint32_t bgr() const;

    constexpr std::uint32_t value() const { return rgb_; }  // 0x00RRGGBB
    constexpr int red() const { return static_cast<int>((rgb_ >> 16) & 0xFF); }
    constexpr int green() const { return static_cast<int>((rgb_ >> 8) & 0xFF); }
    constexpr int blue() const { return static_cast<int>(rgb_ & 0xFF); }

    // A system colour is not the plain colour it paints in: the base keeps them apart.
    bool operator==(const Rgb&) const = default;

  private:
    std::uint32_t rgb_ = 0;
    std::uint32_t stored_ = 0;  // the stored value when it has a high byte (a system colour); else 0
};

// "#RRGGBB", with the stored value beside it for a system colour: what a failing test prints.
std::ostream& operator<<(std::ostream& out, const Rgb& colour);

}  // namespace menu::app
