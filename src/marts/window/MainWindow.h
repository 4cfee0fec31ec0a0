#pragma once
// The main window: identity of the loaded ROM, the region map and town
// list that choose a mart, the mart's slots and the item list; its menus
// open every other window.

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

#include "marts/HotSpots.h"
#include "marts/MartEditor.h"
#include "marts/Towns.h"
#include "rom/DataFiles.h"
#include "rom/LoadedRom.h"
#include "rom/RomIdentification.h"

namespace Ui {
class MainWindow;
}

namespace velmora {

class PictureBox;
class UserPrompts;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(UserPrompts& prompts, DataFiles data, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The ROM every window works on; none while no ROM with data is loaded.
    [[nodiscard]] const LoadedRom* loadedRom() const { return rom_ ? &*rom_ : nullptr; }
    [[nodiscard]] const MartEditor& martEditor() const { return marts_; }

    void openRom();
    void saveRom();
    void importMart();
    void exportMart();
    void openItemEditor();
    void openMartSearch();
    void openUpdate();
    void openAbout();

    // The entries of the item list: "No Item", then item 1 ... the item count.
    [[nodiscard]] QStringList itemListEntries() const;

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
    void setCount(int count);
    void clickSlot(int slot);
    void chooseItem(int row);
    void enableExchange(bool enabled);

    void setStatus(const QString& text);
    void reportRomError(const RomError& error, int whatFailed);

    std::unique_ptr<Ui::MainWindow> ui_;
    UserPrompts& prompts_;
    DataFiles data_;
    QString romPath_;
    std::optional<LoadedRom> rom_;
    MartEditor marts_;
    std::vector<Town> towns_;
    std::array<PictureBox*, Mart::kMaxItems> slots_{};
    int martShownRow_ = -1;
};

}  // namespace velmora
