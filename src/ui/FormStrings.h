#pragma once
// Replacing the texts of a window's layout with the string table's.
//
// A layout names the text it wants by number: widgets and the window carry
// the number in the dynamic property "Tag"; a menu entry's own text is the
// number. Whatever is no number, zero, negative, too large or without an
// entry keeps the layout's text; nothing is ever reported.

class QWidget;

namespace velmora {

void ApplyFormStrings(QWidget* window);

}  // namespace velmora
