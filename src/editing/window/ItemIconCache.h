#pragma once
// The item icons of the ROM being edited, as the windows show them. An icon
// is read from the file and decoded the first time a window asks for it,
// then kept: opening a ROM decodes none. Ruby and Sapphire, and a ROM
// without a readable icon table, have none, and the windows keep the look
// they have without icons.

#include <QIcon>
#include <QImage>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "game/LoadedRom.h"
#include "items/ItemIconTable.h"

namespace velmora {

class ItemIconCache {
public:
    // The icons of `rom` from now on (its file and table are copied); the
    // icons kept so far are forgotten. None for no ROM.
    void use(const LoadedRom* rom);

    [[nodiscard]] bool hasIcons() const { return table_.has_value(); }
    // The item's icon in RGBA, decoded on first use; a null image for an
    // item without one, or when the file cannot be read.
    [[nodiscard]] QImage image(int item);
    // The same icon to draw, for list entries; decoded only when it is
    // first painted. A null icon when the ROM has no icons.
    [[nodiscard]] QIcon icon(int item);
    // How many icons were read from the file since use().
    [[nodiscard]] int decodedCount() const { return static_cast<int>(images_.size()); }

private:
    std::optional<RomFile> file_;
    std::optional<ItemIconTable> table_;
    std::unordered_map<int, QImage> images_;
};

// The side of an icon in pixels of the layout.
inline constexpr int kItemIconSide = ItemIcon::kSide;

}  // namespace velmora
