#pragma once
// The whole list of the mart on show, however long: items added, removed
// and moved up or down, then saved as one new list (see MartListChange.h).
// Saving asks the window to write the list first and closes only when it
// did: a refused save leaves the dialog open, with the list as the user
// left it. Where the ROM has item icons, every item shows its icon beside
// its name, in the list and among the items to add.

#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QListWidgetItem;

namespace Ui {
class MartListDialog;
}

namespace velmora {

class ItemIconCache;

class MartListDialog : public QDialog {
    Q_OBJECT

public:
    // Writes the list; false, after saying why, when it was not written and
    // the dialog stays open.
    using Save = std::function<bool(const std::vector<std::uint16_t>& items)>;

    // `itemNames`: "No Item", then item 1 ... the item count, as the main
    // window's item list holds them; `offered`: the items that can be
    // added, in order; `town`: whose mart it is; `icons`: the items'
    // pictures, none when null.
    MartListDialog(const std::vector<std::uint16_t>& items, const QStringList& itemNames,
                   const std::vector<std::uint16_t>& offered, const QString& town, Save save,
                   ItemIconCache* icons = nullptr, QWidget* parent = nullptr);
    ~MartListDialog() override;

    [[nodiscard]] std::vector<std::uint16_t> items() const;

private:
    void addItem();
    void removeItem();
    void moveItem(int step);
    void saveList();
    [[nodiscard]] QListWidgetItem* entryFor(std::uint16_t item) const;
    [[nodiscard]] QIcon iconOf(std::uint16_t item) const;
    void showCount();
    void enableCommands();

    std::unique_ptr<Ui::MartListDialog> ui_;
    QStringList itemNames_;
    Save save_;
    ItemIconCache* icons_;
};

}  // namespace velmora
