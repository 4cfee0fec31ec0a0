#pragma once
// A plain area that reports clicks on its own free space. Clicks on the
// widgets it holds are theirs: a label or picture that takes no clicks
// itself does not make the area react either.

#include <QWidget>

namespace velmora {

class ClickablePanel : public QWidget {
    Q_OBJECT

public:
    explicit ClickablePanel(QWidget* parent = nullptr);

signals:
    void freeSpaceClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressedOnFreeSpace_ = false;
};

}  // namespace velmora
