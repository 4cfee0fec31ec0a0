#include "search/window/MartSearchWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <vector>

#include "game/ErrorTexts.h"
#include "game/LoadedRom.h"
#include "rom/HexText.h"
#include "rom/RomError.h"
#include "search/MartSearch.h"
#include "search/MatchedMart.h"
#include "search/window/PaintPacer.h"
#include "ui/window/FormStrings.h"
#include "ui/window/InterfaceFont.h"
#include "ui/window/UiText.h"
#include "ui/window/UserPrompts.h"
#include "ui_MartSearchWindow.h"

namespace velmora {
namespace {

constexpr int kNoItem = 121;
constexpr int kFoundAt = 146;
constexpr int kNotFound = 147;
constexpr int kCannotSearch = 1201;
constexpr int kMartOfMatch = 1202;
constexpr int kChooseAnItem = 1204;
constexpr int kFindsListEnds = 1205;
constexpr int kNoFurtherMatch = 1206;
constexpr int kColumns = 3;

// A progress bar counts in int; files beyond 2 GiB are shown in coarser steps.
int progressShift(std::uint64_t fileSize)
{
    int shift = 0;
    while ((fileSize >> shift) > static_cast<std::uint64_t>(INT_MAX)) ++shift;
    return shift;
}

}  // namespace

MartSearchWindow::MartSearchWindow(UserPrompts& prompts, QWidget* owner, const LoadedRom& rom)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::MartSearchWindow>())
    , prompts_(prompts)
    , rom_(rom)
{
    ui_->setupUi(this);
    setFont(interfaceFont());
    addLists();
    applyFormStrings(this);
    connect(ui_->Command1, &QPushButton::clicked, this, &MartSearchWindow::searchMart);
    connect(ui_->Command2, &QPushButton::clicked, this, &MartSearchWindow::searchNext);
    connect(ui_->cmdShowMart, &QPushButton::clicked, this, [this] {
        martToShow_ = matchedTown_;
        accept();
    });
}

MartSearchWindow::~MartSearchWindow() = default;

// The lists form the control array Combo1: every element is named after the
// array and carries its index; the list of index k is labelled "Item k+1".
void MartSearchWindow::addLists()
{
    for (int index = 0; index < kLists; ++index) {
        auto* label = new QLabel(QStringLiteral("Item %1").arg(index + 1), ui_->Frame1);
        label->setObjectName(QStringLiteral("ItemLabel"));
        label->setProperty("Index", index);
        auto* list = new QComboBox(ui_->Frame1);
        list->setObjectName(QStringLiteral("Combo1"));
        list->setProperty("Index", index);
        list->setEditable(false);
        list->setMinimumWidth(136);
        list->setMaxVisibleItems(20);
        label->setBuddy(list);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(label);
        cell->addWidget(list);
        ui_->listGrid->addLayout(cell, index / kColumns, index % kColumns);
        lists_[static_cast<std::size_t>(index)] = list;
    }
    // What a match is: a list that ends with the items chosen.
    auto* rule = new QLabel(uiText(kFindsListEnds), ui_->Frame1);
    rule->setObjectName(QStringLiteral("lblSearchRule"));
    rule->setWordWrap(true);
    ui_->listGrid->addWidget(rule, (kLists + kColumns - 1) / kColumns, 0, 1, kColumns);
}

bool MartSearchWindow::anItemChosen() const
{
    return std::any_of(lists_.begin(), lists_.end(), [](const QComboBox* list) { return list->currentIndex() > 0; });
}

void MartSearchWindow::clearLists()
{
    for (QComboBox* list : lists_) {
        list->clear();
        list->addItem(uiText(kNoItem));
    }
}

void MartSearchWindow::addItemName(const QString& name)
{
    for (QComboBox* list : lists_) list->addItem(name);
}

void MartSearchWindow::chooseNoItem()
{
    for (QComboBox* list : lists_) list->setCurrentIndex(0);
}

std::string MartSearchWindow::searchBytes() const
{
    std::vector<std::uint16_t> items;
    for (const QComboBox* list : lists_)
        items.push_back(static_cast<std::uint16_t>(std::max(0, list->currentIndex())));
    return martSearchBytes(items);
}

