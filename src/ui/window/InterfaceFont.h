#pragma once
// The windows are laid out for Tahoma 8.25 pt. Debian ships a compatible
// Tahoma with Wine's fonts (fonts-wine) outside fontconfig's folders; it is
// registered with Qt when present, else Qt falls back to its sans serif.

class QFont;

namespace velmora {

void registerInterfaceFont();

// Tahoma at 8.25 points.
[[nodiscard]] QFont interfaceFont();

}  // namespace velmora
