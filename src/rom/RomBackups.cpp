#include "rom/RomBackups.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <system_error>

#include "rom/OpenFile.h"
#include "rom/PathText.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".bak";
constexpr std::size_t kStampLength = 17;  // YYYY-MM-DD_HHMMSS
constexpr std::size_t kCopyChunk = 1 << 20;

std::string stampOf(std::time_t now)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H%M%S", &local);
    return text;
}

bool digits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A backup's place in time: its stamp and its number within the second
// (1 for the first); none for a name that is no backup of this ROM.
std::optional<std::pair<std::string, int>> orderOf(const std::string& name, const std::string& rom)
{
    const std::string prefix = rom + ".";
    if (!name.starts_with(prefix) || !name.ends_with(kSuffix)) return std::nullopt;
    const std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    if (rest.size() < kStampLength) return std::nullopt;
    const std::string stamp = rest.substr(0, kStampLength);
    const std::string shape = "dddd-dd-dd_dddddd";
    for (std::size_t i = 0; i < kStampLength; ++i)
        if (shape[i] == 'd' ? (stamp[i] < '0' || stamp[i] > '9') : stamp[i] != shape[i]) return std::nullopt;
    const std::string number = rest.substr(kStampLength);
    if (number.empty()) return std::pair{stamp, 1};
    if (number[0] != '_' || !digits(number.substr(1)) || number.size() > 6) return std::nullopt;
    return std::pair{stamp, std::stoi(number.substr(1))};
}

[[noreturn]] void failBackup(const fs::path& rom, int error)
{
    throw RomError(RomErrorKind::BackupFailed, rom, error);
}

// A new file of the name with the stamp, or _2, _3, ... when taken.
std::unique_ptr<OpenFile> createCopy(const fs::path& folder, const fs::path& rom, const std::string& stamp,
                                     fs::path& made)
{
    for (int number = 1;; ++number) {
        made = folder / pathFromUtf8(utf8Of(rom.filename()) + "." + stamp
                                     + (number > 1 ? "_" + std::to_string(number) : std::string())
                                     + std::string(kSuffix));
        try {
            return std::make_unique<OpenFile>(made, FileAccess::CreateNew);
        } catch (const RomError& error) {
            if (error.systemError() != EEXIST || number >= 999) failBackup(rom, error.systemError());
        }
    }
}

void copyWhole(const OpenFile& from, const OpenFile& to)
{
    std::string chunk(kCopyChunk, '\0');
    std::uint64_t at = 0;
    to.reserve(0, from.size());
    while (at < from.size()) {
        const std::size_t got = from.readAt(at, chunk.data(), chunk.size());
        if (got == 0) break;
        to.writeAt(at, std::string_view(chunk.data(), got));
        at += got;
    }
    to.flush();
}

void prune(const fs::path& rom, std::size_t keep)
{
    const auto all = backupsOf(rom);
    if (all.size() <= keep) return;
    std::error_code ignored;
    for (std::size_t i = 0; i < all.size() - keep; ++i) fs::remove(all[i], ignored);
}

}  // namespace

fs::path backupFolderOf(const fs::path& rom)
{
    return rom.parent_path() / "backups";
}

std::vector<fs::path> backupsOf(const fs::path& rom)
{
    std::vector<std::pair<std::pair<std::string, int>, fs::path>> found;
    std::error_code error;
    const std::string romName = utf8Of(rom.filename());
    for (const auto& entry : fs::directory_iterator(backupFolderOf(rom), error)) {
        if (const auto order = orderOf(utf8Of(entry.path().filename()), romName))
            found.emplace_back(*order, entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> paths;
    for (auto& [order, path] : found) paths.push_back(std::move(path));
    return paths;
}

fs::path makeBackup(const fs::path& rom, std::time_t now, std::size_t keep)
{
    const fs::path folder = backupFolderOf(rom);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) failBackup(rom, error.value());
    fs::path made;
    try {
        const OpenFile from(rom, FileAccess::Read);
        auto to = createCopy(folder, rom, stampOf(now), made);
        try {
            copyWhole(from, *to);
            to->close(RomErrorKind::BackupFailed);
        } catch (const RomError&) {
            to.reset();
            fs::remove(made, error);
            throw;
        }
    } catch (const RomError& failure) {
        if (failure.kind() == RomErrorKind::BackupFailed) throw;
        failBackup(rom, failure.systemError());
    }
    flushFolder(folder);
    prune(rom, keep);
    return made;
}

std::optional<fs::path> Backups::beforeWriting(const fs::path& rom)
{
    if (!enabled_) return std::nullopt;
    std::error_code error;
    fs::path key = fs::weakly_canonical(rom, error);
    if (error) key = fs::absolute(rom);
    if (made_.contains(key)) return std::nullopt;
    fs::path copy = makeBackup(rom, std::time(nullptr));
    made_.insert(key);
    return copy;
}

}  // namespace velmora
