#pragma once
// The three data files that tell where each edition keeps its item table and
// marts (offsets.ini), how many marts a family has (settings.ini) and what
// its towns are called (names.ini).
//
// Each file is read at its first lookup and kept for every later one of the
// same object and its copies, so that the towns of a family cost one read
// of each file, not one per town. Opening a ROM looks up through a fresh
// copy (readAnew), so each open sees the files as they are then.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rom/GameFamily.h"
#include "rom/RomHeader.h"

namespace velmora {

class IniDocument;

class DataFiles {
public:
    // `userFolder` holds the user's own offsets.ini (sections saved from
    // discoveries); a section there takes the place of the shipped one.
    explicit DataFiles(std::filesystem::path folder, std::filesystem::path userFolder = {});

    // "inis" beside the running executable, else the installed share
    // folder; when neither holds offsets.ini, the folder beside the
    // executable (every lookup then answers "error"); with the user's own
    // folder, userDataFolder().
    [[nodiscard]] static DataFiles locate();

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
    [[nodiscard]] const std::filesystem::path& userFolder() const { return userFolder_; }
    [[nodiscard]] DataFiles withUserFolder(std::filesystem::path userFolder) const
    {
        return DataFiles(folder_, std::move(userFolder));
    }
    // The same files, read again at the copy's first lookups.
    [[nodiscard]] DataFiles readAnew() const { return DataFiles(folder_, userFolder_); }
    [[nodiscard]] std::filesystem::path offsetsFile() const { return folder_ / "offsets.ini"; }
    [[nodiscard]] std::filesystem::path settingsFile() const { return folder_ / "settings.ini"; }
    [[nodiscard]] std::filesystem::path namesFile() const { return folder_ / "names.ini"; }

    [[nodiscard]] bool hasSection(const std::string& section) const;
    // Each answer is readIniValue's: the value, or "error".
    [[nodiscard]] std::string itemData(const std::string& section) const;
    [[nodiscard]] std::string shopCount(GameFamily family) const;
    [[nodiscard]] std::string shopOffset(const std::string& section, int town) const;
    [[nodiscard]] std::string cityName(GameFamily family, int town) const;
    // The items the family's town sells in the unchanged games, "13,14,20".
    [[nodiscard]] std::string martItems(GameFamily family, int town) const;
    // Who sells there: "GROUP.NUMBER,LOCALID,K", the person LOCALID of that
    // map, whose script names the town's list as its K-th.
    [[nodiscard]] std::string clerk(GameFamily family, int town) const;
    // The region map section the town lies in, the game's number for it
    // (MAPSEC_... of the decompilations), in decimal.
    [[nodiscard]] std::string mapSection(GameFamily family, int town) const;

private:
    // The user's offsets.ini when it holds the section, else the shipped one.
    [[nodiscard]] std::filesystem::path offsetsFileFor(const std::string& section) const;
    [[nodiscard]] const IniDocument& document(const std::filesystem::path& file) const;
    [[nodiscard]] std::string value(const std::filesystem::path& file, std::string_view section,
                                    std::string_view key) const;

    struct ReadFiles;

    std::filesystem::path folder_;
    std::filesystem::path userFolder_;
    std::shared_ptr<ReadFiles> readFiles_;
};

// Where the user's own data files go: "inis" in userDataHome()
// ($XDG_DATA_HOME/velmora/inis or ~/.local/share/velmora/inis on Linux,
// %APPDATA%\Velmora\inis on Windows); empty when there is no such place.
[[nodiscard]] std::filesystem::path userDataFolder();

// The offsets.ini section of a ROM: its RomKey for revision 0, RomKey "."
// revision for later revisions, which move the item table and the marts.
[[nodiscard]] std::string dataSectionOf(const RomHeader& header);

// A decimal number of a data file; none for "error" or anything else that
// is not a whole non-negative decimal number.
[[nodiscard]] std::optional<std::uint32_t> parseDecimal(std::string_view text);

}  // namespace velmora
