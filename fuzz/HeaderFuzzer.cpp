// Header identification on any bytes: the fields, the edition, its family,
// language and maker, and the data-file section it would use.
#include <cstdint>
#include <string_view>

#include "rom/DataFiles.h"
#include "rom/RomHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.size() < velmora::RomHeader::kSize) return 0;  // no game, as identification says
    const velmora::RomHeader header = velmora::RomHeader::fromBytes(bytes);
    (void)header.isSupported();
    (void)velmora::familyCode(header.family());
    (void)velmora::languageStringNumber(header.languageLetter());
    (void)velmora::makerName(header.makerCode);
    (void)velmora::dataSectionOf(header);
    return 0;
}
