#include "marts/window/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QScopeGuard>
#include <QScreen>

#include "exchange/MartFile.h"
#include "exchange/MartFileMessages.h"
#include "items/ItemNames.h"
#include "items/window/ItemEditorWindow.h"
#include "marts/MartListChange.h"
#include "marts/MartWriteRule.h"
#include "marts/TownMart.h"
#include "marts/Towns.h"
#include "marts/window/MartListDialog.h"
#include "rom/RomPatch.h"
#include "rom/PathText.h"
#include "search/window/SearchListsNotice.h"
#include "ui/DiscoveryTexts.h"
#include "ui/ErrorTexts.h"
#include "ui/MartListTexts.h"
#include "ui/window/AboutDialog.h"
#include "ui/window/DroppedFile.h"
#include "ui/window/FormStrings.h"
#include "ui/window/InterfaceFont.h"
#include "ui/window/PictureBox.h"
#include "ui/window/PointerStatus.h"
#include "ui/window/RecentRomsMenu.h"
#include "ui/window/UiText.h"
#include "ui/window/UserPrompts.h"
#include "ui/window/WindowTitle.h"
#include "ui_MainWindow.h"
#include "update/window/UpdateDialog.h"

namespace velmora {
namespace {

constexpr int kNoItem = 121;
constexpr int kPlaceholderOffsets = 25;
const QString kMartFileFilter = QStringLiteral("Velmora Export (*.mart)|*.mart");

// A file name of the window as the core takes it (not through the ANSI code
// page on Windows).
std::filesystem::path pathOf(const QString& name)
{
    return pathFromUtf8(name.toStdString());
}

QString rawText(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString languageName(char letter)
{
    const auto number = languageStringNumber(letter);
    return number ? uiText(*number) : rawText(std::string(kUnknownName));
}

}  // namespace

MainWindow::MainWindow(UserPrompts& prompts, DataFiles data, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()), prompts_(prompts), data_(std::move(data))
{
    ui_->setupUi(this);
    slots_ = {ui_->Image18, ui_->Image19, ui_->Image20, ui_->Image21, ui_->Image22,
              ui_->Image23, ui_->Image24, ui_->Image25, ui_->Image26, ui_->Image27,
              ui_->Image28, ui_->Image29, ui_->Image37};
    centralWidget()->setFont(interfaceFont());
    QPalette status = ui_->Label7->palette();
    status.setColor(QPalette::WindowText, Qt::white);
    ui_->Label7->setPalette(status);
    for (QWidget* cover : {ui_->Frame1, ui_->Frame2}) {
        QPalette white = cover->palette();
        white.setColor(QPalette::Window, Qt::white);
        cover->setPalette(white);
    }
    setWindowIcon(QIcon(QStringLiteral(":/velmora.svg")));
    setAcceptDrops(true);
    recentRoms_ = new RecentRomsMenu(ui_->mnu_recent);
    auto* pointerStatus = new PointerStatus(ui_->Label7, this);
    for (PictureBox* slot : slots_) pointerStatus->watch(slot);
    setFixedSize(sizeHint().expandedTo(QSize(688, 512 + menuBar()->sizeHint().height())));
    move(screen()->availableGeometry().center() - rect().center());
    addHotSpots(ui_->Picture1, RegionMap::Kanto);
    addHotSpots(ui_->Picture2, RegionMap::Hoenn);
    connectControls();
    startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::startUp()
{
    applyFormStrings(this);
    ui_->Label18->setText(uiText(159));
    showCovers();
    ui_->List2->addItem(QStringLiteral("0"));
    resetSlots();
    for (QLabel* field : {ui_->Label4, ui_->Label10, ui_->Label15, ui_->Label17})
        field->setText(QStringLiteral("????"));
    ui_->ro->setText(QStringLiteral("0"));
    ui_->zahl->setText(QStringLiteral("0"));
    showMartState();
}

void MainWindow::connectControls()
{
    connect(ui_->open_rom, &QAction::triggered, this, &MainWindow::openRom);
    connect(ui_->save_rom, &QAction::triggered, this, &MainWindow::saveRom);
    connect(ui_->mnu_undo, &QAction::triggered, this, &MainWindow::undoSave);
    connect(ui_->beenden, &QAction::triggered, this, &QWidget::close);
    connect(ui_->mnu_import, &QAction::triggered, this, &MainWindow::importMart);
    connect(ui_->mnu_export, &QAction::triggered, this, &MainWindow::exportMart);
    connect(ui_->mnu_martlist, &QAction::triggered, this, &MainWindow::changeMartItems);
    connect(ui_->ipe, &QAction::triggered, this, &MainWindow::openItemEditor);
    connect(ui_->suche, &QAction::triggered, this, &MainWindow::openMartSearch);
    connect(ui_->update, &QAction::triggered, this, &MainWindow::openUpdate);
    connect(ui_->about, &QAction::triggered, this, &MainWindow::openAbout);
    connect(recentRoms_, &RecentRomsMenu::chosen, this, &MainWindow::openRecentRom);
    connect(ui_->List3, &QListWidget::currentRowChanged, this, &MainWindow::selectTown);
    connect(ui_->List3, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { requestTown(ui_->List3->row(item)); });
    connect(ui_->List1, &QListWidget::currentRowChanged, this, &MainWindow::chooseItem);
    for (int k = 1; k <= Mart::kMaxItems; ++k)
        connect(slots_[static_cast<std::size_t>(k - 1)], &PictureBox::clicked, this,
                [this, k] { clickSlot(k); });
}

// The hot spots form one control array per map: every element is named
// after the array and carries its index.
void MainWindow::addHotSpots(PictureBox* map, RegionMap region)
{
    const QString name = region == RegionMap::Kanto ? QStringLiteral("Image1") : QStringLiteral("Image2");
    const auto spots = hotSpotsOf(region);
    for (int element = 0; element < static_cast<int>(spots.size()); ++element) {
        const HotSpot& spot = spots[static_cast<std::size_t>(element)];
        auto* area = new PictureBox(map);
        area->setObjectName(name);
        area->setProperty("Index", element);
        area->setGeometry(map->pictureRect().x() + spot.x, map->pictureRect().y() + spot.y,
                          spot.width, spot.height);
        area->setCursor(Qt::PointingHandCursor);
        connect(area, &PictureBox::clicked, this, [this, region, element] {
            if (ui_->List3->isEnabled()) requestTown(townIndexOfHotSpot(region, element));
        });
    }
}

// --- Opening a ROM -------------------------------------------------------

void MainWindow::openRom()
{
    const QString filter = QStringLiteral("GameBoy Advance ROMs (*.gba;*.agb)|*.agb;*.gba|")
                           + uiText(157) + QStringLiteral(" (*.*)|*.*");
    const QString path = prompts_.openFileName(this, uiText(156), filter);
    if (!path.isEmpty()) openRomFile(path);
}

void MainWindow::openRomFile(const QString& path)
{
    if (!settleUnsavedChanges()) return;
    const RomFile file(pathOf(path));
    RomIdentification identification;
    try {
        identification = identifyRom(file, data_);
    } catch (const RomError& error) {
        reportRomError(error, 1001);
        return;
    }
    romPath_ = path;
    rom_.reset();
    writer_.reset();
    marts_.clear();
    showHeader(identification.header);
    switch (identification.verdict) {
    case RomVerdict::Loaded: load(*identification.rom); break;
    case RomVerdict::NotSupported: refuseNoGame(); break;
    case RomVerdict::UnknownEdition:
    case RomVerdict::ItemTableMismatch:
    case RomVerdict::NoShopCount:
    case RomVerdict::TooLarge:
    case RomVerdict::TooManyLists:
    case RomVerdict::ItemTableCut: refuseUnknownEdition(identification.verdict); break;
    }
    showMartState();
}

void MainWindow::openRecentRom(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        recentRoms_->remove(path);
        prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                             uiText(1753).arg(QDir::toNativeSeparators(path)));
        return;
    }
    openRomFile(path);
}

void MainWindow::showHeader(const std::optional<RomHeader>& header)
{
    for (QLabel* field : {ui_->Label4, ui_->Label10, ui_->Label15, ui_->Label17, ui_->lblRevision})
        field->clear();
    ui_->Text25->clear();
    if (!header) return;
    ui_->Label4->setText(rawText(header->title));
    ui_->Label10->setText(rawText(header->gameCode));
    ui_->lblRevision->setText(QStringLiteral("1.%1").arg(header->revision));
    ui_->Label15->setText(languageName(header->languageLetter()));
    ui_->Text25->setText(rawText(header->makerCode));
    ui_->Label17->setText(rawText(std::string(makerName(header->makerCode))));
}

void MainWindow::load(const LoadedRom& rom)
{
    rom_ = rom;
    try {
        writer_.emplace(rom.file.path(), backups_);
        loadItemNames();
        fillTownList();
    } catch (const RomError& error) {
        rom_.reset();
        writer_.reset();
        enableRomCommands(false);
        showCovers();
        reportRomError(error, 1001);
        return;
    }
    showFamilyMap(rom.family);
    ui_->Frame2->hide();
    ui_->List3->setEnabled(true);
    ui_->List1->setEnabled(true);
    enableRomCommands(true);
    // The first town is highlighted while the offsets are still placeholders,
    // so no mart shows until the user chooses a town.
    ui_->List3->setCurrentRow(0);
    ui_->List2->clear();
    for (const Town& town : towns_) ui_->List2->addItem(utf8Text(town.martOffset));
    resetSlots();
    recentRoms_->add(romPath_);
    // Said once per open, plainly: where the ROM's own references led
    // elsewhere than the data files.
    if (const std::string found = discoveryText(rom, "\r\n"); !found.empty())
        prompts_.showMessage(this, UserPrompts::Icon::Information, kProgramTitle, utf8Text(found));
}

void MainWindow::loadItemNames()
{
    QProgressBar* progress = ui_->ProgressBar1;
    progress->setRange(0, rom_->items.count);
    progress->setValue(0);
    progress->show();
    const auto hideProgress = qScopeGuard([progress] { progress->hide(); });  // also when a read fails
    const QSignalBlocker blocker(ui_->List1);
    ui_->List1->clear();
    ui_->List1->addItem(uiText(kNoItem));
    for (const std::string& name : readItemNames(*rom_, [progress](int item) { progress->setValue(item); }))
        ui_->List1->addItem(utf8Text(name));
}

void MainWindow::fillTownList()
{
    const QSignalBlocker blocker(ui_->List3);
    ui_->List3->clear();
    towns_ = rom_->towns;
    for (const Town& town : towns_) ui_->List3->addItem(utf8Text(town.name));
    fillOffsetPlaceholders(2 * static_cast<int>(towns_.size()));
    martShownRow_ = -1;
}

void MainWindow::showFamilyMap(GameFamily family)
{
    if (family == GameFamily::None) return;
    ui_->Picture1->setVisible(family == GameFamily::RG);
    ui_->Picture2->setVisible(family != GameFamily::RG);
}

void MainWindow::refuseNoGame()
{
    {
        const QSignalBlocker blocker(ui_->List3);
        ui_->List3->clear();
    }
    fillOffsetPlaceholders(kPlaceholderOffsets);
    resetSlots();
    enableRomCommands(false);
    showCovers();
    setStatus(uiText(136));
    prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                         utf8Text(refusalText(RomVerdict::NotSupported, "\r\n")));
}

