#pragma once
// The rules of item editing: which entries for an item's price, pocket,
// item value and description offset are accepted, which name can be
// written, and the bytes each change writes. Shared by the item editor
// window and the command-line tool, so both refuse the same input.
//
// Every check runs before anything is written: an entry that is refused
// leaves the whole file as it was. Only the fields being changed are
// checked and written; the others keep their bytes as the file holds
// them, even where they hold what the editor would not accept (a pocket
// above 5, a description pointer past the end of the file).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "editing/DescriptionPlacement.h"
#include "game/LoadedRom.h"
#include "items/DescriptionBox.h"
#include "items/DescriptionText.h"
#include "items/ItemRecord.h"
#include "rom/FileView.h"
#include "rom/HexText.h"
#include "rom/RomWriter.h"

namespace velmora {

enum class ItemEditError {
    PriceNotAWholeNumber,      // not a whole number from 0 to 65535
    ItemValueNotAWholeNumber,  // not a whole number from 0 to 255
    NoPocketChosen,            // none of the six pockets 0 ... 5
    OffsetNotHex,              // not one to seven hex digits
    OffsetOutsideFile,         // at or past the end of the ROM file
    NameEmpty,
    NameHoldsEndByte,          // [&HFF]: the game would end the name there
    NameTooLong,               // 13 characters or more
    NameDoesNotFit,            // with end byte and fillers longer than the Name field
    NameOfJapaneseEdition,     // Japanese names cannot be written
};

// The string-table entry that tells the user why an entry was refused;
// the offset message takes the offset as %1.
[[nodiscard]] int messageNumberOf(ItemEditError error);

// A checked value, or the reason it was refused.
template <typename T>
class Checked {
public:
    Checked(T value) : state_(std::move(value)) {}
    Checked(ItemEditError error) : state_(error) {}

    [[nodiscard]] bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    [[nodiscard]] const T& operator*() const { return std::get<T>(state_); }
    [[nodiscard]] const T* operator->() const { return &std::get<T>(state_); }
    [[nodiscard]] ItemEditError error() const { return std::get<ItemEditError>(state_); }

private:
    std::variant<T, ItemEditError> state_;
};

// Longest new name, counted in characters as typed.
inline constexpr std::size_t kMaxNameCharacters = 12;

// Digits only, blanks around them aside, 0 ... 65535.
[[nodiscard]] Checked<std::uint16_t> parsePrice(std::string_view text);
// Digits only, blanks around them aside, 0 ... 255.
[[nodiscard]] Checked<std::uint8_t> parseItemValue(std::string_view text);
// The position of the chosen entry of the six pockets; -1 for none.
// Entry 0 is "N/A", entries 1 ... 5 are these string-table entries, in the
// order of the game's bag.
[[nodiscard]] std::array<int, 5> pocketStringNumbers(std::string_view title);
[[nodiscard]] Checked<std::uint8_t> parsePocket(int entry);
// One to seven hex digits, blanks around them aside, read as a number
// ("3C" is 0x00003C), lying inside a file of `romSize` bytes (seven digits
// reach the second half of a 32 MiB cartridge).
[[nodiscard]] Checked<std::uint32_t> parseDescriptionOffset(std::string_view text,
                                                            std::uint64_t romSize);
// Six upper-case hex digits, the form the editor shows; seven from 16 MiB
// on.
[[nodiscard]] std::string descriptionOffsetText(std::uint32_t offset);

// The bytes a new name writes from the record's first byte (HexBytes): the
// encoded name, 0xFF, then (13 - n) / 2 + 1 bytes 0x00 for n characters.
// The rest of the Name field keeps what it holds. A name whose encoding
// holds the end byte 0xFF ([&HFF]) is refused: the game would end it there.
[[nodiscard]] Checked<HexBytes> nameBytes(std::string_view name, std::size_t nameFieldSize);

// The user's entries for one item, as typed; none keeps the field as the
// file holds it.
struct ItemEntries {
    std::optional<std::string> price;
    std::optional<int> pocket;  // -1: no entry chosen
    std::optional<std::string> itemValue;
    std::optional<std::string> descriptionOffset;
};

// The fields to write; none keeps the field's bytes.
struct ItemChange {
    std::optional<std::uint16_t> price;
    std::optional<std::uint8_t> pocket;
    std::optional<std::uint8_t> effectValue;
    std::optional<std::uint32_t> descriptionOffset;
};

// Reading and changing the items of one loaded ROM. File access throws
// RomError.
class ItemEditing {
public:
    explicit ItemEditing(const LoadedRom& rom) : rom_(rom) {}

