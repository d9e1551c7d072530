#include "app/logo.h"

// jpeglib.h expects FILE and size_t to be declared before it.
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/atomic_file.h"
#include "common/error.h"

namespace menu::app {

namespace {

// What the decoder may allocate for one picture. Progressive pictures keep all their
// coefficients in memory; beyond this the library reports an error instead of taking the memory.
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;

// The library's default error handler ends the process. This one formats the message and jumps
// back to the pass that started the library; that pass keeps only plain C objects in its frame,
// so the jump skips no destructor.
struct JpegErrors
{
    jpeg_error_mgr pub;  // first: the library's pointer to it is also a pointer to this
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jump_back(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings of slightly damaged pictures are not printed; the picture is used as decoded.
void stay_quiet(j_common_ptr) {}

jpeg_error_mgr* install(JpegErrors& errors)
{
    jpeg_error_mgr* manager = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jump_back;
    errors.pub.output_message = stay_quiet;
    errors.message[0] = '\0';
    return manager;
}

// Source index ranges [first, last) of each target index: a partition when shrinking, single
// nearest pixels when growing.
struct Spans
{
    std::vector<int> first;
    std::vector<int> last;

    Spans(int source, int target)
        : first(static_cast<std::size_t>(target)), last(static_cast<std::size_t>(target))
    {
        for (int o = 0; o < target; ++o) {
            const auto from = static_cast<int>(static_cast<long long>(o) * source / target);
            const auto to = static_cast<int>(static_cast<long long>(o + 1) * source / target);
            first[static_cast<std::size_t>(o)] = from;
            last[static_cast<std::size_t>(o)] = std::max(to, from + 1);
        }
    }
};

// Collects decoded rows, one at a time, into the pixels of the stretched picture, so a large
// picture never has to be held whole.
class Stretcher
{
  public:
    Stretcher(int source_width, int source_height, int width, int height)
        : width_(width),
          height_(height),
          columns_(source_width, width),
          rows_(source_height, height),
          sums_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3),
          counts_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
    }

    // One decoded row: RGB, or CMYK (inverted as Adobe writes it, or not).
    void add_row(int y, const JSAMPLE* row, int components, bool adobe_cmyk) noexcept
    {
        for (int oy = 0; oy < height_; ++oy) {
            if (y < rows_.first[static_cast<std::size_t>(oy)] ||
                y >= rows_.last[static_cast<std::size_t>(oy)])
                continue;
            for (int ox = 0; ox < width_; ++ox) {
                const std::size_t target = static_cast<std::size_t>(oy) * static_cast<std::size_t>(width_) +
                                           static_cast<std::size_t>(ox);
                const int from = columns_.first[static_cast<std::size_t>(ox)];
                const int to = columns_.last[static_cast<std::size_t>(ox)];
                for (int x = from; x < to; ++x) {
                    const JSAMPLE* pixel = row + static_cast<std::ptrdiff_t>(x) * components;
                    unsigned rgb[3];
                    if (components == 4) {
                        const unsigned k = adobe_cmyk ? pixel[3] : 255u - pixel[3];
                        for (int c = 0; c < 3; ++c) {
                            const unsigned ink = adobe_cmyk ? pixel[c] : 255u - pixel[c];
                            rgb[c] = (ink * k + 127) / 255;
                        }
                    } else {
                        rgb[0] = pixel[0];
                        rgb[1] = pixel[1];
                        rgb[2] = pixel[2];
                    }
                    for (int c = 0; c < 3; ++c) sums_[target * 3 + static_cast<std::size_t>(c)] += rgb[c];
                }
                counts_[target] += static_cast<std::uint64_t>(to - from);
            }
        }
    }

    Picture picture() const
    {
        Picture result{width_, height_, std::vector<std::uint8_t>(sums_.size())};
        for (std::size_t i = 0; i < sums_.size(); ++i) {
            const std::uint64_t count = counts_[i / 3];
            result.rgb[i] = count == 0 ? 0 : static_cast<std::uint8_t>((sums_[i] + count / 2) / count);
        }
        return result;
    }

