/*
 * Edits one mart's item list in a dialog. The constructor fills the combo with the offered items
 * and the list with the current ones, each entry carrying its item number under kItemRole. Adding,
 * removing and moving change only the list widget, and items() reads the numbers back from that
 * role. saveList() passes them to save_ and closes only when it returns true. showCount() and
 * enableCommands() bring the count label and the buttons into step after each change.
 */
#include "editing/window/MartListDialog.h"

#include "editing/window/ItemIconCache.h"
#include "ui/window/FormStrings.h"
#include "ui/window/UiText.h"
#include "ui_MartListDialog.h"

namespace velmora {
namespace {

constexpr int kItemRole = Qt::UserRole;
constexpr int kTitleOfTown = 1830;

}  // namespace

MartListDialog::MartListDialog(const std::vector<std::uint16_t>& items, const QStringList& itemNames,
                               const std::vector<std::uint16_t>& offered, const QString& town, Save save,
                               ItemIconCache* icons, QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::MartListDialog>())
    , itemNames_(itemNames)
    , save_(std::move(save))
    , icons_(icons != nullptr && icons->hasIcons() ? icons : nullptr)
{
    ui_->setupUi(this);
    applyFormStrings(this);
    setWindowTitle(uiText(kTitleOfTown).arg(town));
    ui_->lblTown->setText(town);
    QFont bold = ui_->lblTown->font();
    bold.setBold(true);
    ui_->lblTown->setFont(bold);
    if (icons_ != nullptr) {
        // The list and the combo's popup view are both sized, and the combo's closed face below.
        for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(ui_->lstMartItems), ui_->cmbItems->view()})
            view->setIconSize(QSize(kItemIconSide, kItemIconSide));
        ui_->cmbItems->setIconSize(QSize(kItemIconSide, kItemIconSide));
    }
    // Offered numbers beyond the name list are skipped; an entry shows, for example, "13 " and the
    // name of item 13, with 13 as its data.
    for (const std::uint16_t item : offered)
        if (item < itemNames_.size())
            ui_->cmbItems->addItem(iconOf(item), QStringLiteral("%1 %2").arg(item).arg(itemNames_[item]), item);
    for (const std::uint16_t item : items) ui_->lstMartItems->addItem(entryFor(item));
    ui_->lstMartItems->setCurrentRow(0);
    connect(ui_->cmdAdd, &QPushButton::clicked, this, &MartListDialog::addItem);
    connect(ui_->cmdRemove, &QPushButton::clicked, this, &MartListDialog::removeItem);
    connect(ui_->cmdUp, &QPushButton::clicked, this, [this] { moveItem(-1); });
    connect(ui_->cmdDown, &QPushButton::clicked, this, [this] { moveItem(1); });
    connect(ui_->cmdSave, &QPushButton::clicked, this, &MartListDialog::saveList);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->lstMartItems, &QListWidget::currentRowChanged, this, &MartListDialog::enableCommands);
    showCount();
}

MartListDialog::~MartListDialog() = default;

std::vector<std::uint16_t> MartListDialog::items() const
{
    std::vector<std::uint16_t> items;
    // The number comes from the role, never from the entry's text.
    for (int row = 0; row < ui_->lstMartItems->count(); ++row)
        items.push_back(static_cast<std::uint16_t>(ui_->lstMartItems->item(row)->data(kItemRole).toUInt()));
    return items;
}

QListWidgetItem* MartListDialog::entryFor(std::uint16_t item) const
{
    // An item beyond the names shows its number followed only by a space.
    const QString name = item < itemNames_.size() ? itemNames_[item] : QString();
    auto* entry = new QListWidgetItem(iconOf(item), QStringLiteral("%1 %2").arg(item).arg(name));
    entry->setData(kItemRole, item);
    return entry;
}

QIcon MartListDialog::iconOf(std::uint16_t item) const
{
    return icons_ != nullptr ? icons_->icon(item) : QIcon();
}

// A new item goes behind the one highlighted, or at the end.
void MartListDialog::addItem()
{
    const int item = ui_->cmbItems->currentData().toInt();
    // An invalid current data converts to 0, so no selection and item 0 both add nothing.
    if (item <= 0) return;
    const int current = ui_->lstMartItems->currentRow();
    // With row 2 highlighted the new entry goes to row 3; with none it is appended.
    const int row = current < 0 ? ui_->lstMartItems->count() : current + 1;
    ui_->lstMartItems->insertItem(row, entryFor(static_cast<std::uint16_t>(item)));
    ui_->lstMartItems->setCurrentRow(row);
    showCount();
}

void MartListDialog::removeItem()
{
    const int row = ui_->lstMartItems->currentRow();
    if (row < 0) return;
    // takeItem() hands the entry back to the caller, so it is deleted here.
    delete ui_->lstMartItems->takeItem(row);
    showCount();
}

void MartListDialog::moveItem(int step)
{
    const int row = ui_->lstMartItems->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= ui_->lstMartItems->count()) return;
    // Row 3 with step -1 moves to row 2; the count is unchanged, so only the buttons are
    // refreshed, not the count label.
    ui_->lstMartItems->insertItem(to, ui_->lstMartItems->takeItem(row));
    ui_->lstMartItems->setCurrentRow(to);
    enableCommands();
}

void MartListDialog::saveList()
{
    // A false answer leaves the dialog open with the list as it stands.
    if (save_(items())) accept();
}

void MartListDialog::showCount()
{
    ui_->lblMartCount->setText(uiText(1817).arg(ui_->lstMartItems->count()));
    // An empty list cannot be saved.
    ui_->cmdSave->setEnabled(ui_->lstMartItems->count() > 0);
    enableCommands();
}

// Only what can be done is offered: nothing to remove or move in an empty
// list, no step past either end.
void MartListDialog::enableCommands()
{
    const int row = ui_->lstMartItems->currentRow();
    const int count = ui_->lstMartItems->count();
    ui_->cmdRemove->setEnabled(row >= 0);
    ui_->cmdUp->setEnabled(row > 0);
    // With 3 entries, row 0 cannot go up and row 2 cannot go down.
    ui_->cmdDown->setEnabled(row >= 0 && row + 1 < count);
}

}  // namespace velmora
