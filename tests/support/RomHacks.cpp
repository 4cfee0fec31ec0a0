/*
 * Edits a ROM image held in a string as repointing tools do. Every write goes through put, which
 * refuses to write past the image's end rather than grow it. Lists and pointers are encoded with
 * the program's own martListBytes, pointerTo and le32Bytes, so the hacks match what the program
 * reads.
 */
#include "support/RomHacks.h"

#include <stdexcept>

#include "marts/Mart.h"
#include "rom/GbaPointer.h"

namespace velmora::test {
namespace {

void put(std::string& image, std::uint64_t offset, const std::string& bytes)
{
    if (offset + bytes.size() > image.size()) throw std::out_of_range("hack past the end of the image");
    image.replace(offset, bytes.size(), bytes);
}

}  // namespace

std::string martListBytes(const std::vector<std::uint16_t>& items)
{
    return velmora::martListBytes(std::span<const std::uint16_t>(items));
}

std::string pokemartCommand(std::uint32_t list)
{
    return "\x86" + le32Bytes(pointerTo(list)) + "\x02";
}

void repointMartList(std::string& image, std::uint32_t pointerAt, std::uint32_t to,
                     const std::vector<std::uint16_t>& items)
{
    put(image, to, martListBytes(items));
    put(image, pointerAt, le32Bytes(pointerTo(to)));
}

void repointItemTable(std::string& image, std::uint32_t from, std::uint32_t to, std::size_t recordSize,
                      int count, int appended)
{
    // Item 0's record sits one record before item 1's; with 44-byte records and from = 0x1000, for
    // example, it starts at 0x0FD4.
    const std::uint32_t oldZero = from - static_cast<std::uint32_t>(recordSize);
    const std::uint32_t newZero = to - static_cast<std::uint32_t>(recordSize);
    std::string table = image.substr(oldZero, (static_cast<std::size_t>(count) + 1) * recordSize);
    // Where each appended copy gets its own item number written: at 14 in 44-byte records, at 10
    // in others.
    const std::size_t indexAt = recordSize == 44 ? 14 : 10;
    // With count 374 and appended 2, items 375 and 376 follow, each a copy of item 1's record.
    for (int item = count + 1; item <= count + appended; ++item) {
        std::string record = image.substr(from, recordSize);
        record.replace(indexAt, 2, le16Bytes(static_cast<std::uint16_t>(item)));
        table += record;
    }
    put(image, newZero, table);
    const std::string oldPointer = le32Bytes(pointerTo(oldZero));
    // Only 4-byte-aligned words are compared, so a pointer at an unaligned offset is left alone.
    for (std::size_t at = 0; at + 4 <= image.size(); at += 4)
        if (image.compare(at, 4, oldPointer) == 0) put(image, at, le32Bytes(pointerTo(newZero)));
}

}  // namespace velmora::test