  private:
    int width_;
    int height_;
    Spans columns_;
    Spans rows_;
    std::vector<std::uint64_t> sums_;
    std::vector<std::uint64_t> counts_;
};

// Everything a decoding pass touches lives here, outside the pass's frame.
struct DecodePass
{
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    int target_width = 0;  // 0: the picture's own size
    int target_height = 0;
    Stretcher* sink = nullptr;  // nullptr: read the header only
    JDIMENSION width = 0;       // of the picture as stored
    JDIMENSION height = 0;
    JDIMENSION output_width = 0;  // after scaling
    JDIMENSION output_height = 0;
    JpegErrors errors;
    jpeg_decompress_struct info;
};

// The decoder shrinks by 1/2, 1/4 or 1/8 almost for free; it is asked for the smallest size that
// still has at least as many pixels as the target in both directions.
unsigned scale_denom(const DecodePass& pass)
{
    if (pass.target_width <= 0 || pass.target_height <= 0) return 1;
    const auto fits = [&](unsigned denom) {
        return (pass.width + denom - 1) / denom >= static_cast<unsigned>(pass.target_width) &&
               (pass.height + denom - 1) / denom >= static_cast<unsigned>(pass.target_height);
    };
    unsigned denom = 8;
    while (denom > 1 && !fits(denom)) denom /= 2;
    return denom;
}

bool run(DecodePass& pass)
{
    pass.info.err = install(pass.errors);
    if (setjmp(pass.errors.jump)) {
        jpeg_destroy_decompress(&pass.info);
        return false;
    }
    jpeg_create_decompress(&pass.info);
    pass.info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&pass.info, pass.data, pass.size);
    jpeg_read_header(&pass.info, TRUE);
    pass.width = pass.info.image_width;
    pass.height = pass.info.image_height;
    const bool cmyk = pass.info.jpeg_color_space == JCS_CMYK || pass.info.jpeg_color_space == JCS_YCCK;
    pass.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    pass.info.scale_num = 1;
    pass.info.scale_denom = scale_denom(pass);
    jpeg_calc_output_dimensions(&pass.info);
    pass.output_width = pass.info.output_width;
    pass.output_height = pass.info.output_height;
    if (pass.sink) {
        jpeg_start_decompress(&pass.info);
        JSAMPARRAY row = (*pass.info.mem->alloc_sarray)(
            reinterpret_cast<j_common_ptr>(&pass.info), JPOOL_IMAGE,
            pass.info.output_width * static_cast<JDIMENSION>(pass.info.output_components), 1);
        while (pass.info.output_scanline < pass.info.output_height) {
            const auto y = static_cast<int>(pass.info.output_scanline);
            if (jpeg_read_scanlines(&pass.info, row, 1) != 1) break;
            pass.sink->add_row(y, row[0], pass.info.output_components, pass.info.saw_Adobe_marker);
        }
        jpeg_finish_decompress(&pass.info);
    }
    jpeg_destroy_decompress(&pass.info);
    return true;
}

[[noreturn]] void not_a_picture(const JpegErrors& errors)
{
    if (errors.pub.msg_code == JERR_NO_BACKING_STORE || errors.pub.msg_code == JERR_OUT_OF_MEMORY)
        throw Error("Картинка слишком велика, чтобы её прочитать: уменьшите её в графическом редакторе");
    throw Error(std::string("Не удалось прочитать картинку JPEG: ") + errors.message);
}

std::unique_ptr<DecodePass> new_pass(std::string_view bytes, int width, int height)
{
    auto pass = std::make_unique<DecodePass>();
    pass->data = reinterpret_cast<const unsigned char*>(bytes.data());
    pass->size = static_cast<unsigned long>(bytes.size());
    pass->target_width = width;
    pass->target_height = height;
    return pass;
}

Picture decode(std::string_view bytes, int width, int height)
{
    if (bytes.empty()) throw Error("Не удалось прочитать картинку JPEG: файл пуст");
    // The header pass learns the sizes; the second pass decodes at the same scale.
    auto header = new_pass(bytes, width, height);
    if (!run(*header)) not_a_picture(header->errors);
    const bool own_size = width <= 0 || height <= 0;
    Stretcher stretcher(static_cast<int>(header->output_width), static_cast<int>(header->output_height),
                        own_size ? static_cast<int>(header->width) : width,
                        own_size ? static_cast<int>(header->height) : height);
    auto rows = new_pass(bytes, width, height);
    rows->sink = &stretcher;
    if (!run(*rows)) not_a_picture(rows->errors);
    return stretcher.picture();
}

// Everything an encoding pass touches lives here, outside the pass's frame.
struct EncodePass
{
    const Picture* picture = nullptr;
    int quality = kLogoQuality;
    unsigned char* buffer = nullptr;  // allocated by the library with malloc
    unsigned long size = 0;
    JpegErrors errors;
    jpeg_compress_struct info;
};

bool run(EncodePass& pass)
{
    pass.info.err = install(pass.errors);
    if (setjmp(pass.errors.jump)) {
        jpeg_destroy_compress(&pass.info);
        return false;
    }
    jpeg_create_compress(&pass.info);
    jpeg_mem_dest(&pass.info, &pass.buffer, &pass.size);
    pass.info.image_width = static_cast<JDIMENSION>(pass.picture->width);
    pass.info.image_height = static_cast<JDIMENSION>(pass.picture->height);
    pass.info.input_components = 3;
    pass.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&pass.info);
    jpeg_set_quality(&pass.info, pass.quality, TRUE);
    jpeg_start_compress(&pass.info, TRUE);
    while (pass.info.next_scanline < pass.info.image_height) {
        // The library only reads the row.
        JSAMPROW row = const_cast<JSAMPLE*>(pass.picture->rgb.data()) +
                       static_cast<std::size_t>(pass.info.next_scanline) * pass.info.image_width * 3;
        jpeg_write_scanlines(&pass.info, &row, 1);
    }
    jpeg_finish_compress(&pass.info);
    jpeg_destroy_compress(&pass.info);
    return true;
}

}  // namespace

