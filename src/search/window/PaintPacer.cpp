/*
 * Runs waiting non-input events at most once per kIntervalMs, timing from each run.
 */
#include "search/window/PaintPacer.h"

#include <QCoreApplication>

namespace velmora {

void PaintPacer::paintIfDue()
{
    if (sinceLast_.isValid() && sinceLast_.elapsed() < kIntervalMs) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLast_.start();
}

}  // namespace velmora