    [[nodiscard]] const LoadedRom& rom() const { return rom_; }
    // Japanese names cannot be written.
    [[nodiscard]] bool canRename() const { return !rom_.items.japanese; }

    // The whole record of item 1 ... count.
    [[nodiscard]] ItemRecord read(int item) const;
    // The description text at the offset: up to 0xFF, at most 500 bytes.
    [[nodiscard]] std::string description(std::uint32_t offset) const;
    // Where the record's description lies in this ROM (see
    // ItemRecord::descriptionOffsetIn).
    [[nodiscard]] std::uint32_t descriptionOffsetOf(const ItemRecord& record) const;

    // The entries that change the stored record: the editor shows every
    // field, and those still showing what the record holds are left out. A
    // pocket with no entry of its own (above 5) shows none chosen, which
    // keeps it; a description pointer that is not the pointer to the offset
    // shown (a high byte other than 0x08, 0x09) counts as changed, and is
    // written as that pointer.
    [[nodiscard]] ItemEntries changedEntries(const ItemEntries& shown, const ItemRecord& stored) const;

    // The first entry given that is refused, in the order price, pocket,
    // item value, description offset; otherwise the change.
    [[nodiscard]] Checked<ItemChange> check(const ItemEntries& entries) const;
    [[nodiscard]] Checked<std::uint32_t> checkDescriptionOffset(std::string_view text) const;
    // The bytes a save writes: the item's record with the fields of the
    // change, every other byte as the file holds it. A description pointer
    // that already names the offset (0x08... or, from 16 MiB on, 0x09...)
    // keeps its bytes; any other gets the pointer to the offset.
    [[nodiscard]] Patches changePatches(int item, const ItemChange& change) const;
    // Writes them in one go: every field of the change, or none.
    WriteReport save(RomWriter& writer, int item, const ItemChange& change) const;

    // The game's window for the description of an item in `pocket`.
    [[nodiscard]] DescriptionBox descriptionBox(std::uint8_t pocket) const;
    // The other items and pointers that use this item's description too.
    [[nodiscard]] DescriptionSharing descriptionSharing(int item) const;
    // What saving `change` with the description text `text` (display text,
    // lines separated by LF or CR LF) writes for the text: nothing when it
    // is the text the file holds, else its bytes in place or in free space
    // (see DescriptionPlacement.h), checked against the box of the pocket
    // the item will be in (the stored one when the change keeps it). A new
    // text refuses a different description offset in the same save: the
    // text would not go where the offset points.
    [[nodiscard]] std::variant<DescriptionPlan, DescriptionRefusal> planDescription(int item, const ItemChange& change,
                                                                                  std::string_view text) const;
    // The record's bytes as changePatches() gives them, its pointer naming
    // the text where the plan moved it, and the text's bytes.
    [[nodiscard]] Patches changePatches(int item, ItemChange change, const DescriptionPlan& description) const;
    // Writes them in one go: the fields and the text, or nothing.
    WriteReport save(RomWriter& writer, int item, const ItemChange& change, const DescriptionPlan& description) const;

    // The bytes of nameBytes() at the item's record; refused on a Japanese
    // edition.
    [[nodiscard]] Checked<Patches> namePatches(int item, std::string_view name) const;
    [[nodiscard]] Checked<WriteReport> rename(RomWriter& writer, int item, std::string_view name) const;

private:
    [[nodiscard]] std::uint64_t recordOffset(int item) const { return rom_.items.recordOffset(item); }
    // The file's bytes as far as a ROM reaches, read at once.
    [[nodiscard]] FileView wholeFile() const;

    const LoadedRom& rom_;
};

// At most this many bytes of a description are read.
inline constexpr std::int16_t kMaxDescriptionBytes = 500;

}  // namespace velmora
