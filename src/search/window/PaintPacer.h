#pragma once
// Lets a window repaint while long work holds the user-interface thread:
// every call handles the waiting events other than user input, at most
// once per interval, so the work itself is barely slowed and no click or
// key press can start anything new meanwhile.

#include <QElapsedTimer>

namespace velmora {

class PaintPacer {
public:
    static constexpr int kIntervalMs = 30;

    void paintIfDue();

private:
    QElapsedTimer sinceLast_;
};

}  // namespace velmora
