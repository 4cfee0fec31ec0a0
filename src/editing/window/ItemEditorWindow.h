#pragma once
// The item editor: lists every item of the loaded ROM and changes
// one item at a time, its price, bag pocket, item value, description text
// or description offset (saved together), and its name (written at once). The rules live
// in ItemEditing; this window shows what the ROM holds and turns refusals
// and file errors into messages. It writes through the main window's
// RomWriter, so Edit > Undo here and there undo the same saves. Beside the
// description it shows the chosen item's icon, in FireRed, LeafGreen and
// Emerald (Ruby and Sapphire have none: the place stays empty).

#include <QDialog>
#include <memory>
#include <string>

#include "editing/ItemEditing.h"
#include "editing/window/ItemIconCache.h"
#include "game/LoadedRom.h"

namespace Ui {
class ItemEditorWindow;
}

namespace velmora {

class UserPrompts;

class ItemEditorWindow : public QDialog {
    Q_OBJECT

public:
    // `icons` holds the icons of `rom` (the main window's, which the
    // editor shares).
    ItemEditorWindow(const LoadedRom& rom, RomWriter& writer, UserPrompts& prompts, ItemIconCache& icons,
                     QWidget* owner = nullptr);
    ~ItemEditorWindow() override;

    // Reads every item name behind the loading notice and shows item 1.
    // False, after telling the user, when the ROM cannot be read.
    bool load();

    // The description offset the next save writes: six hex digits (seven
    // from 16 MiB on), as the offset field shows it.
    [[nodiscard]] QString descriptionOffset() const;

    void save();
    void rename();
    // Puts back the bytes of the last save and shows what the file holds.
    void undoSave();
    void changeDescriptionOffset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void styleHeader();
    void connectControls();
    void fillPockets();
    void selectItem(int row);
    void showItem(int item);
    void showDescription(int item, const ItemRecord& record);
    void setDescriptionOffset(std::string offset);
    void clearFields();
    void showIcon(int item);
    void clampItemValue(const QString& text);

    [[nodiscard]] int selectedItem() const;
    // A refused entry: why, then what did not happen (string `consequence`).
    void refuse(ItemEditError error, const QString& offset, int consequence);
    void reportRomError(const RomError& error, int whatFailed, int consequence = 0);
    // A failed write: another program's change is shown, not written over.
    void reportWriteError(const RomError& error, int consequence);
    void inform(int message, const WriteReport& report = {}, const QString& detail = {});
    // Every name and the item on show as the file holds them now.
    void showFile();

    std::unique_ptr<Ui::ItemEditorWindow> ui_;
    LoadedRom rom_;
    ItemEditing editing_;
    ItemIconCache& icons_;
    RomWriter& writer_;
    UserPrompts& prompts_;
    std::string descriptionOffset_;
};

}  // namespace velmora
