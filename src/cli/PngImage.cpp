/*
 * Turns an RGBA picture into PNG bytes in memory through libpng's simplified write call, and tells
 * PNG bytes from other bytes by their signature. rgbaPng checks the size first, then calls the
 * writer twice: once to measure the output and once to fill a buffer of that size.
 */
#include "cli/PngImage.h"

#include <png.h>

namespace velmora::cli {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";

}  // namespace

std::string rgbaPng(int width, int height, std::span<const std::uint8_t> rgba)
{
    // The bytes must be width times height times 4; for example, a 2 by 3 picture needs exactly
    // 24.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw PngError("the picture's size and its bytes do not match");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw PngError(image.message);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr))
        throw PngError(image.message);
    // Trimmed to the size the second call reports.
    bytes.resize(size);
    return bytes;
}

// Bytes shorter than the signature compare unequal, so they give false.
bool looksLikePng(std::string_view bytes) { return bytes.substr(0, kSignature.size()) == kSignature; }

}  // namespace velmora::cli
