#pragma once
// Keeps the highlight of a single-selection list on its current entry.
//
// A mouse press makes the pressed entry current first and selects it only
// afterwards. When the code that answers the change of the current entry
// moves it elsewhere (the item list's "No Item" chooses the first item; a
// town the user did not leave stays current), the press would still
// highlight the entry pressed: the list would show one entry and hold
// another.

class QListWidget;

namespace velmora {

void keepSelectionOnCurrent(QListWidget* list);

}  // namespace velmora