namespace {

// The status line of a refused ROM: why, where the reason is the file's.
int statusNumberOf(RomVerdict verdict)
{
    switch (verdict) {
    case RomVerdict::ItemTableCut: return 1702;
    case RomVerdict::TooLarge: return 1705;
    case RomVerdict::TooManyLists: return 1706;
    default: return 133;
    }
}

}  // namespace

void MainWindow::refuseUnknownEdition(RomVerdict verdict)
{
    fillOffsetPlaceholders(kPlaceholderOffsets);
    resetSlots();
    enableRomCommands(false);
    if (ui_->List3->count() > 0) {
        // Highlighted and selected even when it is the highlighted town already.
        const QSignalBlocker blocker(ui_->List3);
        ui_->List3->setCurrentRow(0);
        selectTown(0);
    }
    showCovers();
    setStatus(uiText(statusNumberOf(verdict)));
    prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle, utf8Text(refusalText(verdict, "\r\n")));
}

void MainWindow::enableRomCommands(bool enabled)
{
    if (!enabled) {
        ui_->List3->setEnabled(false);
        ui_->List1->setEnabled(false);
    }
    for (QAction* command : {ui_->save_rom, ui_->ipe, ui_->suche}) command->setEnabled(enabled);
    enableUndo();
}

void MainWindow::showCovers()
{
    ui_->Frame1->show();
    ui_->Frame2->show();
}

