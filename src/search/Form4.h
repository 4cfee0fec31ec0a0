#pragma once
// The mart search window: fifteen lists of items, in the order a mart
// sells them, and the scan of the ROM file for the mart list they make.
// The lists are filled by the notice Form5; this window only wires the
// lists and buttons to the scan of MartSearch.h.

#include <QDialog>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QComboBox;

namespace Ui {
class Form4;
}

namespace velmora {

class RomError;
class UserPrompts;

class Form4 : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLists = 15;

    Form4(QString romPath, UserPrompts& prompts, QWidget* owner);
    ~Form4() override;

    // Filling the lists (Form5): every list gets "No Item" at position 0,
    // then the names in order, so that position p stands for item p.
    void clearLists();
    void addItemName(const QString& name);
    void chooseNoItem();

    // The mart list of the chosen items: position p is item number p.
    [[nodiscard]] std::string searchBytes() const;

    // Scans `Filename` for `SearchString` from the 1-based position `res`
    // on and shows the outcome: the result text, the match kept in Label14
    // and whether "Search next" is open.
    void ScanFile(const std::filesystem::path& Filename, std::string_view SearchString, std::uint64_t res);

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

    std::unique_ptr<Ui::Form4> ui_;
    QString romPath_;
    UserPrompts& prompts_;
    std::array<QComboBox*, kLists> lists_{};
    bool scanning_ = false;
};

}  // namespace velmora
