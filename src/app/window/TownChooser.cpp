/*
 * Keeps the town list, the offset list and the two region maps in step. showTowns refills the list
 * without signals, places one clickable TownSpot per hot spot on the family's map, and fills the
 * offsets with placeholders until showOffsets gives the real ones. The list's current row is the
 * shared state: a new current row, or a click on the current row, emits chosen, and
 * markHighlighted moves a ring onto the hot spot holding that row. Map clicks go through choose,
 * which either moves the row or emits chosen itself.
 */
#include "app/window/TownChooser.h"

#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

#include "ui/window/ListSelection.h"
#include "ui/window/PictureBox.h"
#include "ui/window/UiText.h"

namespace velmora {
namespace {

// The ring is this much larger on each side than the spot: a 10×10 spot gets an 18×18 ring.
constexpr int kMarkerMargin = 4;
const QColor kMarkerRed(0xd8, 0x28, 0x2f);
const QColor kMarkerEdge(0x8e, 0x14, 0x18);
const QColor kMarkerShine(0xf2, 0x8a, 0x8e);

// A town's marker on the map, the area a click on it asks for its town.
class TownSpot : public PictureBox {
public:
    using PictureBox::PictureBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Insetting by half a pixel puts the one-pixel pen on pixel centres, so the edge stays
        // inside the widget.
        const QRectF square = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(kMarkerEdge, 1));
        painter.setBrush(kMarkerRed);
        painter.drawRect(square);
        painter.setPen(QPen(kMarkerShine, 1, Qt::SolidLine, Qt::SquareCap));
        const QPointF corner = square.topLeft() + QPointF(2, 2);
        // An L-shaped shine starting two pixels in from the top-left corner, three pixels along
        // each side.
        painter.drawPolyline(QPolygonF{corner + QPointF(0, 3), corner, corner + QPointF(3, 0)});
    }
};

// A ring around a town's marker on the map; the pointer passes through it
// to the hot spot below.
class TownMarker : public QWidget {
public:
    explicit TownMarker(QWidget* map) : QWidget(map)
    {
        setObjectName(QStringLiteral("TownMarker"));
        // Clicks pass to the TownSpot underneath instead of stopping at the ring.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void placeAround(const QRect& spot)
    {
        setGeometry(spot.adjusted(-kMarkerMargin, -kMarkerMargin, kMarkerMargin, kMarkerMargin));
        // Spots made after the marker would otherwise be drawn over it.
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 3));
        painter.drawEllipse(ring);
        painter.setPen(QPen(QColor(0xFF, 0xD0, 0x20), 1.5));
        painter.drawEllipse(ring);
    }
};

}  // namespace

TownChooser::TownChooser(const Controls& controls, QObject* parent)
    : QObject(parent)
    , controls_(controls)
    , kantoMarker_(new TownMarker(controls.kanto))
    , hoennMarker_(new TownMarker(controls.hoenn))
{
    keepSelectionOnCurrent(controls_.names);
    connect(controls_.names, &QListWidget::currentRowChanged, this, [this](int row) {
        markHighlighted();
        // The row is -1 when the list is emptied; no town is chosen for it.
        if (row >= 0) emit chosen(row);
    });
    // A click on the town already highlighted asks for it again: after
    // opening a ROM the first town is highlighted, not shown.
    connect(controls_.names, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = controls_.names->row(item);
        // A click on any other row already changes the current row and emits through
        // currentRowChanged; emitting here too would choose it twice.
        if (row == controls_.names->currentRow()) emit chosen(row);
    });
}