void MainWindow::fillOffsetPlaceholders(int count)
{
    ui_->List2->clear();
    for (int i = 0; i < count; ++i) ui_->List2->addItem(QStringLiteral("0"));
}

// --- Towns, slots and items ----------------------------------------------

// A click on the town already highlighted shows its mart when none is
// shown yet (after opening a ROM the first town is highlighted, not shown).
void MainWindow::requestTown(int row)
{
    if (row < 0 || row >= ui_->List3->count()) return;
    if (row != ui_->List3->currentRow()) ui_->List3->setCurrentRow(row);
    else if (martShownRow_ != row) selectTown(row);
}

void MainWindow::selectTown(int row)
{
    if (row < 0) return;
    ui_->Frame1->show();
    setCount(0);
    for (PictureBox* slot : slots_) slot->show();
    martShownRow_ = -1;
    ui_->List2->setCurrentRow(row);
    const QListWidgetItem* entry = ui_->List2->item(row);
    const QString offsetText = entry ? entry->text() : QStringLiteral("0");
    ui_->ro->setText(offsetText);
    ui_->Label18->setText(uiText(159));
    try {
        const auto offset = martOffsetOf(offsetText.toStdString());
        // A list the game does not use is no mart, whatever the bytes there hold.
        const bool used = !offset || !rom_ || gameUsesList(*rom_, *offset);
        marts_.show(RomFile(pathOf(romPath_)), used ? offset : std::nullopt,
                    offset && rom_ ? scriptedListLength(*rom_, *offset) : 0);
    } catch (const RomError& error) {
        marts_.clear();
        reportRomError(error, 1001);
    }
    setCount(marts_.mart().count);
    resetSlots();
    if (marts_.hasMart()) {
        martShownRow_ = row;
        clickSlot(1);
    }
    enableExchange(marts_.hasMart());
    showMartState();
}

