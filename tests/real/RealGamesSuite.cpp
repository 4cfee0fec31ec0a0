/*
 * Backs the real-game suite with one shared instance. A global gtest environment reads
 * VELMORA_REAL_GAMES before any test runs and skips when it is unset or empty. Otherwise it opens
 * the suite on that folder, and the run fails when opening throws or finds no image. Opening loads
 * the facts, finds the images those facts describe and identifies each image once, keeping
 * identifications_ aligned index for index with games_. Tests reach the results through instance()
 * and add to the tally, which the environment prints at teardown.
 */
#include "real/RealGamesSuite.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <stdexcept>

#include "game/RomIdentification.h"

namespace velmora::test {
namespace {

constexpr const char* kFolderVariable = "VELMORA_REAL_GAMES";
// Differences::report prints at most this many lines, then a count of the rest.
constexpr std::size_t kReportedDifferences = 20;

// Skips the whole suite without the images; sums up what was checked.
class RealGamesEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* folder = std::getenv(kFolderVariable);
        // A skip in the environment's SetUp skips every test of the run and returns before open(),
        // so isOpen() stays false.
        if (folder == nullptr || *folder == '\0')
            GTEST_SKIP() << kFolderVariable << " not set: real-game suite skipped";
        RealGamesSuite& suite = RealGamesSuite::instance();
        try {
            suite.open(folder);
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        std::cout << "real games: " << suite.games().size() << " of " << suite.facts().games().size()
                  << " images found in " << folder << "\n";
        if (suite.games().empty())
            FAIL() << folder << " holds none of the real-game images (recognised by their SHA-1)";
    }

    void TearDown() override
    {
        const RealGamesSuite& suite = RealGamesSuite::instance();
        // Prints nothing after a skip or a throwing open, because open_ is set only on open()'s
        // last line.
        if (!suite.isOpen() || suite.games().empty()) return;
        const RealGamesTally& t = RealGamesSuite::instance().tally();
        std::cout << "real games: checked " << t.games << " games, " << t.itemNames << " item names, "
                  << t.pricesAndPockets << " prices and pockets, " << t.descriptions << " descriptions, "
                  << t.dataFileMarts << " data-file marts against "
                  << t.scriptLists << " pokemart lists, " << t.discoveredMarts
                  << " marts found in the ROMs, " << t.places << " places of marts, " << t.sectionNames
                  << " section names, " << t.sectionSquares << " sections' squares, " << t.clerkTowns << " clerks of towns, " << t.icons
                  << " item icons; velmora-cli on "
                  << t.cliGames << " games\n";
    }
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new RealGamesEnvironment);

}  // namespace

RealGamesSuite& RealGamesSuite::instance()
{
    // A function-local static, built on the first call and shared by the environment and every
    // test.
    static RealGamesSuite suite;
    return suite;
}

RealGamesSuite::RealGamesSuite() : data_(DataFiles::locate()) {}

void RealGamesSuite::open(const std::string& folder)
{
    // The shipped data files are under test: a section the user saved from
    // a discovery must not stand in for them, here or in velmora-cli.
    userDataHome_.emplace(userData_.path());
    // Located again only after userDataHome_ points at the temporary folder, since the
    // constructor's data_ was located before that redirection.
    data_ = DataFiles::locate();
    facts_ = RealGameFacts::load(VELMORA_REAL_FACTS);
    games_ = findRealGames(folder, facts_);
    // One identification per image, pushed in the order of games_, so identificationOf(i) and
    // forEachOpenedGame pair them by index.
    for (const RealGame& game : games_) identifications_.push_back(identifyRom(RomFile(game.image), data_));
    tally_.games = static_cast<int>(games_.size());
    open_ = true;
}

void RealGamesSuite::forEachOpenedGame(const std::function<void(const RealGame&, const LoadedRom&)>& check) const
{
    for (std::size_t i = 0; i < games_.size(); ++i) {
        const RomIdentification& identified = identifications_[i];
        // A refused image fails the current test with its verdict instead of reaching check; the
        // remaining games still run.
        if (identified.rom)
            check(games_[i], *identified.rom);
        else
            ADD_FAILURE() << games_[i].facts->image << " is " << verdictText(identified.verdict);
    }
}

std::string verdictText(RomVerdict verdict)
{
    switch (verdict) {
    case RomVerdict::Loaded: return "loaded";
    case RomVerdict::Empty: return "refused: empty";
    case RomVerdict::NotSupported: return "refused: not supported";
    case RomVerdict::TooLarge: return "refused: longer than 32 MiB";
    case RomVerdict::TooManyLists: return "refused: more mart lists than its size holds";
    case RomVerdict::UnknownEdition: return "refused: unknown edition";
    case RomVerdict::ItemTableMismatch: return "refused: no item table found";
    case RomVerdict::ItemTableCut: return "refused: cut inside its item table";
    case RomVerdict::NoShopCount: return "refused: no shop count";
    }
    // Reached only for a value outside the listed enumerators.
    return "refused";
}

std::string Differences::report() const
{
    std::string text;
    for (std::size_t i = 0; i < lines_.size() && i < kReportedDifferences; ++i) text += "  " + lines_[i] + "\n";
    if (lines_.size() > kReportedDifferences)
        text += "  ... and " + std::to_string(lines_.size() - kReportedDifferences) + " more\n";
    return text;
}

std::string itemListText(const std::vector<std::uint16_t>& items)
{
    std::string text;
    // The separator is skipped while text is still empty, so {4, 13, 14} gives "4, 13, 14"; an
    // empty list ends as "(none)".
    for (const std::uint16_t item : items) text += (text.empty() ? "" : ", ") + std::to_string(item);
    return text.empty() ? "(none)" : text;
}

}  // namespace velmora::test
