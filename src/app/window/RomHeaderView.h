#pragma once
// The main window's ROM information: title, game code, revision, language
// and maker of the ROM open, each as the header holds it; "????" before
// the first ROM.

class QLabel;
class QLineEdit;

namespace velmora {

struct RomHeader;

class RomHeaderView {
public:
    struct Fields {
        QLabel* title;        // Label4
        QLabel* gameCode;     // Label10
        QLabel* revision;     // lblRevision
        QLabel* language;     // Label15
        QLabel* maker;        // Label17
        QLineEdit* makerCode; // Text25, hidden
    };

    explicit RomHeaderView(const Fields& fields) : fields_(fields) {}

    void showNone();
    void show(const RomHeader& header);

private:
    Fields fields_;
};

}  // namespace velmora
