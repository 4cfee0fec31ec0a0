/*
 * Builds a synthetic GBA ROM image, plus the ini data files that describe it, for tests. The
 * constructor gives a record to every item number of the title's family, and chained setters
 * change items and add marts, clerk scripts, icons, noise and raw byte patches. image() lays out
 * the header, the item table and its references, the marts with their clerk scripts, the icon
 * table and then the patches, so the patches win. write() saves the image and the inis in a
 * temporary folder and returns where everything lies.
 */
#include "support/SyntheticRom.h"

#include <fstream>
#include <stdexcept>

#include "items/ItemTable.h"
#include "rom/GameFamily.h"
#include "support/Files.h"

namespace velmora::test {
namespace {

void put(std::string& image, std::uint64_t offset, std::string_view bytes)
{
    // The sum is taken in 64 bits, so it cannot wrap. Bytes past the end throw instead of growing
    // the image.
    if (offset + bytes.size() > image.size())
        throw std::out_of_range("synthetic ROM too small for its contents");
    image.replace(offset, bytes.size(), bytes);
}

std::string le16(std::uint16_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string le32(std::uint32_t value)
{
    // Values are written low byte first, so 0x08001234 gives 34 12 00 08.
    return le16(static_cast<std::uint16_t>(value & 0xFFFF)) + le16(static_cast<std::uint16_t>(value >> 16));
}

// Cartridge ROM appears from this address in the GBA's address space, so a file offset plus this
// value is a pointer.
constexpr std::uint32_t kRomAddress = 0x08000000;
// Where the code holds the item table's address (the games hold it 15 times).
constexpr std::uint32_t kCodeLiterals[] = {0x400, 0x480, 0x504};

// waitmessage; pokemart LIST; loadword 0, TEXT; callstd 4; release; end.
void putClerkScript(std::string& image, std::uint32_t at, std::uint32_t list)
{
    using namespace std::string_literals;
    // The script is 16 bytes, and both of its pointers are file offsets plus kRomAddress.
    const std::string script = "\x66\x86"s + le32(kRomAddress + list) + "\x0F\x00"s + le32(kRomAddress + 0x6000)
                               + "\x09\x04\x6C\x02"s;
    put(image, at, script);
}

// Item numbers that every family leaves unused: their records hold index 0,
// price 0 and the name "????????" (eight 0xAC). Ruby and Sapphire end on two
// of them (347, 348); FireRed, LeafGreen and Emerald hold the same ones
// and go on with items of their own.
bool isUnusedItem(int item)
{
    static constexpr std::pair<int, int> kRanges[] = {
        {52, 62}, {72, 72}, {82, 82}, {87, 92}, {99, 102}, {105, 105}, {112, 120},
        {176, 178}, {226, 253}, {267, 267}, {347, 348},
    };
    for (const auto& [first, last] : kRanges)
        if (item >= first && item <= last) return true;
    return false;
}

std::string familyOf(const std::string& title)
{
    return std::string(familyCode(familyOfTitle(title)));
}

}  // namespace

// Maps A to Z from 0xBB, a to z from 0xD5 and 0 to 9 from 0xA1. Any other character, space
// included, becomes 0. "A1" gives BB A2. No end byte is added; callers append 0xFF where they need
// it.
std::string gameText(std::string_view text)
{
    std::string bytes;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') bytes += static_cast<char>(0xBB + (c - 'A'));
        else if (c >= 'a' && c <= 'z') bytes += static_cast<char>(0xD5 + (c - 'a'));
        else if (c >= '0' && c <= '9') bytes += static_cast<char>(0xA1 + (c - '0'));
        else bytes += '\0';
    }
    return bytes;
}

SyntheticRom::SyntheticRom(std::string title, std::string gameCode, std::string maker)
    : title_(std::move(title)), gameCode_(std::move(gameCode)), maker_(std::move(maker))
{
    // The items come from title_, which the initialiser list has already set.
    fillItems();
}

SyntheticRom SyntheticRom::fireRed() { return {"POKEMON FIRE", "BPRE", "01"}; }
SyntheticRom SyntheticRom::emerald() { return {"POKEMON EMER", "BPEE", "01"}; }
SyntheticRom SyntheticRom::ruby() { return {"POKEMON RUBY", "AXVE", "01"}; }
SyntheticRom SyntheticRom::japaneseFireRed() { return {"POKEMON FIRE", "BPRJ", "01"}; }

SyntheticRom SyntheticRom::withHeader(std::string title, std::string gameCode, std::string maker)
{
    return {std::move(title), std::move(gameCode), std::move(maker)};
}

void SyntheticRom::fillItems()
{
    items_.clear();
    const int count = itemCountOf(title_);
    // Item 7, for example, gets the name ITEM7, index 7, price 70, effect value 7, a description
    // 112 bytes past descriptions_, and pocket 3.
    for (int n = 1; n <= count; ++n) {
        SyntheticItem item;
        // Unused numbers keep index 0 and price 0 and share the first description slot.
        if (isUnusedItem(n)) {
            item.name = std::string(8, '\xAC');
            item.descriptionOffset = descriptions_;
            item.pocket = 1;
            items_[n] = item;
            continue;
        }
        item.name = gameText("ITEM" + std::to_string(n));
        item.index = static_cast<std::uint16_t>(n);
        item.price = static_cast<std::uint16_t>(10 * n);
        item.effectValue = static_cast<std::uint8_t>(n % 256);
        item.descriptionOffset = descriptions_ + static_cast<std::uint32_t>(16 * n);
        item.pocket = static_cast<std::uint8_t>(1 + n % 5);
        items_[n] = item;
    }
}

SyntheticRom& SyntheticRom::size(std::size_t bytes) { size_ = bytes; return *this; }
SyntheticRom& SyntheticRom::revision(std::uint8_t revision) { revision_ = revision; return *this; }
SyntheticRom& SyntheticRom::itemTableAt(std::uint32_t offset) { itemData_ = offset; return *this; }
SyntheticRom& SyntheticRom::listItemTableAt(std::uint32_t offset)
{
    listedItemData_ = offset;
    return *this;
}
SyntheticRom& SyntheticRom::townCount(int count) { towns_ = count; return *this; }
SyntheticRom& SyntheticRom::townNames(std::vector<std::string> names)
{
    townNames_ = std::move(names);
    // More names than towns raise the town count to match.
    if (static_cast<int>(townNames_.size()) > towns_) towns_ = static_cast<int>(townNames_.size());
    return *this;
}

SyntheticRom& SyntheticRom::clerk(int town, std::string clerk)
{
    clerks_[town] = std::move(clerk);
    return *this;
}

SyntheticRom& SyntheticRom::townSections(std::vector<int> sections)
{
    townSections_ = std::move(sections);
    return *this;
}

SyntheticRom& SyntheticRom::unknownToDataFiles() { known_ = false; return *this; }

SyntheticRom& SyntheticRom::item(int number, SyntheticItem item)
{
    items_[number] = std::move(item);
    return *this;
}

SyntheticRom& SyntheticRom::itemName(int number, std::string_view plainName)
{
    // at() throws for an item number that has no record.
    items_.at(number).name = gameText(plainName);
    return *this;
}

SyntheticRom& SyntheticRom::mart(int town, std::uint32_t offset, std::vector<std::uint16_t> items)
{
    marts_[town] = {offset, std::move(items), true};
    // A mart in a higher town raises the town count.
    if (town > towns_) towns_ = town;
    return *this;
}

SyntheticRom& SyntheticRom::unscriptedMart(int town, std::uint32_t offset, std::vector<std::uint16_t> items)
{
    mart(town, offset, std::move(items));
    // The list is still written, but without a clerk script in front of it.
    marts_[town].scripted = false;
    return *this;
}

SyntheticRom& SyntheticRom::clerkScript(std::uint32_t at, std::uint32_t list)
{
    scripts_[at] = list;
    return *this;
}

SyntheticRom& SyntheticRom::withoutItemTableReferences()
{
    itemTableReferences_ = false;
    return *this;
}

SyntheticRom& SyntheticRom::noise(std::uint32_t seed)
{
    noiseSeed_ = seed;
    return *this;
}

SyntheticRom& SyntheticRom::bytes(std::uint32_t offset, std::string raw)
{
    patches_[offset] = std::move(raw);
    return *this;
}

SyntheticRom& SyntheticRom::itemIcons(std::uint32_t offset, int entries, std::map<int, SyntheticIcon> icons)
{
    icons_ = SyntheticIconTable{offset, entries, std::move(icons)};
    return *this;
}

std::string SyntheticRom::section() const
{
    const std::string key = title_ + gameCode_;
    // The key is the title and game code, plus ".revision" when the revision is not 0, for example
    // "POKEMON FIREBPRE.1" for revision 1.
    return revision_ == 0 ? key : key + "." + std::to_string(revision_);
}

std::string SyntheticRom::image() const
{
    std::string image(size_, '\0');
    if (noiseSeed_) {
        // Or-ing in 1 keeps the xorshift state from starting at 0, where it would stay. Each byte
        // is the state's top eight bits.
        std::uint32_t state = *noiseSeed_ | 1;
        for (char& byte : image) {  // xorshift32
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            byte = static_cast<char>(state >> 24);
        }
    }
    // Title, game code, maker and revision go to their places in the GBA cartridge header.
    put(image, 0xA0, title_);
    put(image, 0xAC, gameCode_);
    put(image, 0xB0, maker_);
    image[0xBC] = static_cast<char>(revision_);

    putItemTable(image);
    if (itemTableReferences_) putItemTableReferences(image);
    putMarts(image);
    putItemIcons(image);
    // Patches come last, so they overwrite anything laid out before them.
    for (const auto& [offset, raw] : patches_) put(image, offset, raw);
    return image;
}

void SyntheticRom::putItemTable(std::string& image) const
{
    // A game code ending in J gives 40-byte records, with every field after the name four bytes
    // earlier.
    const bool japanese = gameCode_.size() == 4 && gameCode_[3] == 'J';
    const std::size_t recordSize = japanese ? 40 : 44;
    const std::size_t shift = japanese ? 4 : 0;
    const auto recordOf = [&](const SyntheticItem& item) {
        std::string record(recordSize, '\0');
        record.replace(0, std::min(item.name.size(), recordSize), item.name.substr(0, recordSize));
        // A name shorter than the record is ended with 0xFF. A longer one is cut and gets no end
        // byte.
        if (item.name.size() < recordSize) record[item.name.size()] = '\xFF';
        record.replace(14 - shift, 2, le16(item.index));
        record.replace(16 - shift, 2, le16(item.price));
        record[19 - shift] = static_cast<char>(item.effectValue);
        record.replace(20 - shift, 4, le32(kRomAddress + item.descriptionOffset));
        record[26 - shift] = static_cast<char>(item.pocket);
        return record;
    };
    // Item 0, "????????" as in every game, before item 1.
    if (itemData_ >= recordSize)
        put(image, itemData_ - recordSize,
            recordOf({std::string(8, '\xAC'), 0, 0, 0, descriptions_, 1}));
    for (const auto& [n, item] : items_) {
        // Item n lies n − 1 records after itemData_, so item 3 of an English ROM is at itemData_ +
        // 88.
        put(image, itemData_ + static_cast<std::uint64_t>(n - 1) * recordSize, recordOf(item));
        const std::uint32_t d = item.descriptionOffset;
        const std::string description = item.index == 0 ? "UNUSED" : "DESC" + std::to_string(n);
        // A description is written only where 16 bytes fit at an offset at or above descriptions_
        // and inside the image. Items with index 0 write UNUSED.
        if (d >= descriptions_ && d + 16 <= image.size()) put(image, d, gameText(description) + "\xFF");
    }
}

void SyntheticRom::putItemTableReferences(std::string& image) const
{
    const bool japanese = gameCode_.size() == 4 && gameCode_[3] == 'J';
    // This is a pointer to item 0's record, one record before itemData_. Item data at 0x3DB028 of
    // an English ROM gives 0x083DAFFC.
    const std::string itemZero = le32(kRomAddress + itemData_ - (japanese ? 40 : 44));
    // The word at 0x1C8 is written for every family other than GameFamily::RS.
    if (familyOfTitle(title_) != GameFamily::RS) put(image, 0x1C8, itemZero);
    for (const std::uint32_t literal : kCodeLiterals) put(image, literal, itemZero);
}

void SyntheticRom::putMarts(std::string& image) const
{
    for (const auto& [town, mart] : marts_) {
        // A mart at offset 0 has no list in the image, only its ini entries.
        if (mart.offset == 0) continue;
        std::string list;
        for (const std::uint16_t item : mart.items) list += le16(item);
        list += le16(0);
        // The list ends with a zero halfword and is followed by 32 bytes of 0xEE.
        list += std::string(32, '\xEE');
        put(image, mart.offset, list);
        // A scripted mart's clerk script lies kClerkScriptSize bytes before its list.
        if (mart.scripted) putClerkScript(image, mart.offset - kClerkScriptSize, mart.offset);
    }
    for (const auto& [at, list] : scripts_) putClerkScript(image, at, list);
}

void SyntheticRom::putItemIcons(std::string& image) const
{
    if (!icons_) return;
    // The streams start right behind the table, which takes entries × 8 bytes: one tiles pointer
    // and one palette pointer per entry.
    std::uint32_t free = icons_->offset + static_cast<std::uint32_t>(icons_->entries) * 8;
    // Compressed, each stream at the next free word; the pointer to it.
    const auto stream = [&](std::string_view bytes) {
        // compressLz77 pads to a multiple of four, so each stream starts 4-aligned when the
        // table's offset is.
        const std::string compressed = compressLz77(bytes);
        put(image, free, compressed);
        const std::uint32_t at = free;
        free += static_cast<std::uint32_t>(compressed.size());
        return le32(kRomAddress + at);
    };
    const auto entryOf = [&](const SyntheticIcon& icon) {
        // Two statements fix the order, so tiles are placed before the palette. With two stream()
        // calls in a single expression, the order would be unspecified.
        const std::string tiles = stream(icon.tiles());
        return tiles + stream(icon.palette());
    };
    // The grey box is compressed once, and every entry without an icon of its own points to the
    // same two streams.
    const std::string boxEntry = entryOf(SyntheticIcon::box(rgb15(21, 21, 21)));
    for (int item = 0; item < icons_->entries; ++item) {
        const auto icon = icons_->icons.find(item);
        const std::string entry = icon == icons_->icons.end() ? boxEntry : entryOf(icon->second);
        put(image, icons_->offset + static_cast<std::uint32_t>(item) * 8, entry);
    }
    // kIconTableLiteral then names the table.
    put(image, kIconTableLiteral, le32(kRomAddress + icons_->offset));
}

void SyntheticRom::writeDataFiles(const std::filesystem::path& folder) const
{
    std::filesystem::create_directories(folder);
    const std::string family = familyOf(title_);
    std::ofstream offsets(folder / "offsets.ini");
    // Without known_, the offsets file holds no section for this ROM.
    if (known_) {
        // listItemTableAt lets the file give an offset other than where the table lies. Numbers
        // are written in decimal.
        offsets << "[" << section() << "]\nItemdata=" << listedItemData_.value_or(itemData_) << "\n";
        for (int town = 1; town <= towns_; ++town) {
            const auto mart = marts_.find(town);
            // Every town from 1 to towns_ gets a line, with 0 where it has no mart.
            offsets << "Shops(" << town << ")=" << (mart == marts_.end() ? 0 : mart->second.offset) << "\n";
        }
    }
    // A section for another game is always written as well.
    offsets << "[SOME OTHER GAME]\nItemdata=1\n";
    std::ofstream settings(folder / "settings.ini");
    settings << "[CONFIG-" << family << "]\nShopcount=" << towns_ << "\n";
    settings << "[MARTS-" << family << "]\n";
    for (const auto& [town, mart] : marts_) {
        std::string items;
        // The mart's items are joined with commas, so items 13 and 14 give "13,14".
        for (const std::uint16_t item : mart.items) items += (items.empty() ? "" : ",") + std::to_string(item);
        // Only marts with an offset list their items here.
        if (mart.offset != 0) settings << "Items(" << town << ")=" << items << "\n";
    }
    for (const auto& [town, clerk] : clerks_) settings << "Clerk(" << town << ")=" << clerk << "\n";
    settings << "[MAP-" << family << "]\n";
    // Sections are numbered from town 1, and negative sections are left out.
    for (std::size_t town = 0; town < townSections_.size(); ++town)
        if (townSections_[town] >= 0) settings << "Section(" << town + 1 << ")=" << townSections_[town] << "\n";
    std::ofstream names(folder / "names.ini");
    names << "[CITYS-" << family << "]\n";
    for (int town = 1; town <= towns_; ++town) {
        const auto index = static_cast<std::size_t>(town - 1);
        // A town without a given name is called Town n.
        names << "City(" << town << ")="
              << (index < townNames_.size() ? townNames_[index] : "Town " + std::to_string(town)) << "\n";
    }
}

WrittenRom SyntheticRom::write(const TempDir& dir, std::string_view fileName) const
{
    const auto path = dir / fileName;
    writeFile(path, image());
    writeDataFiles(dir / "inis");
    const bool japanese = gameCode_.size() == 4 && gameCode_[3] == 'J';
    // The record size matches putItemTable: 40 for a Japanese game code, 44 otherwise.
    return WrittenRom{path, DataFiles(dir / "inis"), section(), itemData_,
                      std::size_t{japanese ? 40u : 44u}, itemCountOf(title_)};
}

}  // namespace velmora::test
