/*
 * Converts between a mart and the fixed 32-byte exchange layout: the magic, one count byte, then
 * the mart's buffer. parseMartFile checks the magic, length, count and item list before it returns
 * anything. importInto then checks the file against the mart on show and the game's item count
 * before it copies. readMartFile and importMartFile chain file reading into these checks, so a
 * caller gets either a whole result or an error value; read failures arrive as RomError
 * exceptions.
 */
#include "exchange/MartFile.h"

#include <algorithm>
#include <optional>

#include "rom/HexText.h"
#include "rom/RomFile.h"

namespace velmora {
namespace {

// The count byte follows the five magic bytes, and the buffer starts right after it, at offset 6.
constexpr std::size_t kCountAt = MartFile::kMagic.size();
constexpr std::size_t kBufferAt = kCountAt + 1;

std::uint16_t itemOf(const MartFile& file, int slot)
{
    // Each slot is two bytes, low byte first: slot 3 reads bytes 4 and 5, so 0x0D 0x00 gives item
    // 13.
    const std::size_t low = static_cast<std::size_t>(2 * (slot - 1));
    return static_cast<std::uint16_t>(file.buffer[low] | (file.buffer[low + 1] << 8));
}

// The file's list must end where its count says: no item 0 among its items
// and, when there is room for it, the end mark right behind them. A file
// that disagrees with itself is refused rather than guessed at.
std::optional<MartFileError> checkItemList(const MartFile& file)
{
    for (int slot = 1; slot <= file.count; ++slot)
        if (itemOf(file, slot) == 0)
            return MartFileError{
                .kind = MartFileErrorKind::EndMarkInItems, .fileCount = file.count, .slot = slot};
    // With 13 items the buffer has no room behind them, so the end mark is checked only below the
    // maximum.
    if (file.count < Mart::kMaxItems && itemOf(file, file.count + 1) != 0)
        return MartFileError{.kind = MartFileErrorKind::NoEndMark, .fileCount = file.count};
    return std::nullopt;
}

}  // namespace

MartFile MartFile::fromMart(const Mart& mart)
{
    return {mart.count, mart.buffer};
}

std::string MartFile::toBytes() const
{
    // A mart counts 0 ... 13 items, so the count is always one byte.
    std::string bytes(kMagic);
    bytes += hexToRaw(numberToEvenHex(static_cast<std::uint32_t>(count)));
    bytes.append(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    return bytes;
}

MartFileResult<MartFile> parseMartFile(std::string_view bytes)
{
    if (!bytes.starts_with(MartFile::kMagic)) return MartFileError{.kind = MartFileErrorKind::NoMagic};
    // The magic is checked before the length, so a short file that is not a mart file reports
    // NoMagic.
    if (bytes.size() < MartFile::kSize)
        return MartFileError{.kind = MartFileErrorKind::TooShort, .length = bytes.size()};
    MartFile file;
    file.count = static_cast<std::uint8_t>(bytes[kCountAt]);
    // Bounding the count before any slot is read keeps itemOf inside the 26-byte buffer, including
    // its count + 1 read.
    if (file.count < 1 || file.count > Mart::kMaxItems)
        return MartFileError{.kind = MartFileErrorKind::CountOutOfRange, .fileCount = file.count};
    std::copy_n(bytes.begin() + kBufferAt, file.buffer.size(), file.buffer.begin());
    if (const auto error = checkItemList(file)) return *error;
    return file;
}

MartFileResult<Mart> importInto(const Mart& onShow, const MartFile& file, int itemCount)
{
    // The list cannot grow in place, so a file with as many items as the mart or fewer is
    // accepted.
    if (file.count > onShow.count)
        return MartFileError{.kind = MartFileErrorKind::MoreItemsThanMart,
                             .fileCount = file.count,
                             .martCount = onShow.count};
    for (int slot = 1; slot <= file.count; ++slot) {
        const int item = itemOf(file, slot);
        if (item > itemCount)
            return MartFileError{.kind = MartFileErrorKind::UnknownItem,
                                 .fileCount = file.count,
                                 .slot = slot,
                                 .item = item,
                                 .itemCount = itemCount};
    }
    Mart mart = onShow;
    mart.count = file.count;
    mart.beyondSlots.clear();
    // Only the items and their two-byte end mark are copied, capped at the buffer: count 4 copies
    // 10 bytes, and count 13 copies 26 instead of 28. The mart's own bytes behind that stay.
    const std::size_t taken = std::min<std::size_t>(2 * static_cast<std::size_t>(file.count) + 2,
                                                     Mart::kBufferSize);
    std::copy_n(file.buffer.begin(), taken, mart.buffer.begin());
    return mart;
}

MartFileResult<MartFile> readMartFile(const std::filesystem::path& path)
{
    // Only kSize bytes from the start of the file are asked for.
    return parseMartFile(RomFile(path).read(0, MartFile::kSize));
}

MartFileResult<Mart> importMartFile(const std::filesystem::path& path, const Mart& onShow, int itemCount)
{
    const auto file = readMartFile(path);
    if (const auto* error = std::get_if<MartFileError>(&file)) return *error;
    return importInto(onShow, std::get<MartFile>(file), itemCount);
}

void writeMartFile(const std::filesystem::path& path, const MartFile& file)
{
    writeFileStart(path, file.toBytes());
}

}  // namespace velmora
