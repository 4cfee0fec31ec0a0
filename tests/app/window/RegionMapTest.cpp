// The region map beside the town list: a marker wherever the ROM's towns
// lie, each choosing its towns, and a ring around the marker of the town
// chosen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/SyntheticMaps.h"
#include "support/window/MainWindowHarness.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::SyntheticMaps;
using test::SyntheticRom;
using test::TempDir;

const QRgb kMarkerRed = qRgb(0xd8, 0x28, 0x2f);

// Each town's region map section as the shipped data files give it.
std::vector<int> listedSections(const std::string& family)
{
    std::ifstream in(VELMORA_TOWNS_TSV);
    std::string line;
    std::getline(in, line);  // header
    std::vector<int> sections;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (cells.size() > 3 && cells[0] == family) sections.push_back(std::stoi(cells[3]));
    }
    return sections;
}

QList<int> townsOf(const QWidget* marker)
{
    QList<int> towns;
    for (const QVariant& town : marker->property("Towns").toList()) towns << town.toInt();
    return towns;
}

// The marker that holds the town (0 = first); none when no marker does.
PictureBox* markerOf(const MainWindowHarness& ui, const char* markers, int town)
{
    for (auto* marker : ui.window->findChildren<PictureBox*>(QString::fromLatin1(markers)))
        if (townsOf(marker).contains(town)) return marker;
    return nullptr;
}

QRect onMap(const QWidget* marker)
{
    const auto* map = static_cast<const PictureBox*>(marker->parentWidget());
    return marker->geometry().translated(-map->pictureRect().topLeft());
}

const QWidget* ringOn(const QWidget* map)
{
    return map->findChild<QWidget*>(QStringLiteral("TownMarker"));
}

struct Family {
    const char* code;
    SyntheticRom rom;
    int towns;
    const char* markers;
};

// With the shipped data files' sections: every town has a marker, drawn in
// the markers' red, named in its tool tip; choosing the town puts the ring
// on it, and a click on it asks for its first town, or for the town chosen
// when it holds that one.
TEST(RegionMap, EveryTownHasAMarkerThatChoosesItAndCarriesTheRing)
{
    const Family families[] = {
        {"RG", SyntheticRom::fireRed(), 24, "Image1"},
        {"RS", SyntheticRom::ruby(), 27, "Image2"},
        {"E", SyntheticRom::emerald(), 30, "Image2"},
    };
    for (const Family& family : families) {
        TempDir dir;
        auto synthetic = family.rom;
        const auto rom = synthetic.townCount(family.towns).townSections(listedSections(family.code)).write(dir);
        MainWindowHarness ui(rom.data.folder());
        ui.open(rom.path);
        for (int town = 0; town < family.towns; ++town) {
            const QString where = QStringLiteral("%1 town %2").arg(family.code).arg(town + 1);
            PictureBox* marker = markerOf(ui, family.markers, town);
            ASSERT_NE(marker, nullptr) << where;
            EXPECT_TRUE(marker->isVisible()) << where;
            EXPECT_TRUE(marker->toolTip().split('\n').contains(QStringLiteral("Town %1").arg(town + 1))) << where;
            EXPECT_EQ(marker->grab().toImage().pixel(marker->width() / 2, marker->height() / 2), kMarkerRed) << where;
            ui.chooseTown(town);
            const QWidget* ring = ringOn(marker->parentWidget());
            ASSERT_NE(ring, nullptr);
            EXPECT_TRUE(ring->isVisible()) << where;
            EXPECT_EQ(ring->geometry().center(), marker->geometry().center()) << where;
        }
        for (auto* marker : ui.window->findChildren<PictureBox*>(QString::fromLatin1(family.markers))) {
            const QList<int> towns = townsOf(marker);
            ui.chooseTown(towns.front() == 0 ? family.towns - 1 : 0);
            ui.click(marker);
            EXPECT_EQ(ui.list("List3")->currentRow(), towns.front()) << family.code << " " << marker->toolTip();
            ui.chooseTown(towns.back());
            ui.click(marker);
            EXPECT_EQ(ui.list("List3")->currentRow(), towns.back()) << family.code << " " << marker->toolTip();
        }
    }
}