void MainWindow::resetSlots()
{
    marts_.closeSlots();
    for (PictureBox* slot : slots_) slot->setPicture(ui_->ballclose->picture());
    if (romPath_.isEmpty()) {
        setStatus(uiText(126));
        return;
    }
    setStatus(uiText(125) + QLatin1Char('!'));
    if (rom_) ui_->List1->setCurrentRow(0);
    if (!marts_.hasMart()) setStatus(noMartText());
}

// Why no mart is shown: an offset past the end of the file is named.
QString MainWindow::noMartText() const
{
    const auto offset = martOffsetOf(ui_->ro->text().toStdString());
    try {
        const std::uint64_t size = offset ? RomFile(romPath_.toStdString()).size() : 0;
        if (offset && *offset >= size) return uiText(1703).arg(*offset).arg(size);
        if (offset && rom_ && !gameUsesList(*rom_, *offset))
            return uiText(1819).arg(QString::number(*offset, 16).toUpper()).arg(*offset);
    } catch (const RomError&) {
        // Unreadable now: the usual words; saving or reading says why.
    }
    return uiText(123);
}

// Only the slots the mart has are shown, whatever its count.
void MainWindow::setCount(int count)
{
    ui_->zahl->setText(QString::number(count));
    ui_->Frame1->setVisible(count == 0);
    resetSlots();
    if (count == 0) return;
    for (int k = 1; k <= Mart::kMaxItems; ++k)
        slots_[static_cast<std::size_t>(k - 1)]->setVisible(k <= count);
}