// The markers form one control array per map: every element is named
// after the array and carries its index and its towns.
void TownChooser::placeHotSpots(const LoadedRom& rom)
{
    // Spots are cleared on both maps because the new ROM may belong to the other region.
    for (PictureBox* map : {controls_.kanto, controls_.hoenn}) qDeleteAll(map->findChildren<TownSpot*>());
    const RegionMap region = regionMapOf(rom.family);
    PictureBox* map = region == RegionMap::Kanto ? controls_.kanto : controls_.hoenn;
    const QString array = region == RegionMap::Kanto ? QStringLiteral("Image1") : QStringLiteral("Image2");
    const auto spots = hotSpotsOf(rom.family, rom.towns, rom.maps ? rom.maps->sectionSquares : SectionSquaresMap{});
    for (int element = 0; element < static_cast<int>(spots.size()); ++element) {
        const HotSpot& spot = spots[static_cast<std::size_t>(element)];
        auto* area = new TownSpot(map);
        area->setObjectName(array);
        area->setProperty("Index", element);
        // Hot spot coordinates are relative to the picture, so they are shifted by where the
        // picture sits in the box.
        area->setGeometry(map->pictureRect().x() + spot.x, map->pictureRect().y() + spot.y, spot.width,
                          spot.height);
        area->setCursor(Qt::PointingHandCursor);
        QStringList names;
        QVariantList rows;
        for (const int town : spot.towns) {
            names << name(town);
            rows << town;
        }
        area->setProperty("Towns", rows);
        area->setToolTip(names.join(QLatin1Char('\n')));
        area->show();
        // Where one spot holds several towns, a click keeps the highlighted one if it is among
        // them, else takes the first: towns {3, 5} with 5 highlighted chooses 5 again.
        connect(area, &PictureBox::clicked, this, [this, towns = spot.towns] {
            // A disabled town list makes the map ignore clicks too.
            if (!isEnabled()) return;
            const bool holdsHighlighted = std::find(towns.begin(), towns.end(), highlighted()) != towns.end();
            choose(holdsHighlighted ? highlighted() : towns.front());
        });
    }
}

void TownChooser::showTowns(const LoadedRom& rom)
{
    {
        // Without the blocker, clearing and refilling would emit currentRowChanged and choose
        // towns on the way.
        const QSignalBlocker blocker(controls_.names);
        controls_.names->clear();
        for (const Town& town : rom.towns) {
            auto* entry = new QListWidgetItem(utf8Text(town.name), controls_.names);
            entry->setToolTip(entry->text());
        }
    }
    placeHotSpots(rom);
    // Two zeros per town: 20 towns show 40 until showOffsets replaces them with one offset per
    // town.
    fillPlaceholders(2 * static_cast<int>(rom.towns.size()));
    markHighlighted();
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
    // With no family, whichever map was showing stays.
    if (family == GameFamily::None) return;
    controls_.kanto->setVisible(family == GameFamily::RG);
    // Every family other than RG uses the Hoenn map.
    controls_.hoenn->setVisible(family != GameFamily::RG);
    markHighlighted();
}

void TownChooser::setEnabled(bool enabled)
{
    // Only the list is switched; isEnabled reads it back, and map clicks check it.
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
    {
        const QSignalBlocker blocker(controls_.names);
        // Unlike choose, this moves the highlight without emitting chosen.
        controls_.names->setCurrentRow(row);
    }
    markHighlighted();
}

PictureBox* TownChooser::shownMap() const
{
    // Both hidden or both shown means no single map is on show.
    if (controls_.kanto->isHidden() == controls_.hoenn->isHidden()) return nullptr;  // before the first ROM
    return controls_.kanto->isHidden() ? controls_.hoenn : controls_.kanto;
}

// The hot spot of the town on the map on show; none when it has none there.
QWidget* TownChooser::hotSpotOf(int row) const
{
    const PictureBox* map = shownMap();
    if (map == nullptr || row < 0) return nullptr;
    // The first spot whose Towns property holds the row.
    for (QWidget* spot : map->findChildren<TownSpot*>())
        if (spot->property("Towns").toList().contains(row)) return spot;
    return nullptr;
}

void TownChooser::markHighlighted()
{
    kantoMarker_->hide();
    hoennMarker_->hide();
    const QWidget* spot = hotSpotOf(highlighted());
    if (spot == nullptr) return;
    // Each map has its own marker, picked by the map the spot sits on.
    auto* marker = static_cast<TownMarker*>(spot->parentWidget() == controls_.kanto ? kantoMarker_ : hoennMarker_);
    marker->placeAround(spot->geometry());
}

void TownChooser::choose(int row)
{
    // Rows outside the list are ignored.
    if (row < 0 || row >= count()) return;
    // Moving the row emits chosen through currentRowChanged; the same row emits nothing, so it is
    // emitted here directly.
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
    // A missing row reads as "0", like the placeholders.
    return entry ? entry->text() : QStringLiteral("0");
}

}  // namespace velmora
