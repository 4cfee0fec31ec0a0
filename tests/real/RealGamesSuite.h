#pragma once
// What every test of the real-game suite shares: the facts, the images found
// in the folder that VELMORA_REAL_GAMES names, the data files the program
// ships, and the tally that the suite's last line reports. Without the
// variable the whole suite is skipped with one line, so that a clone without
// the images stays green.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/LoadedRom.h"
#include "game/RomIdentification.h"
#include "real/RealGameFacts.h"
#include "real/RealGameImages.h"
#include "rom/DataFiles.h"
#include "support/TempDir.h"
#include "support/UserDataHome.h"

namespace velmora::test {

struct RealGamesTally {
    int games = 0;
    int itemNames = 0;
    int pricesAndPockets = 0;
    int descriptions = 0;   // item descriptions: text, bytes, and typed back through the editor's rules
    int dataFileMarts = 0;  // data-file marts compared with their script lists
    int scriptLists = 0;    // pokemart lists the data files were counted against
    int discoveredMarts = 0;  // mart lists the program found in the ROMs by itself
    int places = 0;           // places of mart lists, each compared with the sources'
    int sectionNames = 0;     // region map section names compared with the sources'
    int sectionSquares = 0;   // region map sections whose squares the ROM gives, compared
    int clerkTowns = 0;       // towns whose clerk the data files name, checked
    int icons = 0;            // item icons whose pixels are the sources' own
    int cliGames = 0;
};

class RealGamesSuite {
public:
    [[nodiscard]] static RealGamesSuite& instance();

    [[nodiscard]] const RealGameFacts& facts() const { return facts_; }
    [[nodiscard]] const std::vector<RealGame>& games() const { return games_; }
    [[nodiscard]] const DataFiles& data() const { return data_; }
    [[nodiscard]] RealGamesTally& tally() { return tally_; }

    // Reads the facts, finds the images and opens each as the program does;
    // throws std::runtime_error.
    void open(const std::string& folder);
    [[nodiscard]] bool isOpen() const { return open_; }

    // What the program made of games()[index] when it opened it.
    [[nodiscard]] const RomIdentification& identificationOf(std::size_t index) const
    {
        return identifications_.at(index);
    }
    // Calls `check` with every game the program opens; a game it refuses is
    // a failure of its own and is not passed on.
    void forEachOpenedGame(const std::function<void(const RealGame&, const LoadedRom&)>& check) const;

private:
    RealGamesSuite();

    RealGameFacts facts_;
    std::vector<RealGame> games_;
    std::vector<RomIdentification> identifications_;
    TempDir userData_;
    std::optional<UserDataHome> userDataHome_;
    DataFiles data_;
    RealGamesTally tally_;
    bool open_ = false;
};

// What differs in one game, reported as its first few lines and a count.
class Differences {
public:
    void add(std::string line) { lines_.push_back(std::move(line)); }
    [[nodiscard]] bool empty() const { return lines_.empty(); }
    [[nodiscard]] std::string report() const;

private:
    std::vector<std::string> lines_;
};

// "refused: no shop count" ...
[[nodiscard]] std::string verdictText(RomVerdict verdict);

// "4, 13, 14"
[[nodiscard]] std::string itemListText(const std::vector<std::uint16_t>& items);

}  // namespace velmora::test
