// The logo of the menu documents: any JPEG picture, stretched to 50 × 50 and kept as logo.jpg in
// the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace menu::app {

inline constexpr std::string_view kLogoFileName = "logo.jpg";
inline constexpr int kLogoSize = 50;
inline constexpr int kLogoQuality = 90;

// A picture of 8-bit RGB pixels, row by row.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width × height × 3
};

// Decodes a JPEG at its own size. Throws menu::Error with the decoder's reason when the bytes are
// not a JPEG picture it can read.
Picture decode_jpeg(std::string_view bytes);
// Decodes a JPEG stretched to width × height: each pixel is the average of the source pixels it
// covers when shrinking, the nearest source pixel when growing.
Picture decode_jpeg(std::string_view bytes, int width, int height);
// Encodes a picture as a baseline JPEG of the given quality (1–100).
std::string encode_jpeg(const Picture& picture, int quality);

// Reads the JPEG `source`, stretches it to 50 × 50 and writes it to `target` atomically. When
// the source cannot be read or decoded, menu::Error is thrown and `target` keeps its content.
void store_logo(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace menu::app
