#pragma once
// The main window's title: "Velmora – my-hack.gba[*]" while a ROM is open,
// the program's title while none is. Qt shows "[*]" as the platform's mark
// of unsaved changes while the window is modified, and hides it otherwise.

#include <QString>

namespace velmora {

[[nodiscard]] QString windowTitleFor(const QString& romPath);

}  // namespace velmora
