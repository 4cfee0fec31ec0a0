// The games' LZ77 decoder and the item icons on any input: the input as
// a stream of an icon's and a palette's size and of the size its header
// claims, and as a ROM image whose icon table is found and every icon
// decoded.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "items/ItemIconTable.h"
#include "rom/Lz77.h"

namespace {

// What comes out is exactly the size asked for, or a refusal.
void decompress(std::string_view stream, std::size_t size)
{
    const auto result = velmora::decompressLz77(stream, size);
    if (const auto* bytes = std::get_if<std::string>(&result); bytes && bytes->size() != size) std::abort();
}

// Every pixel transparent as 0, 0, 0, 0 or opaque.
void checkIcon(const velmora::ItemIcon& icon)
{
    for (std::size_t at = 0; at < icon.rgba.size(); at += 4) {
        const std::uint8_t alpha = icon.rgba[at + 3];
        if (alpha == 0 && (icon.rgba[at] | icon.rgba[at + 1] | icon.rgba[at + 2]) != 0) std::abort();
        if (alpha != 0 && alpha != 0xFF) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    decompress(input, velmora::ItemIcon::kTileBytes);
    decompress(input, velmora::ItemIcon::kPaletteBytes);
    if (input.size() >= 4) {  // the size the header claims, up to 64 KiB
        const std::size_t claimed = static_cast<std::uint8_t>(input[1]) | static_cast<std::uint8_t>(input[2]) << 8;
        decompress(input, claimed);
    }

    const velmora::PointerCensus census(input);
    const auto table = velmora::findItemIconTable(input, census);
    if (!table) return 0;
    if (table->count < 1 || table->offset >= input.size()) std::abort();
    if (!velmora::itemIconIn(input, *table, 0)) std::abort();  // item 0's icon is where the table starts
    for (int item = 0; item <= table->count; ++item)
        if (const auto icon = velmora::itemIconIn(input, *table, item)) checkIcon(*icon);
    return 0;
}
