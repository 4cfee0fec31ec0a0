#pragma once
// Builds small ROM files that look like the real games where the program
// looks (header, item table, item descriptions, marts) and the matching
// data files, in a temporary folder. No test ever needs a real ROM.
//
//   TempDir dir;
//   auto rom = SyntheticRom::fireRed().mart(1, 0x9000, {13, 14, 20}).write(dir);
//
// Game-shaped also where the program finds things in the ROM itself: the
// item table is named by the pointer at 0x1C8 and by code literals, and
// every mart by the pokemart command of a clerk's script.
//   // rom.path: the ROM file; rom.data: a DataFiles over dir/"inis"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rom/DataFiles.h"
#include "support/SyntheticIcons.h"
#include "support/TempDir.h"

namespace velmora::test {

// Plain letters, digits and spaces in the games' Western encoding.
[[nodiscard]] std::string gameText(std::string_view text);

struct SyntheticItem {
    std::string name;  // game-encoded bytes, without the 0xFF
    std::uint16_t index = 0;
    std::uint16_t price = 0;
    std::uint8_t effectValue = 0;
    std::uint32_t descriptionOffset = 0;
    std::uint8_t pocket = 0;
};

struct WrittenRom {
    std::filesystem::path path;
    DataFiles data;
    std::string section;        // of offsets.ini
    std::uint32_t itemData = 0; // offset of the record of item 1
    std::size_t recordSize = 44;
    int itemCount = 0;

    [[nodiscard]] std::uint64_t recordOffset(int item) const
    {
        return itemData + static_cast<std::uint64_t>(item - 1) * recordSize;
    }
};

class SyntheticRom {
public:
    static constexpr std::uint32_t kClerkScriptSize = 16;
    static constexpr std::uint32_t kIconTableLiteral = 0x408;

    // Editions by title, game code and maker; the item table and the
    // descriptions are filled in (item n: name "ITEM n", price 10 n, item
    // value n mod 256, pocket 1 + n mod 5, its own description), except
    // for the items the real games leave unused (52-62, ..., 347, 348),
    // which hold index 0, price 0 and the name "????????" as there.
    [[nodiscard]] static SyntheticRom fireRed();   // "POKEMON FIRE" BPRE, 374 items
    [[nodiscard]] static SyntheticRom emerald();   // "POKEMON EMER" BPEE, 376 items
    [[nodiscard]] static SyntheticRom ruby();      // "POKEMON RUBY" AXVE, 348 items
    [[nodiscard]] static SyntheticRom japaneseFireRed();  // BPRJ, 40-byte records
    // Any header; the item table follows the title's rules.
    [[nodiscard]] static SyntheticRom withHeader(std::string title, std::string gameCode,
                                                 std::string maker = "01");

    SyntheticRom& size(std::size_t bytes);
    SyntheticRom& revision(std::uint8_t revision);
    SyntheticRom& itemTableAt(std::uint32_t offset);
    // Name this offset in offsets.ini, wherever the table really lies.
    SyntheticRom& listItemTableAt(std::uint32_t offset);
    SyntheticRom& item(int number, SyntheticItem item);
    SyntheticRom& itemName(int number, std::string_view plainName);
    // Mart of town n: the items, then 00 00; the ROM bytes after the end mark
    // are filled with 0xEE (script code in a real ROM). `offset` 0 writes no
    // mart and lists the town as having none. As in the games, the clerk's
    // script lies in the 16 bytes before the list: waitmessage, pokemart
    // with the pointer to the list, a message box, release, end.
    SyntheticRom& mart(int town, std::uint32_t offset, std::vector<std::uint16_t> items);
    // A mart only the data files know: no script names its list.
    SyntheticRom& unscriptedMart(int town, std::uint32_t offset, std::vector<std::uint16_t> items);
    // A clerk's script of 16 bytes at `at` whose pokemart names `list`.
    SyntheticRom& clerkScript(std::uint32_t at, std::uint32_t list);
    // Bytes that point at item 0's record: the word at 0x1C8 (FireRed,
    // LeafGreen, Emerald) and aligned literals in the code (every game)
    // are written unless this is called.
    SyntheticRom& withoutItemTableReferences();
    // Fill the image with pseudo-random bytes before its contents, as code
    // and graphics fill a real ROM.
    SyntheticRom& noise(std::uint32_t seed);
    SyntheticRom& bytes(std::uint32_t offset, std::string raw);
    // The item icon table at `offset` as FireRed, LeafGreen and Emerald
    // hold it: an entry of two pointers for items 0 ... entries - 1, each
    // item of `icons` its own tiles and palette, every other item a shared
    // box; the compressed streams follow the table. A code literal names the
    // table (kIconTableLiteral).
    SyntheticRom& itemIcons(std::uint32_t offset, int entries, std::map<int, SyntheticIcon> icons);
    // Towns of the family in settings.ini and names.ini (default 5).
    SyntheticRom& townCount(int count);
    // Names of the first towns in names.ini (the others are "Town n").
    SyntheticRom& townNames(std::vector<std::string> names);
    // Who sells in the town, in settings.ini: "GROUP.NUMBER,LOCALID,K".
    SyntheticRom& clerk(int town, std::string clerk);
    // The region map sections of the first towns, in settings.ini; a
    // negative number gives its town none.
    SyntheticRom& townSections(std::vector<int> sections);
    // Leave offsets.ini without a section for this ROM.
    SyntheticRom& unknownToDataFiles();

    // Writes "rom.gba" and inis/{offsets,settings,names}.ini into the folder.
    WrittenRom write(const TempDir& dir, std::string_view fileName = "rom.gba") const;

    [[nodiscard]] std::string image() const;
    [[nodiscard]] std::string section() const;

private:
    SyntheticRom(std::string title, std::string gameCode, std::string maker);
    void fillItems();
    void writeDataFiles(const std::filesystem::path& folder) const;
    void putItemTable(std::string& image) const;
    void putItemTableReferences(std::string& image) const;
    void putMarts(std::string& image) const;
    void putItemIcons(std::string& image) const;

    std::string title_, gameCode_, maker_;
    std::uint8_t revision_ = 0;
    std::size_t size_ = 0x10000;
    std::uint32_t itemData_ = 0x1000;
    std::optional<std::uint32_t> listedItemData_;
    std::uint32_t descriptions_ = 0x6000;
    std::map<int, SyntheticItem> items_;
    struct SyntheticMart {
        std::uint32_t offset = 0;
        std::vector<std::uint16_t> items;
        bool scripted = true;
    };
    std::map<int, SyntheticMart> marts_;
    std::map<std::uint32_t, std::uint32_t> scripts_;  // at -> list
    bool itemTableReferences_ = true;
    std::optional<std::uint32_t> noiseSeed_;
    std::map<std::uint32_t, std::string> patches_;
    struct SyntheticIconTable {
        std::uint32_t offset = 0;
        int entries = 0;
        std::map<int, SyntheticIcon> icons;
    };
    std::optional<SyntheticIconTable> icons_;
    int towns_ = 5;
    std::vector<std::string> townNames_;
    std::map<int, std::string> clerks_;
    std::vector<int> townSections_;
    bool known_ = true;
};

}  // namespace velmora::test