void MainWindow::clickSlot(int slot)
{
    if (slot > marts_.mart().count) return;
    resetSlots();
    setStatus(uiText(124) + QLatin1Char(' ') + QString::number(slot));
    PictureBox* open = slots_[static_cast<std::size_t>(slot - 1)];
    open->setPicture(ui_->ballopen->picture());
    open->stackUnder(ui_->Frame1);  // over its neighbours, under the cover
    const std::uint16_t item = marts_.open(slot);
    if (item < ui_->List1->count()) {
        ui_->List1->setCurrentRow(item);
        return;
    }
    // Not in the list: the slot keeps its number until another item is chosen.
    const QSignalBlocker blocker(ui_->List1);
    ui_->List1->setCurrentRow(-1);
    setStatus(uiText(1011).arg(slot).arg(item));
}

void MainWindow::chooseItem(int row)
{
    if (row < 0) return;
    if (row == 0) {
        ui_->List1->setCurrentRow(1);
        return;
    }
    marts_.choose(static_cast<std::uint16_t>(row));
    showMartState();
}

void MainWindow::enableExchange(bool enabled)
{
    ui_->mnu_import->setEnabled(enabled);
    ui_->mnu_export->setEnabled(enabled);
    ui_->mnu_martlist->setEnabled(enabled);
}

// --- Saving ----------------------------------------------------------------

void MainWindow::saveRom()
{
    if (!rom_ || !writer_ || !marts_.hasMart()) return;
    const Mart& mart = marts_.mart();
    if (!confirmStaleCopy(mart.offset)) {
        setStatus(uiText(1008));
        return;
    }
    if (const auto refusal = martWriteRefusal(*rom_, mart.offset, mart.items(), marts_.storedMart().items())) {
        prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                             utf8Text(martListRefusalText(*refusal, rom_->items.count)));
        setStatus(uiText(1008));
        return;
    }
    try {
        showBackup(marts_.save(*writer_));
    } catch (const RomError& error) {
        if (error.kind() == RomErrorKind::ChangedOutside) {
            reloadChangedRom();
            return;
        }
        reportRomError(error, 1002);
        setStatus(uiText(1008));
    }
    showMartState();
    enableUndo();
}

// A list only scripts no map reaches name is no mart the game sells from:
// written only when the user says so.
bool MainWindow::confirmStaleCopy(std::uint64_t offset)
{
    if (!isStaleCopy(*rom_, offset)) return true;
    const QString question = uiText(1820).arg(QString::number(offset, 16).toUpper()).arg(offset) + QLatin1Char(' ')
                             + uiText(1821);
    return prompts_.askYesNoCancel(this, kProgramTitle, question) == UserPrompts::Answer::Yes;
}

void MainWindow::undoSave()
{
    if (!writer_ || !writer_->canUndo()) return;
    try {
        writer_->undo();
    } catch (const RomError& error) {
        if (error.kind() == RomErrorKind::ChangedOutside)
            prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                                 uiText(1607).arg(QDir::toNativeSeparators(romPath_)));
        else reportRomError(error, 1611);
        return;
    }
    // The lists and the mart on show as the file holds them now (an undone
    // list change may have moved a list back); slot changes not saved go.
    try {
        const RomIdentification again = identifyRom(RomFile(pathOf(romPath_)), data_);
        if (again.rom) rom_ = *again.rom;
    } catch (const RomError& error) {
        reportRomError(error, 1001);
    }
    showChangedList(uiText(1610).toStdString());
    setStatus(uiText(1610));
    enableUndo();
}

