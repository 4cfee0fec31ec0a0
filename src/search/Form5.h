#pragma once
// The notice shown while the mart search window is being filled: a small
// borderless window whose one-shot timer, 100 ms after it is shown, copies
// the main window's item list into the fifteen lists of Form4, closes the
// notice and shows Form4 modally in its place.

#include <QDialog>
#include <QStringList>
#include <memory>

class QTimer;

namespace Ui {
class Form5;
}

namespace velmora {

class Form4;
class UserPrompts;

class Form5 : public QDialog {
    Q_OBJECT

public:
    // `itemEntries`: the main window's item list, "No Item" first, then
    // item 1 ... the item count. `owner` owns both windows.
    Form5(QStringList itemEntries, QString romPath, UserPrompts& prompts, QWidget* owner);
    ~Form5() override;

    // Timer1: fills Form4, closes the notice and runs Form4 modally.
    void FillSearchLists();

    // The filling alone: a new Form4 with its lists filled, not shown.
    // It lives as long as this notice.
    Form4& fillSearchWindow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Form5> ui_;
    QTimer* Timer1;
    QStringList itemEntries_;
    QString romPath_;
    UserPrompts& prompts_;
    std::unique_ptr<Form4> search_;
};

}  // namespace velmora
