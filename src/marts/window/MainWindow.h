#pragma once
// The main window: identity of the loaded ROM, the region map and town
// list that choose a mart, the mart's slots and the item list; its menus
// open every other window.

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "marts/HotSpots.h"
#include "marts/MartEditor.h"
#include "marts/Towns.h"
#include "rom/DataFiles.h"
#include "rom/LoadedRom.h"
#include "rom/RomIdentification.h"
#include "rom/RomWriter.h"

namespace Ui {
class MainWindow;
}

namespace velmora {

class PictureBox;
class RecentRomsMenu;
class UserPrompts;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(UserPrompts& prompts, DataFiles data, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The ROM every window works on; none while no ROM with data is loaded.
    [[nodiscard]] const LoadedRom* loadedRom() const { return rom_ ? &*rom_ : nullptr; }
    [[nodiscard]] const MartEditor& martEditor() const { return marts_; }

    // Asks for a ROM with the open dialog, then opens it.
    void openRom();
    // Opens the ROM at `path` as File > Open does (the command line, a
    // drop and File > Recent ROMs come here), first settling unsaved
    // slot changes of the mart on show.
    void openRomFile(const QString& path);
    void saveRom();
    // Puts back the bytes of the last save not yet undone, of this window or
    // the item editor, and shows the mart as the file now holds it.
    void undoSave();
    void importMart();
    void exportMart();
    // Tools > Change the Mart's Items: the whole list of the mart on show,
    // longer or shorter.
    void changeMartItems();
    void openItemEditor();
    void openMartSearch();
    void openUpdate();
    void openAbout();

    // The entries of the item list: "No Item", then item 1 ... the item count.
    [[nodiscard]] QStringList itemListEntries() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void startUp();
    void connectControls();
    void addHotSpots(PictureBox* map, RegionMap region);

    // Opening a ROM.
    void showHeader(const std::optional<RomHeader>& header);
    void load(const LoadedRom& rom);
    void loadItemNames();
    void fillTownList();
    void showFamilyMap(GameFamily family);
    void refuseNoGame();
    void refuseUnknownEdition(RomVerdict verdict);
    void enableRomCommands(bool enabled);
    void showCovers();
    void fillOffsetPlaceholders(int count);

    // Towns, slots and items.
    void requestTown(int row);
    void selectTown(int row);
    void resetSlots();
    [[nodiscard]] QString noMartText() const;
    void setCount(int count);
    void clickSlot(int slot);
    void chooseItem(int row);
    void enableExchange(bool enabled);
    void showChangedList(const std::string& result);

    // Unsaved slot changes, the title and the slots' tool tips.
    [[nodiscard]] bool settleUnsavedChanges();
    void showMartState();
    [[nodiscard]] QString slotItemText(int slot) const;
    void openRecentRom(const QString& path);

    // After another program changed the ROM: says so and reads it again.
    void reloadChangedRom();
    // In the speech box, after what it says already (`said`): the backup
    // copy the write made first, if it made one.
    void showBackup(const WriteReport& report, const QString& said = {});
    void enableUndo();
    [[nodiscard]] bool confirmStaleCopy(std::uint64_t offset);

    void setStatus(const QString& text);
    void reportRomError(const RomError& error, int whatFailed);

    std::unique_ptr<Ui::MainWindow> ui_;
    UserPrompts& prompts_;
    DataFiles data_;
    QString romPath_;
    std::optional<LoadedRom> rom_;
    Backups backups_;                  // of this run of the program
    std::optional<RomWriter> writer_;  // of the ROM loaded
    MartEditor marts_;
    std::vector<Town> towns_;
    std::array<PictureBox*, Mart::kMaxItems> slots_{};
    int martShownRow_ = -1;
    RecentRomsMenu* recentRoms_ = nullptr;
};

}  // namespace velmora
