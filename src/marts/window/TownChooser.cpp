/*
 * Turns the town list and the two region maps into one chosen(row) signal. A new current row emits
 * it through currentRowChanged, and a click on a hot spot goes through choose(). showTowns and
 * highlight block the list's signals, so filling or highlighting from code never emits a choice.
 */
#include "marts/window/TownChooser.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "ui/window/ListSelection.h"
#include "ui/window/PictureBox.h"
#include "ui/window/UiText.h"

namespace velmora {

TownChooser::TownChooser(const Controls& controls, QObject* parent) : QObject(parent), controls_(controls)
{
    addHotSpots(controls_.kanto, RegionMap::Kanto);
    addHotSpots(controls_.hoenn, RegionMap::Hoenn);
    keepSelectionOnCurrent(controls_.names);
    // Row -1 comes when the list is cleared or loses its current item, and it is not passed on.
    connect(controls_.names, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) emit chosen(row);
    });
    // A click on the town already highlighted asks for it again: after
    // opening a ROM the first town is highlighted, not shown.
    connect(controls_.names, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = controls_.names->row(item);
        if (row == controls_.names->currentRow()) emit chosen(row);
    });
}

// The hot spots form one control array per map: every element is named
// after the array and carries its index.
void TownChooser::addHotSpots(PictureBox* map, RegionMap region)
{
    // Each region's spots share that map's one name and differ only by their Index property.
    const QString name = region == RegionMap::Kanto ? QStringLiteral("Image1") : QStringLiteral("Image2");
    const auto spots = hotSpotsOf(region);
    for (int element = 0; element < static_cast<int>(spots.size()); ++element) {
        const HotSpot& spot = spots[static_cast<std::size_t>(element)];
        auto* area = new PictureBox(map);
        area->setObjectName(name);
        area->setProperty("Index", element);
        // Spot coordinates are relative to the picture inside the map box, so the picture's origin
        // is added.
        area->setGeometry(map->pictureRect().x() + spot.x, map->pictureRect().y() + spot.y, spot.width,
                          spot.height);
        area->setCursor(Qt::PointingHandCursor);
        connect(area, &PictureBox::clicked, this, [this, region, element] {
            // While the town list is disabled, clicks on the map are ignored.
            if (isEnabled()) choose(townIndexOfHotSpot(region, element));
        });
    }
}

void TownChooser::showTowns(const std::vector<Town>& towns)
{
    {
        // Without the blocker, clear() and the first addItem() would change the current row and
        // emit chosen for a town no one picked.
        const QSignalBlocker blocker(controls_.names);
        controls_.names->clear();
        for (const Town& town : towns) controls_.names->addItem(utf8Text(town.name));
    }
    // The offset list gets two "0" entries per town, so 5 towns give 10 placeholders.
    fillPlaceholders(2 * static_cast<int>(towns.size()));
}

void TownChooser::showOffsets(const std::vector<Town>& towns)
{
    controls_.offsets->clear();
    for (const Town& town : towns) controls_.offsets->addItem(utf8Text(town.martOffset));
}

void TownChooser::fillPlaceholders(int count)
{
    controls_.offsets->clear();
    for (int i = 0; i < count; ++i) controls_.offsets->addItem(QStringLiteral("0"));
}

void TownChooser::showFamilyMap(GameFamily family)
{
    // GameFamily::None leaves both maps as they were.
    if (family == GameFamily::None) return;
    // Only RG shows the Kanto map, and every other family shows Hoenn.
    controls_.kanto->setVisible(family == GameFamily::RG);
    controls_.hoenn->setVisible(family != GameFamily::RG);
}

void TownChooser::setEnabled(bool enabled)
{
    controls_.names->setEnabled(enabled);
}

bool TownChooser::isEnabled() const
{
    return controls_.names->isEnabled();
}

int TownChooser::count() const
{
    return controls_.names->count();
}

int TownChooser::highlighted() const
{
    return controls_.names->currentRow();
}

void TownChooser::highlight(int row)
{
    const QSignalBlocker blocker(controls_.names);
    controls_.names->setCurrentRow(row);
}

void TownChooser::choose(int row)
{
    if (row < 0 || row >= count()) return;
    // setCurrentRow emits chosen through currentRowChanged. A row that is already current sends no
    // change signal, so it is emitted here directly.
    if (row != highlighted()) controls_.names->setCurrentRow(row);
    else emit chosen(row);
}

QString TownChooser::name(int row) const
{
    const QListWidgetItem* town = controls_.names->item(row);
    return town ? town->text() : QString();
}

QString TownChooser::offsetText(int row) const
{
    const QListWidgetItem* entry = controls_.offsets->item(row);
    // A row with no entry reads as "0", the same as a placeholder.
    return entry ? entry->text() : QStringLiteral("0");
}

}  // namespace velmora
