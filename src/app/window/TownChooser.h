#pragma once
// Choosing a town: the town list (List3), the hidden list of the towns'
// mart offsets beside it (List2, one decimal offset per town) and the two
// region maps with a marker for every place the ROM's towns lie at (see
// HotSpots.h). It says which town the user asks for; the window decides
// whether and how to show it.
//
// Every town's whole name is at hand where the list cuts it short: as the
// tool tip of its entry and of its marker, which names every town it holds.
// A click on a marker asks for its first town, or for the town highlighted
// when the marker holds it. A ring on the map marks the town highlighted
// in the list, when the map shows it.

#include <QObject>
#include <QString>
#include <vector>

#include "game/LoadedRom.h"
#include "marts/HotSpots.h"

class QListWidget;

namespace velmora {

class PictureBox;

class TownChooser : public QObject {
    Q_OBJECT

public:
    struct Controls {
        QListWidget* names;    // List3
        QListWidget* offsets;  // List2
        PictureBox* kanto;     // Picture1
        PictureBox* hoenn;     // Picture2
    };

    TownChooser(const Controls& controls, QObject* parent);

    // The ROM's towns: their names, with twice as many placeholder offsets
    // "0" as towns until showOffsets() gives the real ones, and their markers
    // on the family's map; nothing highlighted.
    void showTowns(const LoadedRom& rom);
    void showOffsets(const std::vector<Town>& towns);
    // `count` placeholder offsets "0" and nothing else.
    void fillPlaceholders(int count);
    // Shows the family's map; none (no family) leaves the maps as they are.
    void showFamilyMap(GameFamily family);

    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const;

    [[nodiscard]] int count() const;
    [[nodiscard]] int highlighted() const;
    // Highlights the town without asking for it.
    void highlight(int row);
    // Highlights the town and asks for it, as a click on it does.
    void choose(int row);
    [[nodiscard]] QString name(int row) const;
    // The town's mart offset as List2 holds it; "0" when it holds none.
    [[nodiscard]] QString offsetText(int row) const;

signals:
    // The user (or code that highlights a town) asks for the town of this
    // row: another town was highlighted, or the one highlighted was clicked.
    void chosen(int row);

private:
    void placeHotSpots(const LoadedRom& rom);
    [[nodiscard]] PictureBox* shownMap() const;
    [[nodiscard]] QWidget* hotSpotOf(int row) const;
    void markHighlighted();

    Controls controls_;
    QWidget* kantoMarker_;
    QWidget* hoennMarker_;
};

}  // namespace velmora
