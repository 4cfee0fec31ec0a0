/*
 * Makes, lists and prunes whole-file copies of a ROM in a `backups` folder beside it. makeBackup
 * creates the folder and clears this ROM's leftover hidden .part copies. It then copies the ROM in
 * 1 MiB chunks to a new hidden file, sets that file's modification time to the given moment and
 * closes it; only then is the file renamed to the first free <name>.<stamp>[_n].bak. backupsOf
 * recognises this ROM's copies by name and orders them by modification time, and pruneBackups
 * removes the oldest beyond a count. Backups keys ROMs by canonical path, remembering which were
 * copied in this run and which copy a later afterWriting prunes around.
 */
#include "rom/RomBackups.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <string>
#include <system_error>
#include <tuple>

#include "rom/OpenFile.h"
#include "rom/PathText.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

constexpr std::string_view kSuffix = ".bak";
constexpr std::string_view kPartSuffix = ".part";  // a copy not yet finished
constexpr std::size_t kStampLength = 17;  // YYYY-MM-DD_HHMMSS
constexpr std::size_t kCopyChunk = 1 << 20;
constexpr int kMaxNumber = 999;

std::string stampOf(Clock::time_point now)
{
    const std::time_t seconds = Clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    // The reentrant variants fill `local` themselves rather than a shared static buffer.
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[32];
    // For four-digit years this gives exactly kStampLength characters, the shape nameOrderOf
    // checks.
    std::strftime(text, sizeof text, "%Y-%m-%d_%H%M%S", &local);
    return text;
}

bool digits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A backup's stamp and its number within the second (1 for the first);
// none for a name that is no backup of this ROM.
std::optional<std::pair<std::string, int>> nameOrderOf(const std::string& name, const std::string& rom)
{
    const std::string prefix = rom + ".";
    // E.g. for ROM game.gba, the name game.gba.<stamp>_2.bak leaves rest <stamp>_2 and gives
    // number 2, while game.gba.old.<stamp>.bak fails the shape check because rest starts with
    // "old.".
    if (!name.starts_with(prefix) || !name.ends_with(kSuffix)) return std::nullopt;
    const std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    if (rest.size() < kStampLength) return std::nullopt;
    const std::string stamp = rest.substr(0, kStampLength);
    const std::string shape = "dddd-dd-dd_dddddd";
    for (std::size_t i = 0; i < kStampLength; ++i)
        if (shape[i] == 'd' ? (stamp[i] < '0' || stamp[i] > '9') : stamp[i] != shape[i]) return std::nullopt;
    const std::string number = rest.substr(kStampLength);
    if (number.empty()) return std::pair{stamp, 1};
    // The number is '_' and one to five digits (size at most 6), so std::stoi cannot overflow, and
    // every number up to kMaxNumber parses.
    if (number[0] != '_' || !digits(number.substr(1)) || number.size() > 6) return std::nullopt;
    return std::pair{stamp, std::stoi(number.substr(1))};
}

[[noreturn]] void failBackup(const fs::path& rom, int error)
{
    throw RomError(RomErrorKind::BackupFailed, rom, error);
}

std::string nameOf(const fs::path& rom, const std::string& stamp, int number)
{
    // The first copy of a second carries no number; later ones add _2, _3 and so on.
    return utf8Of(rom.filename()) + "." + stamp + (number > 1 ? "_" + std::to_string(number) : std::string())
           + std::string(kSuffix);
}

// The hidden name a copy is written under: ".<backup name>.part".
fs::path partOf(const fs::path& folder, const std::string& name)
{
    return folder / pathFromUtf8("." + name + std::string(kPartSuffix));
}

// Copies of this ROM that a killed run left unfinished. Writers of one ROM
// take turns (see RomWriter), so none of them is being written now.
// (Only this ROM's: "rom.gba.old" has a writer of its own.)
void removeUnfinished(const fs::path& folder, const fs::path& rom)
{
    const std::string romName = utf8Of(rom.filename());
    std::error_code error;
    std::vector<fs::path> unfinished;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = utf8Of(entry.path().filename());
        // A leftover is "." + backup name + ".part", and the middle must parse as a backup of this
        // ROM, so other ROMs' leftovers in the same folder stay.
        if (name.size() > 1 + kPartSuffix.size() && name.starts_with('.') && name.ends_with(kPartSuffix)
            && nameOrderOf(name.substr(1, name.size() - 1 - kPartSuffix.size()), romName))
            unfinished.push_back(entry.path());
    }
    // Paths are collected first and removed after iterating, so removal does not disturb the
    // directory iterator; removal failures are ignored.
    for (const fs::path& path : unfinished) fs::remove(path, error);
}

void copyWhole(const OpenFile& from, const OpenFile& to)
{
    std::string chunk(kCopyChunk, '\0');
    const std::uint64_t size = from.stamp().size;
    std::uint64_t at = 0;
    to.reserve(0, size);
    while (at < size) {
        const std::size_t got = from.readAt(at, chunk.data(), chunk.size());
        // A read of zero bytes ends the loop, so it cannot spin when the source gives no more.
        if (got == 0) break;
        to.writeAt(at, std::string_view(chunk.data(), got));
        at += got;
    }
    to.flush();
}

