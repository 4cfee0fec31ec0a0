/*
 * Builds a non-modal wait dialog with only a title bar and a busy cursor; showNow() puts it on
 * screen before long blocking work.
 */
#include "editing/window/LoadingNotice.h"

#include <QCoreApplication>

#include "ui/window/FormStrings.h"
#include "ui_LoadingNotice.h"

namespace velmora {

LoadingNotice::LoadingNotice(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::LoadingNotice>())
{
    ui_->setupUi(this);
    applyFormStrings(this);
    setCursor(Qt::WaitCursor);
    setModal(false);
    setFixedSize(sizeHint().expandedTo(size()));
}

LoadingNotice::~LoadingNotice() = default;

void LoadingNotice::showNow()
{
    show();
    // Pending events run, but no user input, so the dialog appears and paints while clicks and
    // keys wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

}  // namespace velmora
