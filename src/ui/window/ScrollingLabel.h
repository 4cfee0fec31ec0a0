#pragma once
// A label whose text may outgrow its place (a message naming a long path):
// it scrolls up and down within that place instead of losing its last lines.

class QLabel;
class QScrollArea;

namespace velmora {

// Puts the word-wrapped label into a frameless, see-through scroll area of
// the label's place and parent, which shows a vertical scroll bar only
// while the text is taller than the place. The label keeps its objectName;
// the area is returned for raising and lowering in its parent.
QScrollArea* scrollWhatDoesNotFit(QLabel* label);

}  // namespace velmora
