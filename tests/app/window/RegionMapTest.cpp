#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/window/MainWindowHarness.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::SyntheticRom;
using test::TempDir;

struct PlacedTown {
    int number;  // 1 = first town
    int element;
    int x, y;
};

// The towns of a family that have a hot spot, from the facts file.
std::vector<PlacedTown> placedTowns(const std::string& family)
{
    std::ifstream in(VELMORA_TOWNS_TSV);
    std::string line;
    std::getline(in, line);  // header
    std::vector<PlacedTown> towns;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (cells.size() < 6 || cells[0] != family || cells[3] == "-") continue;
        towns.push_back({std::stoi(cells[1]), std::stoi(cells[3]), std::stoi(cells[4]), std::stoi(cells[5])});
    }
    return towns;
}

TEST(RegionMap, EveryHotSpotSelectsTheTownPlacedThere)
{
    struct Family {
        const char* name;
        SyntheticRom rom;
        int towns;
        const char* hotSpots;
        const char* map;
    };
    const Family families[] = {
        {"RG", SyntheticRom::fireRed(), 24, "Image1", "Picture1"},
        {"RS", SyntheticRom::ruby(), 27, "Image2", "Picture2"},
        {"E", SyntheticRom::emerald(), 30, "Image2", "Picture2"},
    };
    for (const Family& family : families) {
        TempDir dir;
        auto synthetic = family.rom;
        const auto rom = synthetic.townCount(family.towns).write(dir);
        MainWindowHarness ui(rom.data.folder());
        ui.window->show();
        ui.open(rom.path);
        const auto towns = placedTowns(family.name);
        ASSERT_FALSE(towns.empty());
        EXPECT_TRUE(ui.find<QWidget>(family.map)->isVisible()) << family.name;
        for (const PlacedTown& town : towns) {
            PictureBox* spot = ui.element(family.hotSpots, town.element);
            const auto* map = static_cast<PictureBox*>(spot->parentWidget());
            EXPECT_EQ(spot->pos(), map->pictureRect().topLeft() + QPoint(town.x, town.y))
                << family.name << " town " << town.number;
            ui.click(spot);
            EXPECT_EQ(ui.list("List3")->currentRow(), town.number - 1)
                << family.name << " town " << town.number;
            EXPECT_EQ(spot->toolTip(), QStringLiteral("Town %1").arg(town.number));
            const auto* marker = map->findChild<QWidget*>("TownMarker");
            ASSERT_NE(marker, nullptr);
            EXPECT_TRUE(marker->isVisible()) << family.name << " town " << town.number;
            EXPECT_EQ(marker->geometry().center(), spot->geometry().center())
                << family.name << " town " << town.number;
        }
    }
}

// Names too long for the list are read whole in its tool tips; the ring on
// the map follows the town highlighted and leaves a town the map lacks.
TEST(RegionMap, TheListNamesEveryTownWholeAndTheMapMarksTheOneChosen)
{
    TempDir dir;
    const QString longName = QStringLiteral("Celadon Department Store, 4th floor (west clerk)");
    const auto rom = SyntheticRom::fireRed()
                         .townCount(24)
                         .townNames({"Pallet Town", "Viridian City", "Pewter City", "Cerulean City",
                                     "Vermilion City", "Lavender Town", "Celadon City", longName.toStdString()})
                         .write(dir);
    MainWindowHarness ui(rom.data.folder());
    ui.open(rom.path);
    QListWidget* towns = ui.list("List3");
    EXPECT_GT(towns->fontMetrics().horizontalAdvance(longName), towns->viewport()->width());  // cut short
    EXPECT_EQ(towns->item(7)->toolTip(), longName);
    EXPECT_EQ(towns->item(1)->toolTip(), "Viridian City");

    const auto* marker = ui.find<QWidget>("Picture1")->findChild<QWidget*>("TownMarker");
    EXPECT_EQ(marker->geometry().center(), ui.element("Image1", 0)->geometry().center());  // town 1, highlighted
    ui.chooseTown(7);  // no hot spot: no ring
    EXPECT_FALSE(marker->isVisible());
    ui.chooseTown(1);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->geometry().center(), ui.element("Image1", 1)->geometry().center());
}

TEST(RegionMap, HotSpotsDoNothingBeforeARomIsLoaded)
{
    TempDir dir;
    MainWindowHarness ui(dir / "inis");
    ui.window->show();
    ui.click(ui.element("Image1", 7));
    ui.click(ui.element("Image2", 12));
    EXPECT_EQ(ui.list("List3")->currentRow(), -1);
    EXPECT_EQ(ui.text("Label7"), "Please load a ROM...");
}

}  // namespace
}  // namespace velmora
