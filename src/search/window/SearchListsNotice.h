#pragma once
// The notice shown while the mart search window is being filled: a small
// borderless window whose one-shot timer, 100 ms after it is shown, copies
// the main window's item list into the fifteen lists of MartSearchWindow,
// closes the notice and shows MartSearchWindow modally in its place.

#include <QDialog>
#include <QStringList>
#include <memory>
#include <optional>

class QTimer;

namespace Ui {
class SearchListsNotice;
}

namespace velmora {

struct LoadedRom;
class MartSearchWindow;
class UserPrompts;

class SearchListsNotice : public QDialog {
    Q_OBJECT

public:
    // `itemEntries`: the main window's item list, "No Item" first, then
    // item 1 ... the item count. `owner` owns both windows. The search
    // window searches the file of `rom` and names its marts.
    SearchListsNotice(QStringList itemEntries, UserPrompts& prompts, QWidget* owner, const LoadedRom& rom);
    ~SearchListsNotice() override;

    // When the timer fires: fills a MartSearchWindow, closes the notice and
    // runs the search window modally.
    void fillAndRunSearchWindow();

    // The filling alone: a new MartSearchWindow with its lists filled, not
    // shown. It lives as long as this notice.
    MartSearchWindow& fillSearchWindow();

    // The town whose mart the user chose to see from the search window.
    [[nodiscard]] std::optional<int> martToShow() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::SearchListsNotice> ui_;
    QTimer* fillTimer_;  // Timer1
    QStringList itemEntries_;
    UserPrompts& prompts_;
    const LoadedRom& rom_;
    std::unique_ptr<MartSearchWindow> search_;
};

}  // namespace velmora
