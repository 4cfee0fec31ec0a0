#pragma once
// PNG files of RGBA pictures, through libpng's simplified interface (which
// reports failures as values, with no long jumps through our frames).
// Built only where libpng is found (see CMakeLists.txt).

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora::cli {

class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The PNG file of a picture of 8-bit red, green, blue and alpha, row by
// row. Throws PngError.
[[nodiscard]] std::string rgbaPng(int width, int height, std::span<const std::uint8_t> rgba);

// Whether the bytes start as a PNG file does.
[[nodiscard]] bool looksLikePng(std::string_view bytes);

}  // namespace velmora::cli