Picture decode_jpeg(std::string_view bytes)
{
    return decode(bytes, 0, 0);
}

Picture decode_jpeg(std::string_view bytes, int width, int height)
{
    if (width <= 0 || height <= 0)
        throw Error("Картинка должна иметь хотя бы один пиксель в ширину и в высоту");
    return decode(bytes, width, height);
}

std::string encode_jpeg(const Picture& picture, int quality)
{
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() !=
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3)
        throw Error("Картинку нельзя записать в JPEG: её размеры не сходятся с её точками");
    auto pass = std::make_unique<EncodePass>();
    pass->picture = &picture;
    pass->quality = quality;
    const bool written = run(*pass);
    const std::unique_ptr<unsigned char, decltype(&std::free)> buffer(pass->buffer, &std::free);
    if (!written) throw Error(std::string("Не удалось записать картинку JPEG: ") + pass->errors.message);
    return std::string(reinterpret_cast<const char*>(buffer.get()), pass->size);
}

void store_logo(const std::filesystem::path& source, const std::filesystem::path& target)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) throw Error("Не удалось открыть файл «" + source.string() + "»");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Error("Не удалось прочитать файл «" + source.string() + "»");
    Picture logo;
    try {
        logo = decode_jpeg(bytes, kLogoSize, kLogoSize);
    } catch (const Error& error) {
        throw Error("Файл «" + source.string() + "» не подходит для лого. " + error.what());
    }
    base::write_file_atomically(target, encode_jpeg(logo, kLogoQuality));
}

}  // namespace menu::app