// The file on disk wins: the slot changes not saved are dropped, and the
// town on show is shown again as the file now holds it.
void MainWindow::reloadChangedRom()
{
    prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                         uiText(1606).arg(QDir::toNativeSeparators(romPath_)));
    const int row = martShownRow_;
    marts_.clear();
    openRomFile(romPath_);
    if (rom_ && row >= 0 && row < ui_->List3->count()) requestTown(row);
}

void MainWindow::showBackup(const WriteReport& report, const QString& said)
{
    if (!report.backup) return;
    const QString note = uiText(1605).arg(QDir::toNativeSeparators(utf8Text(utf8Of(*report.backup))));
    ui_->Label18->setText(said.isEmpty() ? note : said + QLatin1Char('\n') + note);
}

void MainWindow::enableUndo()
{
    ui_->mnu_undo->setEnabled(rom_ && writer_ && writer_->canUndo());
}

// --- Mart files ------------------------------------------------------------

// The whole file is read and checked before the mart on show changes.
void MainWindow::importMart()
{
    if (!marts_.hasMart()) return;
    const QString path = prompts_.openFileName(this, uiText(174), kMartFileFilter);
    if (path.isEmpty()) return;
    MartFileResult<Mart> imported;
    try {
        imported = importMartFile(pathOf(path), marts_.mart(), rom_->items.count);
    } catch (const RomError& error) {
        reportRomError(error, 1001);
        return;
    }
    if (const auto* error = std::get_if<MartFileError>(&imported)) {
        prompts_.showMessage(this, UserPrompts::Icon::Error, uiText(134),
                             utf8Text(martFileErrorText(*error, path.toStdString())));
        return;
    }
    marts_.replace(std::get<Mart>(imported));
    for (PictureBox* slot : slots_) slot->show();
    setCount(marts_.mart().count);
    clickSlot(1);
    showMartState();
}

void MainWindow::exportMart()
{
    if (!marts_.hasMart()) return;
    if (marts_.mart().isLong()) {
        prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle, uiText(1814).arg(marts_.mart().count));
        return;
    }
    const QString path = prompts_.saveFileName(this, uiText(175), kMartFileFilter, QStringLiteral("mart"));
    if (path.isEmpty()) return;
    try {
        exportMartFile(pathOf(path), MartFile::fromMart(marts_.mart()), pathOf(romPath_));
    } catch (const RomError& error) {
        reportRomError(error, 1002);
    }
}

void MainWindow::changeMartItems()
{
    if (!rom_ || !writer_ || !marts_.hasMart()) return;
    MartListDialog dialog(marts_.mart().items(), itemListEntries(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!confirmStaleCopy(marts_.mart().offset)) return;
    const std::uint64_t before = marts_.mart().offset;
    const std::vector<std::uint16_t> items = dialog.items();
    std::variant<MartListPlan, MartListRefusal> result;
    WriteReport written;
    try {
        result = changeMartList(*rom_, before, items, [&](const Patches& patches) { written = writer_->write(patches); });
    } catch (const RomError& error) {
        if (error.kind() == RomErrorKind::ChangedOutside) reloadChangedRom();
        else reportRomError(error, 1002);
        return;
    }
    if (const auto* refusal = std::get_if<MartListRefusal>(&result)) {
        prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                             utf8Text(martListRefusalText(*refusal, rom_->items.count)));
        return;
    }
    showChangedList(martListResultText(std::get<MartListPlan>(result), before, items.size()));
    showBackup(written, ui_->Label18->text());
    enableUndo();
}

