#include "items/ItemRecord.h"

#include <stdexcept>

#include "rom/GbaPointer.h"

namespace velmora {
namespace {

constexpr ItemRecordLayout kWestern{44, 14, 14, 16, 19, 20, 26};
constexpr ItemRecordLayout kJapanese{40, 12, 10, 12, 15, 16, 22};

}  // namespace

const ItemRecordLayout& ItemRecordLayout::forSize(std::size_t recordSize)
{
    if (recordSize == kWestern.size) return kWestern;
    if (recordSize == kJapanese.size) return kJapanese;
    throw std::invalid_argument("an item record has 44 or 40 bytes");
}

ItemRecord::ItemRecord(std::string bytes)
    : bytes_(std::move(bytes)), layout_(&ItemRecordLayout::forSize(bytes_.size()))
{
}

ItemRecord ItemRecord::fromBytes(std::string_view bytes)
{
    return ItemRecord(std::string(bytes));
}

std::string ItemRecord::nameBytes() const
{
    return bytes_.substr(0, bytes_.find('\xFF'));
}

std::uint32_t ItemRecord::descriptionPointer() const
{
    return readLe32(bytes_, layout_->description);
}

std::uint32_t ItemRecord::descriptionOffset() const
{
    return descriptionPointer() & 0x00FF'FFFF;
}

std::uint32_t ItemRecord::descriptionOffsetIn(std::uint64_t romSize) const
{
    return romOffsetOf(descriptionPointer(), romSize).value_or(descriptionOffset());
}

void ItemRecord::setPrice(std::uint16_t price)
{
    setByte(layout_->price, static_cast<std::uint8_t>(price & 0xFF));
    setByte(layout_->price + 1, static_cast<std::uint8_t>(price >> 8));
}

void ItemRecord::setDescriptionOffset(std::uint32_t offset)
{
    bytes_.replace(layout_->description, 4, le32Bytes(pointerTo(offset % kMaxRomSize)));
}

}  // namespace velmora
