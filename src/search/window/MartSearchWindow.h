#pragma once
// The mart search window: fifteen lists of items, in the order a mart
// sells them, and the scan of the ROM file for the mart list they make.
// The lists are filled by SearchListsNotice; this window only wires the
// lists and buttons to the scan of search/MartSearch.h. A match inside a
// mart's list names the mart (see MatchedMart.h) and offers to show it in
// the main window.

#include <QDialog>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <optional>
#include <string_view>

class QComboBox;

namespace Ui {
class MartSearchWindow;
}

namespace velmora {

struct LoadedRom;
class RomError;
class UserPrompts;

class MartSearchWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLists = 15;

    // Searches the file of `rom`, and names the marts whose lists hold a
    // match.
    MartSearchWindow(UserPrompts& prompts, QWidget* owner, const LoadedRom& rom);
    ~MartSearchWindow() override;

    // Filling the lists (SearchListsNotice): every list gets "No Item" at
    // position 0, then the names in order, so that position p stands for item p.
    void clearLists();
    void addItemName(const QString& name);
    void chooseNoItem();

    // The mart list of the chosen items: position p is item number p.
    [[nodiscard]] std::string searchBytes() const;
    [[nodiscard]] bool anItemChosen() const;

    // Scans `file` for `bytes` from the 1-based position `fromPosition`
    // on and shows the outcome: the result text, the match kept (see
    // lastMatchPosition()) and whether "Search next" is open.
    // `further`: a search on from the last match, which says so when it
    // finds none.
    void scanFrom(const std::filesystem::path& file, std::string_view bytes, std::uint64_t fromPosition,
                  bool further = false);

    // The town (its row in the town list) whose mart the user chose to see
    // in the main window; that closed this window.
    [[nodiscard]] std::optional<int> martToShow() const { return martToShow_; }

protected:
    void reject() override;

private:
    void addLists();
    void searchMart();
    void searchNext();
    void setScanning(bool scanning);
    void showProgress(std::uint64_t blockOffset, std::uint64_t fileSize);
    void showMatch(std::uint64_t offset, std::size_t length);
    void showMatchedMart(std::uint64_t offset, std::size_t length);
    void hideMatchedMart();
    void showNoMatch(bool further);
    void showError(const RomError& error);
    // The 1-based position of the last match, which the hidden label Label14
    // keeps for "Search next".
    [[nodiscard]] std::uint64_t lastMatchPosition() const;

    std::unique_ptr<Ui::MartSearchWindow> ui_;
    UserPrompts& prompts_;
    std::array<QComboBox*, kLists> lists_{};
    const LoadedRom& rom_;
    std::optional<int> matchedTown_;
    std::optional<int> martToShow_;
    bool scanning_ = false;
};

}  // namespace velmora
