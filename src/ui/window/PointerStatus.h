#pragma once
// A status line that names what lies under the pointer: while the pointer
// rests on a watched widget with a tool tip, the label shows that tool tip
// (and follows it when it changes); when the pointer leaves, the label gets
// back what it showed before, unless something else wrote to it meanwhile.

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

namespace velmora {

class PointerStatus : public QObject {
public:
    PointerStatus(QLabel* status, QObject* parent);

    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter(QWidget* widget);
    void leave();

    QLabel* status_;
    QPointer<QWidget> hovered_;
    QString before_;  // the label's text before the pointer came
    QString shown_;   // what this put into the label
};

}  // namespace velmora
