/*
 * Checks an item's typed entries and turns accepted ones into byte patches for its record and its
 * description text. changedEntries() drops the entries that still show the stored value, check()
 * runs the remaining ones through the parse functions into an ItemChange and stops at the first
 * refusal, and changePatches() rereads the record, sets only the changed fields and patches the
 * whole record. planDescription() adds the text's placement through placeDescription, and save()
 * passes all patches to RomWriter in a single write. Names take their own path through nameBytes
 * and namePatches.
 */
#include "editing/ItemEditing.h"

#include <charconv>
#include <limits>

#include "rom/ByteReaders.h"
#include "rom/GbaPointer.h"
#include "text/TextCodec.h"
#include "text/Utf8.h"

namespace velmora {
namespace {

// Seven hex digits reach every offset of a 32 MiB cartridge.
constexpr std::size_t kMaxOffsetDigits = 7;

// Trims only spaces and tabs; an all-blank text gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// An empty text is not all digits, so an empty entry is refused.
bool allDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// An optional minus and digits; a number too large for the type saturates,
// so "99999999999" still reads as "above 255".
std::optional<long long> wholeNumber(std::string_view text)
{
    text = trimmed(text);
    const bool negative = text.starts_with('-');
    if (!allDigits(negative ? text.substr(1) : text)) return std::nullopt;
    long long value = 0;
    // The text still holds any minus sign, which from_chars reads for a signed type.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // For example "99999999999999999999" gives the largest long long, which wholeNumberUpTo then
    // refuses as above its limit.
    if (result.ec == std::errc::result_out_of_range)
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return value;
}

}  // namespace

int messageNumberOf(ItemEditError error)
{
    switch (error) {
    case ItemEditError::PriceNotAWholeNumber: return 1101;
    case ItemEditError::ItemValueNotAWholeNumber: return 1102;
    case ItemEditError::NoPocketChosen: return 1103;
    case ItemEditError::OffsetNotHex: return 1104;
    case ItemEditError::OffsetOutsideFile: return 1105;
    case ItemEditError::NameEmpty: return 1106;
    case ItemEditError::NameHoldsEndByte: return 1113;
    case ItemEditError::NameTooLong: return 1107;
    case ItemEditError::NameDoesNotFit: return 1108;
    case ItemEditError::NameOfJapaneseEdition: return 1109;
    }
    // For a value outside the listed errors, the price message is used.
    return 1101;
}

std::array<int, 5> pocketStringNumbers(std::string_view title)
{
    // For these two titles the fifth string moves to second place; the rest keep their order.
    if (title == "POKEMON FIRE" || title == "POKEMON LEAF") return {167, 171, 168, 169, 170};
    return {167, 168, 169, 170, 171};
}

// The text as a whole number from 0 to `most` (no sign), spaces around it
// allowed; none for anything else.
std::optional<long long> wholeNumberUpTo(std::string_view text, long long most)
{
    text = trimmed(text);
    // allDigits runs first, so a minus sign is refused here: "-0" gives none.
    const auto value = allDigits(text) ? wholeNumber(text) : std::nullopt;
    // For example, price "70000" exceeds 65535 and gives none, which parsePrice reports as
    // PriceNotAWholeNumber.
    if (!value || *value > most) return std::nullopt;
    return value;
}

Checked<std::uint16_t> parsePrice(std::string_view text)
{
    const auto value = wholeNumberUpTo(text, std::numeric_limits<std::uint16_t>::max());
    if (!value) return ItemEditError::PriceNotAWholeNumber;
    return static_cast<std::uint16_t>(*value);
}

Checked<std::uint8_t> parseItemValue(std::string_view text)
{
    const auto value = wholeNumberUpTo(text, std::numeric_limits<std::uint8_t>::max());
    if (!value) return ItemEditError::ItemValueNotAWholeNumber;
    return static_cast<std::uint8_t>(*value);
}

Checked<std::uint8_t> parsePocket(int entry)
{
    // Entry 0 is accepted and writes pocket 0; -1, no entry chosen, is refused.
    if (entry < 0 || entry > 5) return ItemEditError::NoPocketChosen;
    return static_cast<std::uint8_t>(entry);
}

Checked<std::uint32_t> parseDescriptionOffset(std::string_view text, std::uint64_t romSize)
{
    text = trimmed(text);
    // The form the windows show offsets in, 0x3D52B2 (4035250), is read as
    // its hex part; the decimal beside it must agree.
    if (const auto shown = parseHexAndDecimal(text)) {
        // Checked against the file's size just as a plain hex entry is.
        if (*shown >= romSize) return ItemEditError::OffsetOutsideFile;
        return static_cast<std::uint32_t>(*shown);
    }
    // The prefix is dropped before the digits are counted, so "0x" with seven digits is still
    // accepted.
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    // Seven hex digits reach at most 0xFFFFFFF, which fits a uint32_t, so the conversion below
    // cannot overflow and its result is not checked.
    if (text.size() > kMaxOffsetDigits || !isHexDigits(text)) return ItemEditError::OffsetNotHex;
    std::uint32_t offset = 0;
    std::from_chars(text.data(), text.data() + text.size(), offset, 16);
    if (offset >= romSize) return ItemEditError::OffsetOutsideFile;
    return offset;
}

std::string descriptionOffsetText(std::uint32_t offset)
{
    const std::string digits = hexNumber(offset);
    // Padded to six digits: 0x3C gives "00003C", while 0x1000000 keeps its seven digits.
    return std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}

Checked<HexBytes> nameBytes(std::string_view name, std::size_t nameFieldSize)
{
    // Counts decoded characters, not bytes, so one non-ASCII character counts once.
    const std::size_t characters = decodeUtf8(name).size();
    if (characters == 0) return ItemEditError::NameEmpty;
    if (characters > kMaxNameCharacters) return ItemEditError::NameTooLong;
    const HexBytes encoded = encodeText(name, 0);
    for (std::size_t at = 0; at < encoded.size(); at += 2)
        if (encoded.compare(at, 2, "FF") == 0) return at == 0 ? ItemEditError::NameEmpty : ItemEditError::NameHoldsEndByte;
    // characters is 1 ... 12 here, so 13 - characters never underflows: 12 characters get one
    // filler byte, 1 character gets seven.
    const std::size_t fillers = (13 - characters) / 2 + 1;
    // Counted in bytes. Twelve one-byte characters need 12 + 1 end byte + 1 filler = 14 bytes of
    // the Name field.
    if (encoded.size() / 2 + 1 + fillers > nameFieldSize) return ItemEditError::NameDoesNotFit;
    return encoded + "FF" + std::string(2 * fillers, '0');
}

// --- ItemEditing -----------------------------------------------------------

ItemRecord ItemEditing::read(int item) const
{
    const std::uint64_t offset = recordOffset(item);
    const std::size_t size = rom_.items.recordSize;
    const RawBytes bytes = rom_.file.read(offset, size);
    // A short read, as at the end of the file, throws instead of decoding a partial record.
    if (bytes.size() != size) throw RomError(RomErrorKind::ReadFailed, rom_.file.path(), 0, offset);
    return ItemRecord::fromBytes(bytes);
}

std::string ItemEditing::description(std::uint32_t offset) const
{
    const RawBytes bytes = readBytesUntil(rom_.file, numberToEvenHex(offset), kMaxDescriptionBytes, "FF");
    return decodeText(bytes, rom_.items.japanese ? -1 : 0);
}

Checked<std::uint32_t> ItemEditing::checkDescriptionOffset(std::string_view text) const
{
    return parseDescriptionOffset(text, rom_.file.size());
}

namespace {

// The checked value of an entry given, none for one not given; false when
// the entry was refused (`error` says why).
template <typename T, typename Entry, typename Parse>
bool checkEntry(const std::optional<Entry>& entry, Parse parse, std::optional<T>& value,
                std::optional<ItemEditError>& error)
{
    // After an earlier refusal, later entries are not parsed, so the first refusal is the one
    // reported. An entry not given leaves the value none and counts as accepted.
    if (!entry || error) return !error;
    const auto checked = parse(*entry);
    if (!checked) error = checked.error();
    else value = *checked;
    return checked.ok();
}

}  // namespace

std::uint32_t ItemEditing::descriptionOffsetOf(const ItemRecord& record) const
{
    return record.descriptionOffsetIn(rom_.file.size());
}

ItemEntries ItemEditing::changedEntries(const ItemEntries& shown, const ItemRecord& stored) const
{
    ItemEntries changed = shown;
    // Compared as text: "0100" shown for a stored 100 counts as changed and is written as 100.
    if (shown.price == std::to_string(stored.price())) changed.price.reset();
    // A stored pocket above 5 shows as -1, so -1 keeps it rather than refusing it as no pocket.
    if (shown.pocket == stored.pocket() || (shown.pocket == -1 && stored.pocket() > 5)) changed.pocket.reset();
    if (shown.itemValue == std::to_string(stored.effectValue())) changed.itemValue.reset();
    const std::uint32_t offset = descriptionOffsetOf(stored);
    // Unchanged only when the text matches and the stored pointer is exactly pointerTo(offset);
    // any other pointer bytes get rewritten.
    if (shown.descriptionOffset == descriptionOffsetText(offset) && stored.descriptionPointer() == pointerTo(offset))
        changed.descriptionOffset.reset();
    return changed;
}

Checked<ItemChange> ItemEditing::check(const ItemEntries& entries) const
{
    ItemChange change;
    std::optional<ItemEditError> error;
    checkEntry(entries.price, parsePrice, change.price, error);
    checkEntry(entries.pocket, parsePocket, change.pocket, error);
    checkEntry(entries.itemValue, parseItemValue, change.effectValue, error);
    checkEntry(entries.descriptionOffset, [&](std::string_view text) { return checkDescriptionOffset(text); },
               change.descriptionOffset, error);
    if (error) return *error;
    return change;
}

Patches ItemEditing::changePatches(int item, const ItemChange& change) const
{
    // The record is read again, so every field left out of the change keeps the bytes the file
    // holds.
    ItemRecord record = read(item);
    if (change.price) record.setPrice(*change.price);
    if (change.pocket) record.setPocket(*change.pocket);
    if (change.effectValue) record.setEffectValue(*change.effectValue);
    if (change.descriptionOffset) record.setDescriptionOffset(*change.descriptionOffset);
    // One patch covering the whole record at its offset.
    return {{recordOffset(item), record.toBytes()}};
}

WriteReport ItemEditing::save(RomWriter& writer, int item, const ItemChange& change) const
{
    return writer.write(changePatches(item, change));
}

DescriptionBox ItemEditing::descriptionBox(std::uint8_t pocket) const
{
    return descriptionBoxOf(rom_.header.family(), rom_.items.japanese, pocket);
}

DescriptionSharing ItemEditing::descriptionSharing(int item) const
{
    return velmora::descriptionSharing(rom_, wholeFile().bytes(), item);
}

std::variant<DescriptionPlan, DescriptionRefusal> ItemEditing::planDescription(int item, const ItemChange& change,
                                                                               std::string_view text) const
{
    const ItemRecord record = read(item);
    const std::uint32_t stored = descriptionOffsetOf(record);
    // A text equal to the stored one, once line breaks are put in display form, gives a plan with
    // no patches that keeps the stored offset.
    if (withDisplayLineBreaks(text) == description(stored)) return DescriptionPlan{.offset = stored};
    // Refused because the new text is placed relative to the stored offset, not the newly typed
    // one.
    if (change.descriptionOffset && *change.descriptionOffset != stored)
        return DescriptionRefusal{.kind = DescriptionRefusalKind::OffsetChangedToo};
    // Measured against the box of the pocket in the change, or of the stored pocket when the
    // change keeps it.
    auto bytes = encodeDescription(text, rom_.items.japanese, descriptionBox(change.pocket.value_or(record.pocket())));
    if (const auto* refusal = std::get_if<DescriptionRefusal>(&bytes)) return *refusal;
    return placeDescription(rom_, wholeFile().bytes(), item, stored, std::get<RawBytes>(bytes));
}

Patches ItemEditing::changePatches(int item, ItemChange change, const DescriptionPlan& description) const
{
    // A moved text makes the record's pointer name its new offset, overriding any offset in the
    // change.
    if (description.moved) change.descriptionOffset = description.offset;
    Patches patches = changePatches(item, change);
    // The record's patch comes first and the text's patches follow, so one write covers both.
    patches.insert(patches.end(), description.patches.begin(), description.patches.end());
    return patches;
}

WriteReport ItemEditing::save(RomWriter& writer, int item, const ItemChange& change,
                              const DescriptionPlan& description) const
{
    return writer.write(changePatches(item, change, description));
}

FileView ItemEditing::wholeFile() const
{
    // The file's bytes up to kMaxRomSize, read at once, for the scans of DescriptionPlacement.
    return rom_.file.view(kMaxRomSize);
}

Checked<Patches> ItemEditing::namePatches(int item, std::string_view name) const
{
    // Refused before any encoding is done.
    if (!canRename()) return ItemEditError::NameOfJapaneseEdition;
    const auto bytes = nameBytes(name, ItemRecordLayout::forSize(rom_.items.recordSize).nameSize);
    if (!bytes) return bytes.error();
    // The name bytes start at the record's first byte; the record's other bytes are not touched.
    return Patches{{recordOffset(item), hexToRaw(*bytes)}};
}

Checked<WriteReport> ItemEditing::rename(RomWriter& writer, int item, std::string_view name) const
{
    const auto patches = namePatches(item, name);
    // A refused name returns its reason without calling the writer.
    if (!patches) return patches.error();
    return writer.write(*patches);
}

}  // namespace velmora
