/*
 * Writes numbers as little-endian byte text: 0x08001234 becomes bytes 34 12 00 08, low half then
 * high half.
 */
#include "rom/GbaPointer.h"

namespace velmora {

std::string le16Bytes(std::uint16_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string le32Bytes(std::uint32_t value)
{
    return le16Bytes(static_cast<std::uint16_t>(value & 0xFFFF)) + le16Bytes(static_cast<std::uint16_t>(value >> 16));
}

}  // namespace velmora
