#pragma once
// The main window: identity of the loaded ROM, the region map and town
// list that choose a mart, the mart's slots and the item list; its menus
// open every other window. It wires the parts that do the work: the ROM
// session (RomSession), the town chooser (TownChooser) and the mart on
// show with its slots and item list (MartPanel).

#include <QMainWindow>
#include <QSet>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "editing/MartEditor.h"
#include "editing/RomSession.h"
#include "editing/window/ItemIconCache.h"
#include "game/LoadedRom.h"
#include "game/RomIdentification.h"
#include "rom/DataFiles.h"

namespace Ui {
class MainWindow;
}

namespace velmora {

class MartPanel;
class RomHeaderView;
class RecentRomsMenu;
class TownChooser;
class UserPrompts;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(UserPrompts& prompts, DataFiles data, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The ROM every window works on; none while no ROM with data is loaded.
    [[nodiscard]] const LoadedRom* loadedRom() const { return session_.rom(); }
    [[nodiscard]] const MartEditor& martEditor() const;
    // The item icons of the loaded ROM, decoded as the windows show them.
    [[nodiscard]] ItemIconCache& itemIcons() { return icons_; }
    [[nodiscard]] const ItemIconCache& itemIcons() const { return icons_; }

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

    // Opening a ROM: asking about the slot changes of the mart on show
    // first, or reloading it after another program changed it (the file
    // wins; the town on show stays chosen).
    enum class Opening { Asking, Reloading };
    void open(const QString& path, Opening opening);
    // The ROM in the file when it is one to edit; none, after saying why,
    // otherwise.
    [[nodiscard]] std::optional<LoadedRom> identifyForEditing(const QString& path);
    void showRom(const QString& path, const LoadedRom& rom, const QStringList& itemNames);
    void tellWhatTheRomSays(const LoadedRom& rom);
    void openRecentRom(const QString& path);

    // Towns and their marts.
    void chooseTown(int row);
    void selectTown(int row);
    void enableExchange(bool enabled);
    [[nodiscard]] bool saveMartList(QWidget& dialog, std::uint64_t before, const std::vector<std::uint16_t>& items);
    void showChangedList();
    void tellSave(const SaveNote& note, const WriteReport& report, const std::string& more);
    [[nodiscard]] QString itemName(std::uint16_t item) const;
    // What a save of the mart on show changes, in words.
    [[nodiscard]] std::string martChange(std::span<const std::uint16_t> before,
                                         std::span<const std::uint16_t> after) const;
    void showFileAgain(int town);

    // Unsaved slot changes and the title.
    [[nodiscard]] bool settleUnsavedChanges();
    void showMartState();

    // After another program changed the ROM: says so and reads it again.
    void reloadChangedRom();
    // In the speech box, after what it says already (`said`): the backup
    // copy the write made first, if it made one.
    void showBackup(const WriteReport& report, const QString& said = {});
    void enableUndo();
    // Whether to write into the list at `offset`: yes unless it is a stale
    // copy, and then only when the user says so (asked over `over`).
    [[nodiscard]] bool confirmStaleCopy(std::uint64_t offset, QWidget* over = nullptr);

    // The clerk's speech box; its tool tip holds the whole text, however
    // long.
    enum class Heard { WithTheMart, OverTheCover };
    void say(const QString& text, Heard heard = Heard::WithTheMart);
    void setStatus(const QString& text);
    [[nodiscard]] QString professorsTip() const;
    // In a message box over `over`, the main window when none.
    void reportRomError(const RomError& error, int whatFailed, QWidget* over = nullptr);

    std::unique_ptr<Ui::MainWindow> ui_;
    UserPrompts& prompts_;
    RomSession session_;
    ItemIconCache icons_;  // before the windows that draw from it
    QString romPath_;
    std::unique_ptr<RomHeaderView> header_;
    TownChooser* towns_ = nullptr;
    QWidget* speech_ = nullptr;  // the speech box's text, scrolling what its five lines do not hold
    MartPanel* mart_ = nullptr;
    RecentRomsMenu* recentRoms_ = nullptr;
    int martShownRow_ = -1;
    QSet<QString> told_;  // what tellWhatTheRomSays() said, by ROM
};

}  // namespace velmora
