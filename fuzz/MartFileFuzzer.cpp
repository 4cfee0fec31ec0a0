// The .mart reader on any bytes, and importing what it accepts into a mart.
#include <cstdint>
#include <string_view>

#include "exchange/MartFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto parsed = velmora::parseMartFile(bytes);
    if (const auto* file = std::get_if<velmora::MartFile>(&parsed)) {
        velmora::Mart onShow;
        onShow.offset = 0x1000;
        onShow.count = 13;
        for (const int itemCount : {0, 1, 374, 65535}) (void)velmora::importInto(onShow, *file, itemCount);
    }
    return 0;
}
