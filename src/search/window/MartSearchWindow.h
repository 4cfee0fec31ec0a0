#pragma once
// The mart search window: fifteen lists of items, in the order a mart
// sells them, and the scan of the ROM file for the mart list they make.
// The lists are filled by SearchListsNotice; this window only wires the
// lists and buttons to the scan of search/MartSearch.h.

#include <QDialog>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QComboBox;

namespace Ui {
class MartSearchWindow;
}

namespace velmora {

class RomError;
class UserPrompts;

class MartSearchWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLists = 15;

    MartSearchWindow(QString romPath, UserPrompts& prompts, QWidget* owner);
    ~MartSearchWindow() override;

    // Filling the lists (SearchListsNotice): every list gets "No Item" at
    // position 0, then the names in order, so that position p stands for item p.
    void clearLists();
    void addItemName(const QString& name);
    void chooseNoItem();

    // The mart list of the chosen items: position p is item number p.
    [[nodiscard]] std::string searchBytes() const;

    // Scans `file` for `bytes` from the 1-based position `fromPosition`
    // on and shows the outcome: the result text, the match kept (see
    // lastMatchPosition()) and whether "Search next" is open.
    void scanFrom(const std::filesystem::path& file, std::string_view bytes, std::uint64_t fromPosition);

protected:
    void reject() override;

private:
    void addLists();
    void searchMart();
    void searchNext();
    void setScanning(bool scanning);
    void showProgress(std::uint64_t blockOffset, std::uint64_t fileSize);
    void showMatch(std::uint64_t offset);
    void showNoMatch();
    void showError(const RomError& error);
    // The 1-based position of the last match, which the hidden label Label14
    // keeps for "Search next".
    [[nodiscard]] std::uint64_t lastMatchPosition() const;

    std::unique_ptr<Ui::MartSearchWindow> ui_;
    QString romPath_;
    UserPrompts& prompts_;
    std::array<QComboBox*, kLists> lists_{};
    bool scanning_ = false;
};

}  // namespace velmora
