#pragma once
// Where a new description text goes.
//
// A text no longer than the old one (the bytes up to its end byte) that no
// other item shares and nothing else in the game points at is written in
// place: its bytes and its end byte, nothing behind them. (FireRed's TMs
// and HMs name their moves' descriptions, which the game's move screens
// show through pointers of their own.) Any other text goes into free space (see
// FreeSpace.h: the padding at the end of the file, which grows when needed)
// and only this item's pointer is made to name it; the old text is left as it is, so
// the items that share it keep their description, and so does anything
// else that may point there.

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "game/LoadedRom.h"
#include "items/DescriptionText.h"
#include "rom/RomPatch.h"

namespace velmora {

// Who else uses the bytes of an item's description (the text and its end
// byte).
struct DescriptionSharing {
    // The other items, ascending, whose descriptions share bytes with it:
    // the same text, or one starting inside the other.
    std::vector<int> items{};
    // The aligned words outside the item table that point into it, and the
    // operands of reached script commands that name it at any other offset:
    // the game's other uses of the text. A word that only looks like such a
    // pointer counts too, so that a text is changed in place only when
    // nothing can point at it.
    int pointers = 0;

    [[nodiscard]] bool none() const { return items.empty() && pointers == 0; }
};

struct DescriptionPlan {
    Patches patches{};             // the text and its end byte
    std::uint32_t offset = 0;      // where the item's description lies afterwards
    bool moved = false;            // into free space: the item's pointer must name `offset`
    DescriptionSharing sharing{};  // of the old text
};

// Who else uses the description of `item`; `image` is the whole ROM file.
[[nodiscard]] DescriptionSharing descriptionSharing(const LoadedRom& rom, std::string_view image, int item);

// Where `text` (game-encoded, no end byte) goes as the new description of
// `item`, whose description lies at `oldOffset` now.
[[nodiscard]] std::variant<DescriptionPlan, DescriptionRefusal> placeDescription(const LoadedRom& rom,
                                                                               std::string_view image, int item,
                                                                               std::uint32_t oldOffset,
                                                                               std::string_view text);

}  // namespace velmora
