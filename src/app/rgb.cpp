/*
 * Converts colours between BGR and RGB order, keeping a BGR value with a non-zero top byte whole
 * so it survives the round trip.
 */
#include "app/rgb.h"

#include <cstdio>
#include <ostream>

#include "spreadsheet/save_common.h"

namespace menu::app {

Rgb Rgb::from_bgr(std::uint32_t bgr)
{
    Rgb colour(spreadsheet::rgb_of(bgr));
    if ((bgr >> 24) != 0) colour.stored_ = bgr;
    return colour;
}

std::uint32_t Rgb::bgr() const
{
    if (stored_ != 0) return stored_;
    // Swaps the outer bytes: rgb_ 0x112233 gives 0x332211.
    return ((rgb_ & 0xFF) << 16) | (rgb_ & 0xFF00) | (rgb_ >> 16);
}

std::ostream& operator<<(std::ostream& out, const Rgb& colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour.value()));
    out << text;
    // The swap leaves the top byte zero, so only a stored_ value gets this suffix.
    if (colour.bgr() >> 24 != 0) {
        std::snprintf(text, sizeof text, " ($%08X)", static_cast<unsigned>(colour.bgr()));
        out << text;
    }
    return out;
}

}  // namespace menu::app
