/*
 * Picks one of two fixed field layouts by record size, then reads and writes an item record's
 * fields in place in its own byte copy, so bytes no accessor touches keep their values. The
 * constructor binds the layout once from the byte count, and every accessor and setter indexes
 * through it, with multi-byte fields little-endian.
 */
#include "items/ItemRecord.h"

#include <stdexcept>

#include "rom/GbaPointer.h"

namespace velmora {
namespace {

// The Japanese record has a name of 10 bytes: every field from the price
// on lies 4 bytes earlier.
constexpr ItemRecordLayout kWestern{.size = 44, .nameSize = 14, .index = 14, .price = 16, .effectValue = 19,
                                    .description = 20, .pocket = 26, .holdEffect = 18, .importance = 24,
                                    .registrability = 25, .type = 27, .fieldUse = 28, .battleUsage = 32,
                                    .battleUse = 36, .secondaryId = 40};
// Each field from the price on sits 4 bytes before its western place: the description pointer
// moves from 20 to 16 and battleUse from 36 to 32.
constexpr ItemRecordLayout kJapanese{.size = 40, .nameSize = 12, .index = 10, .price = 12, .effectValue = 15,
                                     .description = 16, .pocket = 22, .holdEffect = 14, .importance = 20,
                                     .registrability = 21, .type = 23, .fieldUse = 24, .battleUsage = 28,
                                     .battleUse = 32, .secondaryId = 36};

}  // namespace

const ItemRecordLayout& ItemRecordLayout::forSize(std::size_t recordSize)
{
    if (recordSize == kWestern.size) return kWestern;
    if (recordSize == kJapanese.size) return kJapanese;
    // No other size yields a layout, so no ItemRecord is built whose layout could index past its
    // bytes.
    throw std::invalid_argument("an item record has 44 or 40 bytes");
}

// layout_ reads bytes_.size() after the move; this relies on bytes_ being declared before layout_,
// since members initialise in declaration order.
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

std::uint32_t ItemRecord::fieldUsePointer() const
{
    return readLe32(bytes_, layout_->fieldUse);
}

std::uint32_t ItemRecord::battleUsePointer() const
{
    return readLe32(bytes_, layout_->battleUse);
}

std::uint32_t ItemRecord::descriptionOffset() const
{
    // Keeps the low 24 bits: 0x08123456 gives 0x123456, but 0x09123456 also gives 0x123456, losing
    // the 16 MiB bank that descriptionOffsetIn keeps.
    return descriptionPointer() & 0x00FF'FFFF;
}

std::uint32_t ItemRecord::descriptionOffsetIn(std::uint64_t romSize) const
{
    // When romOffsetOf rejects the pointer for this file size, the masked offset is returned
    // instead, so a value always results.
    return romOffsetOf(descriptionPointer(), romSize).value_or(descriptionOffset());
}

void ItemRecord::setPrice(std::uint16_t price)
{
    // Low byte first: a price of 300 (0x012C) stores 0x2C at price and 0x01 at price + 1.
    setByte(layout_->price, static_cast<std::uint8_t>(price & 0xFF));
    setByte(layout_->price + 1, static_cast<std::uint8_t>(price >> 8));
}

void ItemRecord::setDescriptionOffset(std::uint32_t offset)
{
    // The offset is wrapped modulo kMaxRomSize before pointerTo builds the GBA pointer, whose
    // little-endian bytes take the 4 bytes of the description field.
    bytes_.replace(layout_->description, 4, le32Bytes(pointerTo(offset % kMaxRomSize)));
}

}  // namespace velmora
