#pragma once
// The item editor: lists every item of the loaded ROM and changes
// one item at a time, its price, bag pocket, item value, description text
// or description offset (saved together), and its name (written at once). The rules live
// in ItemEditing; this window shows what the ROM holds and turns refusals
// and file errors into messages. It writes through the main window's
// session, so Edit > Undo here and there undo the same saves and tell the
// same words. Before another item shows or the window closes, changes not
// saved yet are saved, dropped or kept as the user says; with "No Item"
// chosen nothing can be edited or saved. Beside the
// description it shows the chosen item's icon, in FireRed, LeafGreen and
// Emerald (Ruby and Sapphire have none: the place stays empty).

#include <QDialog>
#include <QStringList>
#include <memory>
#include <string>

#include "editing/ItemEditing.h"
#include "editing/RomSession.h"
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
    // Edits the session's ROM; `icons` holds its icons (the main window's,
    // which the editor shares).
    ItemEditorWindow(RomSession& session, UserPrompts& prompts, ItemIconCache& icons, QWidget* owner = nullptr);
    ~ItemEditorWindow() override;

    // Reads every item name behind the loading notice and shows item 1.
    // False, after telling the user, when the ROM cannot be read.
    bool load();

    // The description offset the next save writes: six hex digits (seven
    // from 16 MiB on), as the offset field shows it.
    [[nodiscard]] QString descriptionOffset() const;

    void save();
    void rename();
    // Whether the fields on show hold anything a save would write.
    [[nodiscard]] bool hasUnsavedChanges() const;
    // Puts back the bytes of the last save and shows what the file holds.
    void undoSave();
    void changeDescriptionOffset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void styleHeader();
    void connectControls();
    void fillPockets();
    void selectItem(int row);
    void showItem(int item);
    void showNoItem();
    void setFieldsEnabled(bool enabled);
    // False when the user keeps the changes on show (Cancel, or a save
    // that was refused).
    [[nodiscard]] bool settleUnsavedChanges();
    // The fields as showItem() filled them, to tell changes by.
    struct ShownFields {
        QString newPrice, itemValue, description;
        int pocket = -1;
        std::string descriptionOffset;
        bool operator==(const ShownFields&) const = default;
    };
    [[nodiscard]] ShownFields fieldsOnShow() const;
    [[nodiscard]] QStringList changedFields(int item, const ItemChange& change, const DescriptionPlan& plan) const;
    void showDescription(int item, const ItemRecord& record);
    void setDescriptionOffset(std::string offset);
    void clearFields();
    void showIcon(int item);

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
    RomSession& session_;
    LoadedRom rom_;
    ItemEditing editing_;
    ItemIconCache& icons_;
    RomWriter& writer_;
    UserPrompts& prompts_;
    std::string descriptionOffset_;
    int shownItem_ = 0;  // 0: "No Item"
    ShownFields shown_;
};

}  // namespace velmora
