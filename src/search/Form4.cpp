/*
 * Builds fifteen item lists in a three-column grid, takes the item names from outside through
 * clearLists, addItemName and chooseNoItem, and turns the chosen positions into mart search bytes.
 * Search starts the scan at position 1; Search next starts it just past the last match, whose
 * 1-based offset Label14 keeps from showMatch. ScanFile runs scanFile with a progress callback,
 * then shows a match, no match or an error. setScanning shuts the controls around the scan, and
 * whichever outcome is shown decides whether Search next opens again.
 */
#include "search/Form4.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <vector>

#include "rom/RomError.h"
#include "ui/InterfaceFont.h"
#include "search/MartSearch.h"
#include "search/PaintPacer.h"
#include "ui/ErrorTexts.h"
#include "ui/FormStrings.h"
#include "ui/UiText.h"
#include "ui/UserPrompts.h"
#include "ui_Form4.h"

namespace velmora {
namespace {

// Text numbers handed to uiText for the lists' first entry and the result and error messages.
constexpr int kNoItem = 121;
constexpr int kFoundAt = 146;
constexpr int kNotFound = 147;
constexpr int kDecimal = 158;
constexpr int kCannotSearch = 1201;
// Grid width: the fifteen lists fill five rows of three.
constexpr int kColumns = 3;

// A progress bar counts in int; files beyond 2 GiB are shown in coarser steps.
int progressShift(std::uint64_t fileSize)
{
    // Example: a 5 GiB file of 5368709120 bytes gives shift 2, since 5368709120 >> 1 = 2684354560
    // is still above INT_MAX (2147483647) but 5368709120 >> 2 = 1342177280 is not.
    int shift = 0;
    while ((fileSize >> shift) > static_cast<std::uint64_t>(INT_MAX)) ++shift;
    return shift;
}

}  // namespace

Form4::Form4(QString romPath, UserPrompts& prompts, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::Form4>())
    , romPath_(std::move(romPath))
    , prompts_(prompts)
{
    ui_->setupUi(this);
    setFont(interfaceFont());
    addLists();
    ApplyFormStrings(this);
    connect(ui_->Command1, &QPushButton::clicked, this, &Form4::searchMart);
    connect(ui_->Command2, &QPushButton::clicked, this, &Form4::searchNext);
}

Form4::~Form4() = default;

// The lists form the control array Combo1: every element is named after the
// array and carries its index; the list of index k is labelled "Item k+1".
void Form4::addLists()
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
        // Index 7 lands in row 2, column 1; the order of lists_ is the order of the items in the
        // search bytes.
        ui_->listGrid->addLayout(cell, index / kColumns, index % kColumns);
        lists_[static_cast<std::size_t>(index)] = list;
    }
}

void Form4::clearLists()
{
    for (QComboBox* list : lists_) {
        list->clear();
        // Position 0 is the no-item entry, so the name added p-th by addItemName lands at position
        // p.
        list->addItem(uiText(kNoItem));
    }
}

void Form4::addItemName(const QString& name)
{
    for (QComboBox* list : lists_) list->addItem(name);
}

void Form4::chooseNoItem()
{
    for (QComboBox* list : lists_) list->setCurrentIndex(0);
}

std::string Form4::searchBytes() const
{
    std::vector<std::uint16_t> items;
    for (const QComboBox* list : lists_)
        items.push_back(static_cast<std::uint16_t>(std::max(0, list->currentIndex())));
    return martSearchBytes(items);
}

void Form4::searchMart()
{
    const std::string bytes = searchBytes();
    setScanning(true);
    ScanFile(romPath_.toStdString(), bytes, 1);
    setScanning(false);
}

// On from the first byte after the last match.
void Form4::searchNext()
{
    const std::string bytes = searchBytes();
    setScanning(true);
    // Label14 holds a match's offset plus 1; adding the search length and letting ScanFile
    // subtract 1 gives the byte after the match. Example: a match at 100 with 6 search bytes
    // leaves "101", so res is 107 and the scan starts at 106.
    ScanFile(romPath_.toStdString(), bytes, ui_->Label14->text().toULongLong() + bytes.size());
    setScanning(false);
}

void Form4::ScanFile(const std::filesystem::path& Filename, std::string_view SearchString, std::uint64_t res)
{
    // res counts from 1; 0 is taken as 1, the first byte of the file.
    const std::uint64_t start = res == 0 ? 0 : res - 1;
    ui_->ProgressBar1->reset();
    PaintPacer pacer;
    try {
        // The callback runs once per block, before that block is read.
        const auto found = scanFile(Filename, SearchString, start, [&](std::uint64_t block, std::uint64_t size) {
            showProgress(block, size);
            pacer.paintIfDue();
        });
        if (found) showMatch(*found);
        else showNoMatch();
    } catch (const RomError& error) {
        showError(error);
    }
}

void Form4::showProgress(std::uint64_t blockOffset, std::uint64_t fileSize)
{
    const int shift = progressShift(fileSize);
    // The range starts at 1 and the value counts the block's first byte from 1; max keeps the
    // range from being empty when the file is empty.
    ui_->ProgressBar1->setRange(1, std::max(1, static_cast<int>(fileSize >> shift)));
    ui_->ProgressBar1->setValue(static_cast<int>((blockOffset + 1) >> shift));
}

void Form4::showMatch(std::uint64_t offset)
{
    ui_->Text1->setText(uiText(kFoundAt) + QLatin1Char(' ') + QString::number(offset) + QLatin1Char(' ')
                        + uiText(kDecimal));
    // Kept 1-based so that searchNext can read it back.
    ui_->Label14->setText(QString::number(offset + 1));
    ui_->Command2->setEnabled(true);
}

// The whole rest of the file was read: the bar shows it as done.
void Form4::showNoMatch()
{
    ui_->ProgressBar1->setValue(ui_->ProgressBar1->maximum());
    ui_->Command2->setEnabled(false);
    ui_->Text1->setText(uiText(kNotFound));
}

void Form4::showError(const RomError& error)
{
    // After an error there is no match to go on from.
    ui_->Command2->setEnabled(false);
    ui_->Text1->clear();
    prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                         QString::fromStdString(romErrorText(error, kCannotSearch)));
}

// The lists and buttons stay shut while the file is read; the progress bar
// still paints (PaintPacer), and the window cannot be closed under the scan.
void Form4::setScanning(bool scanning)
{
    scanning_ = scanning;
    for (QComboBox* list : lists_) list->setEnabled(!scanning);
    ui_->Command1->setEnabled(!scanning);
    if (scanning) {
        // Only showMatch opens Command2 again, so setScanning(false) leaves it as the scan's
        // outcome set it.
        ui_->Command2->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        // Pairs with the setOverrideCursor call made by setScanning(true).
        QApplication::restoreOverrideCursor();
    }
}

void Form4::reject()
{
    if (!scanning_) QDialog::reject();
}

}  // namespace velmora