// The towns' offsets as the change left them; the mart on show read again
// from where its list lies now, and the clerk saying what happened.
void MainWindow::showChangedList(const std::string& result)
{
    towns_ = rom_->towns;
    for (int row = 0; row < static_cast<int>(towns_.size()) && row < ui_->List2->count(); ++row)
        ui_->List2->item(row)->setText(utf8Text(towns_[static_cast<std::size_t>(row)].martOffset));
    selectTown(martShownRow_);
    ui_->Label18->setText(utf8Text(result));
}

// --- Other windows ---------------------------------------------------------

void MainWindow::openItemEditor()
{
    const LoadedRom* rom = loadedRom();
    if (rom == nullptr) return;
    if (!writer_) return;
    ItemEditorWindow editor(*rom, *writer_, prompts_, this);
    if (editor.load()) editor.exec();
    // Its Edit > Undo may have put back a mart save: show the mart as the
    // file holds it, unless it has slot changes of its own.
    if (martShownRow_ >= 0 && !marts_.hasUnsavedChanges()) selectTown(martShownRow_);
    enableUndo();
}

void MainWindow::openMartSearch()
{
    if (!rom_) return;
    SearchListsNotice notice(itemListEntries(), romPath_, prompts_, this);
    notice.exec();
}

void MainWindow::openUpdate()
{
    UpdateDialog dialog(this, prompts_, UpdateDialog::Places::ofProgram(data_));
    dialog.exec();
}

void MainWindow::openAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

QStringList MainWindow::itemListEntries() const
{
    QStringList entries;
    for (int row = 0; row < ui_->List1->count(); ++row) entries << ui_->List1->item(row)->text();
    return entries;
}

// --- Unsaved changes, title and slot texts ---------------------------------

// Whether the mart on show may be let go: it has no unsaved changes, or the
// user saved them or chose to drop them. A failed save keeps it.
bool MainWindow::settleUnsavedChanges()
{
    if (!marts_.hasUnsavedChanges()) return true;
    const QListWidgetItem* town = ui_->List3->item(martShownRow_);
    const QString question = uiText(1754).arg(town ? town->text() : QString(), QFileInfo(romPath_).fileName());
    switch (prompts_.askYesNoCancel(this, kProgramTitle, question)) {
    case UserPrompts::Answer::Yes: saveRom(); return !marts_.hasUnsavedChanges();
    case UserPrompts::Answer::No: return true;
    case UserPrompts::Answer::Cancel: break;
    }
    return false;
}

void MainWindow::showMartState()
{
    setWindowTitle(windowTitleFor(romPath_));
    setWindowModified(marts_.hasUnsavedChanges());
    for (int k = 1; k <= Mart::kMaxItems; ++k)
        slots_[static_cast<std::size_t>(k - 1)]->setToolTip(k <= marts_.mart().count ? slotItemText(k) : QString());
}

QString MainWindow::slotItemText(int slot) const
{
    const std::uint16_t item = marts_.mart().item(slot);
    if (item < ui_->List1->count()) return uiText(1755).arg(slot).arg(ui_->List1->item(item)->text());
    return uiText(1011).arg(slot).arg(item);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (settleUnsavedChanges()) event->accept();
    else event->ignore();
}

// --- Dropped files ---------------------------------------------------------

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFilePath(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// Opened once the drop is over, so that no question or message holds up
// the program the file came from.
void MainWindow::dropEvent(QDropEvent* event)
{
    const QString path = droppedFilePath(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    QMetaObject::invokeMethod(this, [this, path] { openRomFile(path); }, Qt::QueuedConnection);
}

// --- Status and errors -----------------------------------------------------

void MainWindow::setStatus(const QString& text)
{
    ui_->Label7->setText(text);
}

void MainWindow::reportRomError(const RomError& error, int whatFailed)
{
    prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle, utf8Text(romErrorText(error, whatFailed)));
}

}  // namespace velmora
