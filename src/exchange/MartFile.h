#pragma once
// The `.mart` exchange file: one mart's item count and its 26 buffer bytes
// behind the magic "ZENKA", 32 bytes in all. It names no game and no
// offset, so a file can be imported into any mart of any game.
//
// A mart cannot grow in place: its list is followed directly by the game's
// script code. An import therefore takes only the file's items and its end
// mark, refuses a file with more items than the mart on show, and keeps the
// mart's own bytes behind the new end mark. A file is checked whole before
// anything is taken from it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "marts/Mart.h"

namespace velmora {

struct MartFile {
    static constexpr std::string_view kMagic = "ZENKA";
    static constexpr std::size_t kSize = 32;

    int count = 0;
    std::array<std::uint8_t, Mart::kBufferSize> buffer{};

    [[nodiscard]] static MartFile fromMart(const Mart& mart);
    // Always kSize bytes.
    [[nodiscard]] std::string toBytes() const;
};

enum class MartFileErrorKind {
    NoMagic,            // does not begin with "ZENKA" (byte for byte)
    TooShort,           // fewer than 32 bytes
    CountOutOfRange,    // not 1 ... 13
    EndMarkInItems,     // an item number 0 before the count ends
    NoEndMark,          // fewer than 13 items and no 0x0000 behind them
    MoreItemsThanMart,  // the mart on show cannot grow
    UnknownItem,        // an item number beyond the game's item count
};

struct MartFileError {
    MartFileErrorKind kind = MartFileErrorKind::NoMagic;
    std::size_t length = 0;  // TooShort: the file's length
    int fileCount = 0;       // the count the file gives
    int slot = 0;            // EndMarkInItems: the first slot holding 0
    int martCount = 0;       // MoreItemsThanMart: the items of the mart on show
    int item = 0;            // UnknownItem: the item number
    int itemCount = 0;       // UnknownItem: the game's item count
};

template <typename T>
using MartFileResult = std::variant<T, MartFileError>;

// The file's contents from its bytes; bytes from 32 on are ignored.
[[nodiscard]] MartFileResult<MartFile> parseMartFile(std::string_view bytes);

// The mart on show with the file's items and end mark in place of its own.
// A file from another game may hold items this game (of `itemCount` items)
// does not have: such a file is refused rather than sold in a mart.
[[nodiscard]] MartFileResult<Mart> importInto(const Mart& onShow, const MartFile& file, int itemCount);

// Reads and checks a file. Throws RomError when it cannot be read.
[[nodiscard]] MartFileResult<MartFile> readMartFile(const std::filesystem::path& path);

// Reads, checks and imports a file into the mart on show. Throws RomError
// when it cannot be read.
[[nodiscard]] MartFileResult<Mart> importMartFile(const std::filesystem::path& path, const Mart& onShow,
                                                 int itemCount);

// Writes the 32 bytes as the whole file at `path` (see writeWholeFile), so
// that a failed export leaves no file behind and an existing one as it was.
// An existing file is replaced only when it is a mart file itself: never
// the ROM `rom` (under any name that leads to it, hard links included:
// IsTheRom), nor any other file (NotAMartFile; NotARegularFile for a FIFO
// or a folder). Throws RomError.
void exportMartFile(const std::filesystem::path& path, const MartFile& file, const std::filesystem::path& rom);

}  // namespace velmora
