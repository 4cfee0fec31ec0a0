/*
 * File helpers for tests: whole-file reads and truncating writes, bytes that are easy to tell
 * apart, a change made behind the program's back with a later stamp, a wait for the file clock to
 * tick, sorted folder listings and a byte-by-byte diff.
 */
#include "support/Files.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace velmora::test {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string numberedBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    // 7 and 256 share no factor, so the pattern repeats only every 256 bytes and neighbours always
    // differ by 7: 1, 8, 15, 22 and so on.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * 7 + 1);
    return bytes;
}

void changeAsAnotherProgram(const std::filesystem::path& path, std::size_t offset, std::string_view bytes)
{
    // The stamp is taken before the write, so the new stamp is the old one plus five seconds,
    // whatever the write itself set.
    const auto modified = std::filesystem::last_write_time(path);
    std::string image = readFile(path);
    // An offset past the end throws std::out_of_range; bytes running past the end grow the image.
    image.replace(offset, bytes.size(), bytes);
    writeFile(path, image);
    std::filesystem::last_write_time(path, modified + std::chrono::seconds(5));
}

void waitForTheFileClock(const std::filesystem::path& folder)
{
    const auto tick = folder / ".file-clock";
    writeFile(tick, "");
    const auto start = std::filesystem::last_write_time(tick);
    // Spins with no limit, rewriting the marker until its modification time differs from that of
    // the first write.
    while (true) {
        writeFile(tick, "");
        if (std::filesystem::last_write_time(tick) != start) break;
    }
    std::filesystem::remove(tick);
}

std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    // Lists every entry, folders included, without descending into them.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string describeDifferences(std::string_view before, std::string_view after)
{
    std::ostringstream out;
    if (before.size() != after.size())
        out << "size " << before.size() << " -> " << after.size() << "; ";
    // Offsets past the shorter string show only in the size note. Equal inputs give an empty
    // string, and "abc" against "abd" gives "2 ".
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i]) out << i << " ";
    return out.str();
}

}  // namespace velmora::test
