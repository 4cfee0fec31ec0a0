#pragma once
// The small "please wait" window the item editor shows while it reads the
// item table: no buttons in its title bar, the busy pointer over it.

#include <QDialog>
#include <memory>

namespace Ui {
class LoadingNotice;
}

namespace velmora {

class LoadingNotice : public QDialog {
    Q_OBJECT

public:
    explicit LoadingNotice(QWidget* owner = nullptr);
    ~LoadingNotice() override;

    // Shows the notice without waiting for the event loop, so that it is
    // seen while the caller keeps the thread busy.
    void showNow();

private:
    std::unique_ptr<Ui::LoadingNotice> ui_;
};

}  // namespace velmora