// Nothing chosen would search for an end mark alone, which nearly every
// file holds at its start: that is refused, as velmora-cli refuses it.
void MartSearchWindow::searchMart()
{
    if (!anItemChosen()) {
        prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle, uiText(kChooseAnItem));
        return;
    }
    const std::string bytes = searchBytes();
    setScanning(true);
    scanFrom(rom_.file.path(), bytes, 1);
    setScanning(false);
}

// On from the first byte after the last match.
void MartSearchWindow::searchNext()
{
    const std::string bytes = searchBytes();
    setScanning(true);
    scanFrom(rom_.file.path(), bytes, lastMatchPosition() + bytes.size(), true);
    setScanning(false);
}

void MartSearchWindow::scanFrom(const std::filesystem::path& file, std::string_view bytes,
                                std::uint64_t fromPosition, bool further)
{
    const std::uint64_t start = fromPosition == 0 ? 0 : fromPosition - 1;
    ui_->ProgressBar1->reset();
    PaintPacer pacer;
    try {
        const auto found = scanFile(file, bytes, start, [&](std::uint64_t block, std::uint64_t size) {
            showProgress(block, size);
            pacer.paintIfDue();
        });
        if (found) showMatch(*found, bytes.size());
        else showNoMatch(further);
    } catch (const RomError& error) {
        showError(error);
    }
}

void MartSearchWindow::showProgress(std::uint64_t blockOffset, std::uint64_t fileSize)
{
    const int shift = progressShift(fileSize);
    ui_->ProgressBar1->setRange(1, std::max(1, static_cast<int>(fileSize >> shift)));
    ui_->ProgressBar1->setValue(static_cast<int>((blockOffset + 1) >> shift));
}

void MartSearchWindow::showMatch(std::uint64_t offset, std::size_t length)
{
    ui_->Text1->setText(uiText(kFoundAt) + QLatin1Char(' ') + utf8Text(hexAndDecimal(offset)));
    ui_->Label14->setText(QString::number(offset + 1));
    ui_->Command2->setEnabled(true);
    showMatchedMart(offset, length);
}

// "It lies in the mart list of Viridian City, which starts at 0x9000
// (36864)." and the way to that town, when a list the scripts name holds
// the match.
void MartSearchWindow::showMatchedMart(std::uint64_t offset, std::size_t length)
{
    hideMatchedMart();
    const auto matched = martHoldingMatch(rom_, offset, length);
    if (!matched || matched->towns.empty()) return;
    QStringList names;
    for (const int row : matched->towns) names << utf8Text(rom_.towns[static_cast<std::size_t>(row)].name);
    ui_->lblFoundMart->setText(
        uiText(kMartOfMatch).arg(names.join(QStringLiteral(", ")), utf8Text(hexAndDecimal(matched->listOffset))));
    ui_->lblFoundMart->show();
    ui_->cmdShowMart->show();
    matchedTown_ = matched->towns.front();
}

void MartSearchWindow::hideMatchedMart()
{
    matchedTown_.reset();
    ui_->lblFoundMart->hide();
    ui_->cmdShowMart->hide();
}

std::uint64_t MartSearchWindow::lastMatchPosition() const
{
    return ui_->Label14->text().toULongLong();
}

// The whole rest of the file was read: the bar shows it as done. After a
// match, that there is no further one.
void MartSearchWindow::showNoMatch(bool further)
{
    ui_->ProgressBar1->setValue(ui_->ProgressBar1->maximum());
    ui_->Command2->setEnabled(false);
    ui_->Text1->setText(uiText(further ? kNoFurtherMatch : kNotFound));
    hideMatchedMart();
}

void MartSearchWindow::showError(const RomError& error)
{
    ui_->Command2->setEnabled(false);
    ui_->Text1->clear();
    hideMatchedMart();
    prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                         QString::fromStdString(romErrorText(error, kCannotSearch)));
}

// The lists and buttons stay shut while the file is read; the progress bar
// still paints (PaintPacer), and the window cannot be closed under the scan.
void MartSearchWindow::setScanning(bool scanning)
{
    scanning_ = scanning;
    for (QComboBox* list : lists_) list->setEnabled(!scanning);
    ui_->Command1->setEnabled(!scanning);
    if (scanning) {
        ui_->Command2->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void MartSearchWindow::reject()
{
    if (!scanning_) QDialog::reject();
}

}  // namespace velmora