// Towns of one place share its marker, the Sevii Islands lie on their
// three maps at the right of Kanto, Emerald's Battle Frontier and Trainer
// Hill where Hoenn's map puts them.
TEST(RegionMap, TownsOfOnePlaceShareItsMarker)
{
    const struct {
        const char* family;
        std::vector<int> towns;  // 1 = first
        QRect marker;
    } cases[] = {
        {"RG", {7, 8, 9, 10, 11}, {96, 64, 9, 9}},     // Celadon Dept.
        {"RG", {12, 13}, {193, 130, 9, 14}},           // Trainer Tower on Seven Island
        {"RG", {18, 19, 20, 21}, {205, 30, 9, 9}},     // Two Island and its later marts
        {"RG", {22}, {232, 39, 9, 9}},                 // Three Island
        {"RG", {23}, {187, 69, 9, 9}},                 // Four Island
        {"RG", {24}, {229, 126, 9, 9}},                // Six Island
        {"E", {4, 5}, {8, 56, 9, 17}},                 // Rustboro, after the Devon Goods
        {"E", {7, 26, 27}, {72, 96, 9, 17}},           // Slateport and its market
        {"E", {28}, {184, 112, 9, 9}},                 // Battle Frontier
        {"E", {29, 30}, {72, 48, 9, 9}},               // Trainer Hill
    };
    for (const auto& c : cases) {
        const bool fireRed = std::string(c.family) == "RG";
        TempDir dir;
        const auto rom = (fireRed ? SyntheticRom::fireRed() : SyntheticRom::emerald())
                             .townCount(fireRed ? 24 : 30)
                             .townSections(listedSections(c.family))
                             .write(dir);
        MainWindowHarness ui(rom.data.folder());
        ui.open(rom.path);
        const PictureBox* marker = markerOf(ui, fireRed ? "Image1" : "Image2", c.towns.front() - 1);
        ASSERT_NE(marker, nullptr) << c.family << " town " << c.towns.front();
        QList<int> expected;
        for (const int town : c.towns) expected << town - 1;
        EXPECT_EQ(townsOf(marker), expected) << c.family << " town " << c.towns.front();
        EXPECT_EQ(onMap(marker), c.marker) << c.family << " town " << c.towns.front();
    }
}

// The ROM is the truth: a town lies where the ROM's region map puts the
// section its clerk's map lies in, whatever the data files say.
TEST(RegionMap, MarkersStandWhereTheRomsRegionMapPutsTheClerksSection)
{
    constexpr std::uint32_t kList = 0x9000, kClerk = kList - SyntheticRom::kClerkScriptSize;
    const struct {
        const char* name;
        SyntheticRom rom;
        bool fireRedLayout;
        std::uint8_t section;
        test::SyntheticSquares squares;
        const char* markers;
        QRect marker;
    } cases[] = {
        {"FireRed's grid of Kanto", SyntheticRom::fireRed(), true, 0x59, {0, 10, 2}, "Image1", {88, 32, 9, 9}},
        {"FireRed's grid of the Sevii Islands 6-7", SyntheticRom::fireRed(), true, 0x59, {3, 17, 5}, "Image1",
         {229, 126, 9, 9}},
        {"Ruby's entries", SyntheticRom::ruby(), false, 8, {0, 20, 10, 1, 2}, "Image2", {168, 96, 9, 17}},
    };
    for (const auto& c : cases) {
        SyntheticRom rom = c.rom;
        rom.size(0x20000).townCount(3).townSections({-1, c.fireRedLayout ? 0x5A : 9}).mart(2, kList, {13, 14});
        SyntheticMaps maps(0x18000);
        maps.map(0, 0, c.section).person(1, 2, 3, kClerk);
        maps.sectionName(c.section, "SOME TOWN").sectionSquares(c.section, c.squares);
        maps.applyTo(rom, c.fireRedLayout);
        TempDir dir;
        const auto written = rom.write(dir);
        MainWindowHarness ui(written.data.folder());
        ui.open(written.path);
        const PictureBox* marker = markerOf(ui, c.markers, 1);
        ASSERT_NE(marker, nullptr) << c.name;
        EXPECT_EQ(onMap(marker), c.marker) << c.name;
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
                         .townSections({0x58, 0x59, 0x5A, 0x5B, 0x5D, 0x5C, 0x5E})
                         .write(dir);
    MainWindowHarness ui(rom.data.folder());
    ui.open(rom.path);
    QListWidget* towns = ui.list("List3");
    EXPECT_GT(towns->fontMetrics().horizontalAdvance(longName), towns->viewport()->width());  // cut short
    EXPECT_EQ(towns->item(7)->toolTip(), longName);
    EXPECT_EQ(towns->item(1)->toolTip(), "Viridian City");

    const auto* marker = ringOn(ui.find<QWidget>("Picture1"));
    EXPECT_EQ(marker->geometry().center(), ui.element("Image1", 0)->geometry().center());  // town 1, highlighted
    ui.chooseTown(7);  // no section: no marker, no ring
    EXPECT_FALSE(marker->isVisible());
    ui.chooseTown(1);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->geometry().center(), ui.element("Image1", 1)->geometry().center());
}

// Before a ROM there is no town to mark: the maps hold no marker, and a
// click on them chooses nothing.
TEST(RegionMap, TheMapsChooseNothingBeforeARomIsLoaded)
{
    TempDir dir;
    MainWindowHarness ui(dir / "inis");
    ui.window->show();
    EXPECT_TRUE(ui.window->findChildren<PictureBox*>("Image1").isEmpty());
    EXPECT_TRUE(ui.window->findChildren<PictureBox*>("Image2").isEmpty());
    for (const char* map : {"Picture1", "Picture2"}) QTest::mouseClick(ui.find<QWidget>(map), Qt::LeftButton, {}, {44, 84});
    EXPECT_EQ(ui.list("List3")->currentRow(), -1);
    EXPECT_EQ(ui.text("Label7"), "Please load a ROM...");
}

}  // namespace
}  // namespace velmora