// Gives the finished copy the first free name of its second.
fs::path nameCopy(const fs::path& part, const fs::path& folder, const fs::path& rom, const std::string& stamp)
{
    // Tries each number in turn until a rename succeeds; a copy made in the same second as another
    // takes _2, then _3, up to 999, after which the backup fails with EEXIST.
    for (int number = 1; number <= kMaxNumber; ++number) {
        const fs::path name = folder / pathFromUtf8(nameOf(rom, stamp, number));
        if (renameWithoutReplacing(part, name)) return name;
    }
    failBackup(rom, EEXIST);
}

std::int64_t nanosecondsOf(Clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

}  // namespace

fs::path backupFolderOf(const fs::path& rom)
{
    return rom.parent_path() / "backups";
}

std::vector<fs::path> backupsOf(const fs::path& rom)
{
    using Order = std::tuple<bool, fs::file_time_type, std::string, int>;  // made now or before, when, name
    const fs::file_time_type now = fs::file_time_type::clock::now();
    std::vector<std::pair<Order, fs::path>> found;
    std::error_code error;
    const std::string romName = utf8Of(rom.filename());
    for (const auto& entry : fs::directory_iterator(backupFolderOf(rom), error)) {
        const auto byName = nameOrderOf(utf8Of(entry.path().filename()), romName);
        if (!byName) continue;
        std::error_code timeError;
        // With the error_code overload, a failed read gives file_time_type::min(), so such a copy
        // sorts as the oldest of the past ones.
        const fs::file_time_type made = fs::last_write_time(entry.path(), timeError);
        // false sorts before true, so a copy whose time lies in the future counts as older than
        // every past one; equal times fall back to stamp and then number.
        found.emplace_back(Order{made <= now, made, byName->first, byName->second}, entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> paths;
    for (auto& [order, path] : found) paths.push_back(std::move(path));
    return paths;
}

fs::path makeBackup(const OpenFile& rom, Clock::time_point now)
{
    const fs::path folder = backupFolderOf(rom.path());
    std::error_code error;
    // Succeeds too when the folder already exists.
    fs::create_directories(folder, error);
    if (error) failBackup(rom.path(), error.value());
    removeUnfinished(folder, rom.path());
    const std::string stamp = stampOf(now);
    // The hidden name always uses number 1; the final number is picked only at the rename.
    const fs::path part = partOf(folder, nameOf(rom.path(), stamp, 1));
    fs::path made;
    try {
        auto to = std::make_unique<OpenFile>(part, FileAccess::CreateNew);
        try {
            copyWhole(rom, *to);
            to->setModified(nanosecondsOf(now));
            to->close(RomErrorKind::BackupFailed);
            made = nameCopy(part, folder, rom.path(), stamp);
        } catch (const RomError&) {
            // The file is closed before its .part is removed; the error then goes on unchanged.
            to.reset();
            fs::remove(part, error);
            throw;
        }
    } catch (const RomError& failure) {
        if (failure.kind() == RomErrorKind::BackupFailed) throw;
        // Any other RomError, such as a failure to create the .part file, is thrown again as
        // BackupFailed, keeping its system error number.
        failBackup(rom.path(), failure.systemError());
    }
    flushFolder(folder);
    return made;
}

void pruneBackups(const fs::path& rom, const fs::path& made, std::size_t keep)
{
    auto all = backupsOf(rom);
    // The copy just made leaves the list so it is never deleted, and keep drops by one for it;
    // e.g. keep 10 with 12 others found deletes the 3 oldest others, leaving 9 besides the new
    // one.
    const auto madeNow = std::find(all.begin(), all.end(), made);
    if (madeNow != all.end()) {
        all.erase(madeNow);
        keep = keep > 0 ? keep - 1 : 0;
    }
    if (all.size() <= keep) return;
    std::error_code ignored;
    // `all` is oldest first, so its first size - keep entries are the ones that go.
    for (std::size_t i = 0; i < all.size() - keep; ++i) fs::remove(all[i], ignored);
}

namespace {

fs::path keyOf(const fs::path& rom)
{
    std::error_code error;
    // Resolving links and ".." lets two spellings of one ROM share a key; on error the plain
    // absolute path serves.
    fs::path key = fs::weakly_canonical(rom, error);
    return error ? fs::absolute(rom) : key;
}

}  // namespace

std::optional<fs::path> Backups::beforeWriting(const OpenFile& rom)
{
    if (!enabled_) return std::nullopt;
    const fs::path key = keyOf(rom.path());
    // made_ is set only after makeBackup returns, so a failed backup is tried again before the
    // next write.
    if (made_.contains(key)) return std::nullopt;
    fs::path copy = makeBackup(rom, std::chrono::system_clock::now());
    made_.insert(key);
    toPrune_.insert_or_assign(key, copy);
    return copy;
}

void Backups::afterWriting(const fs::path& rom)
{
    const auto pending = toPrune_.find(keyOf(rom));
    if (pending == toPrune_.end()) return;
    const fs::path made = pending->second;
    // The entry is erased before pruning, so a second afterWriting for the same ROM prunes
    // nothing.
    toPrune_.erase(pending);
    pruneBackups(rom, made);
}

}  // namespace velmora
