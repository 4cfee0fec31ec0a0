#pragma once
// One record of the item table as a value: the fields the editor reads and
// writes, and every other byte kept as it was read.
//
// Western editions use 44-byte records, Japanese ones 40 bytes, with every
// field after the name 4 bytes earlier.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

struct ItemRecordLayout {
    std::size_t size;
    std::size_t nameSize;
    std::size_t index;        // 2 bytes: the item's own number
    std::size_t price;        // 2 bytes, little-endian
    std::size_t effectValue;  // 1 byte
    std::size_t description;  // 4 bytes: pointer, 0x08000000 + offset
    std::size_t pocket;       // 1 byte
    std::size_t holdEffect;      // 1 byte, before effectValue (its parameter)
    std::size_t importance;      // 1 byte
    std::size_t registrability;  // 1 byte
    std::size_t type;            // 1 byte, after the pocket
    std::size_t fieldUse;        // 4 bytes: the function the bag calls, 0 for none
    std::size_t battleUsage;     // 1 byte
    std::size_t battleUse;       // 4 bytes: the function a battle calls, 0 for none
    std::size_t secondaryId;     // 1 byte

    [[nodiscard]] static const ItemRecordLayout& forSize(std::size_t recordSize);
};

class ItemRecord {
public:
    // `bytes` must hold a whole record of 44 or 40 bytes.
    [[nodiscard]] static ItemRecord fromBytes(std::string_view bytes);
    [[nodiscard]] const std::string& toBytes() const { return bytes_; }

    [[nodiscard]] const ItemRecordLayout& layout() const { return *layout_; }

    // The name bytes up to, not including, the first 0xFF (the whole record
    // when there is none).
    [[nodiscard]] std::string nameBytes() const;
    [[nodiscard]] std::uint16_t index() const { return read16(layout_->index); }
    [[nodiscard]] std::uint16_t price() const { return read16(layout_->price); }
    [[nodiscard]] std::uint8_t effectValue() const { return byteAt(layout_->effectValue); }
    [[nodiscard]] std::uint8_t pocket() const { return byteAt(layout_->pocket); }
    [[nodiscard]] std::uint8_t holdEffect() const { return byteAt(layout_->holdEffect); }
    [[nodiscard]] std::uint8_t importance() const { return byteAt(layout_->importance); }
    [[nodiscard]] std::uint8_t registrability() const { return byteAt(layout_->registrability); }
    [[nodiscard]] std::uint8_t type() const { return byteAt(layout_->type); }
    [[nodiscard]] std::uint8_t battleUsage() const { return byteAt(layout_->battleUsage); }
    [[nodiscard]] std::uint8_t secondaryId() const { return byteAt(layout_->secondaryId); }
    // The two function pointers as the record holds them (0 for none; a
    // Thumb function's address has its lowest bit set).
    [[nodiscard]] std::uint32_t fieldUsePointer() const;
    [[nodiscard]] std::uint32_t battleUsePointer() const;
    // The pointer's low three bytes as a file offset; the high byte is not
    // looked at.
    [[nodiscard]] std::uint32_t descriptionOffset() const;
    // The file offset of the description in a file of `romSize` bytes: the
    // one the pointer names when it points into the file (0x09... into the
    // second half of a 32 MiB cartridge), else descriptionOffset().
    [[nodiscard]] std::uint32_t descriptionOffsetIn(std::uint64_t romSize) const;
    // The pointer's four bytes as one word.
    [[nodiscard]] std::uint32_t descriptionPointer() const;

    void setPrice(std::uint16_t price);
    void setEffectValue(std::uint8_t value) { setByte(layout_->effectValue, value); }
    void setPocket(std::uint8_t pocket) { setByte(layout_->pocket, pocket); }
    // Stores the pointer to the offset (below 32 MiB): 0x08000000 + offset.
    void setDescriptionOffset(std::uint32_t offset);

private:
    explicit ItemRecord(std::string bytes);
    [[nodiscard]] std::uint8_t byteAt(std::size_t at) const
    {
        return static_cast<std::uint8_t>(bytes_[at]);
    }
    [[nodiscard]] std::uint16_t read16(std::size_t at) const
    {
        return static_cast<std::uint16_t>(byteAt(at) | (byteAt(at + 1) << 8));
    }
    void setByte(std::size_t at, std::uint8_t value) { bytes_[at] = static_cast<char>(value); }

    std::string bytes_;
    const ItemRecordLayout* layout_;
};

}  // namespace velmora
