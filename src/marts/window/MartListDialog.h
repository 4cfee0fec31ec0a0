#pragma once
// The whole list of the mart on show, however long: items added, removed
// and moved up or down, then saved as one new list (see MartListChange.h).

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QListWidgetItem;

namespace Ui {
class MartListDialog;
}

namespace velmora {

class MartListDialog : public QDialog {
    Q_OBJECT

public:
    // `itemNames`: "No Item", then item 1 ... the item count, as the main
    // window's item list holds them.
    MartListDialog(const std::vector<std::uint16_t>& items, const QStringList& itemNames,
                   QWidget* parent = nullptr);
    ~MartListDialog() override;

    [[nodiscard]] std::vector<std::uint16_t> items() const;

private:
    void addItem();
    void removeItem();
    void moveItem(int step);
    [[nodiscard]] QListWidgetItem* entryFor(std::uint16_t item) const;
    void showCount();

    std::unique_ptr<Ui::MartListDialog> ui_;
    QStringList itemNames_;
};

}  // namespace velmora
