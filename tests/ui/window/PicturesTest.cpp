// The main window's pictures: every one is compiled in and has the size its
// place in the window expects, and the town markers of both region maps lie
// under the invisible click areas, so the user clicks where the map shows a
// town.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSvgRenderer>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/window/QtPrinting.h"

namespace velmora {
namespace {

const QRgb kMarkerColour = qRgb(0xd8, 0x28, 0x2f);
const QSize kMapSize(247, 162);

struct Picture {
    const char* name;
    QSize size;
};

const Picture kPictures[] = {
    {":/map_kanto.svg", kMapSize},
    {":/map_hoenn.svg", kMapSize},
    {":/background.svg", {688, 512}},
    {":/frame_towns.svg", {150, 161}},
    {":/frame_items.svg", {150, 194}},
    {":/cover_slots.svg", {326, 228}},
    {":/cover_towns.svg", {153, 161}},
    {":/speech_box.svg", {274, 66}},
    {":/ball_open.svg", {32, 32}},
    {":/ball_closed.svg", {32, 32}},
    {":/header_items.svg", {480, 56}},
    {":/notice.svg", {64, 64}},
    {":/velmora.svg", {64, 64}},
};

TEST(Pictures, EveryPictureIsCompiledInWithTheSizeOfItsPlace)
{
    for (const Picture& picture : kPictures) {
        QSvgRenderer renderer{QString::fromLatin1(picture.name)};
        ASSERT_TRUE(renderer.isValid()) << picture.name;
        EXPECT_EQ(renderer.defaultSize(), picture.size) << picture.name;
    }
}

struct Town {
    std::string family;
    std::string name;
    int element;
    QRect hotSpot;
};

// The Hoenn map gives its larger towns taller or wider click areas.
QSize hotSpotSize(const std::string& family, int element)
{
    if (family == "RG") return {9, 9};
    static const std::set<int> tall{3, 5, 14};
    static const std::set<int> wide{7, 11, 12};
    if (tall.contains(element)) return {9, 17};
    if (wide.contains(element)) return {17, 9};
    return {9, 9};
}

std::vector<Town> townsWithHotSpots()
{
    std::ifstream file(VELMORA_TOWNS_TSV);
    std::vector<Town> towns;
    std::string line;
    std::getline(file, line);  // column names
    while (std::getline(file, line)) {
        std::istringstream row(line);
        std::string family, number, name, element, x, y;
        std::getline(row, family, '\t');
        std::getline(row, number, '\t');
        std::getline(row, name, '\t');
        std::getline(row, element, '\t');
        std::getline(row, x, '\t');
        std::getline(row, y, '\t');
        if (element == "-") continue;
        const int index = std::stoi(element);
        towns.push_back({family, name, index,
                         QRect(QPoint(std::stoi(x), std::stoi(y)), hotSpotSize(family, index))});
    }
    return towns;
}

QImage renderMap(const std::string& family)
{
    QSvgRenderer renderer(QString::fromLatin1(family == "RG" ? ":/map_kanto.svg" : ":/map_hoenn.svg"));
    QImage image(kMapSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

std::string describe(const Town& town)
{
    return town.family + " " + town.name;
}

TEST(Pictures, TheTownsFileListsEveryClickArea)
{
    const std::vector<Town> towns = townsWithHotSpots();
    std::map<std::string, int> perFamily;
    for (const Town& town : towns) ++perFamily[town.family];
    EXPECT_EQ(perFamily["RG"], 12);
    EXPECT_EQ(perFamily["RS"], 16);
    EXPECT_EQ(perFamily["E"], 16);
}

TEST(Pictures, EveryClickAreaHasAMarkerUnderItsCentreAndNoneAroundIt)
{
    for (const Town& town : townsWithHotSpots()) {
        const QImage map = renderMap(town.family);
        const QRect& spot = town.hotSpot;
        const QPoint centre(spot.x() + spot.width() / 2, spot.y() + spot.height() / 2);
        EXPECT_EQ(map.pixel(centre), kMarkerColour) << describe(town);
        const QPoint outside[] = {{spot.left() - 3, centre.y()}, {spot.right() + 3, centre.y()},
                                  {centre.x(), spot.top() - 3}, {centre.x(), spot.bottom() + 3}};
        for (const QPoint& point : outside) {
            ASSERT_TRUE(map.rect().contains(point)) << describe(town);
            EXPECT_NE(map.pixel(point), kMarkerColour) << describe(town) << " at " << point.x() << "," << point.y();
        }
    }
}

TEST(Pictures, OnlyMarkersWearTheMarkerColour)
{
    const std::vector<Town> towns = townsWithHotSpots();
    for (const std::string family : {"RG", "RS"}) {
        const QImage map = renderMap(family);
        for (int y = 0; y < map.height(); ++y) {
            for (int x = 0; x < map.width(); ++x) {
                if (map.pixel(x, y) != kMarkerColour) continue;
                bool underAClickArea = false;
                for (const Town& town : towns)
                    underAClickArea |= town.family == family && town.hotSpot.contains(x, y);
                EXPECT_TRUE(underAClickArea) << family << " map at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace velmora
