#include "app/window/MainWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QScreen>
#include <QScrollArea>

#include "app/window/RomHeaderView.h"
#include "app/window/TownChooser.h"
#include "editing/MartListChange.h"
#include "editing/MartListTexts.h"
#include "editing/MartWriteRule.h"
#include "editing/window/ItemEditorWindow.h"
#include "editing/window/ItemList.h"
#include "editing/window/MartListDialog.h"
#include "editing/window/MartPanel.h"
#include "editing/window/SaveNotes.h"
#include "editing/window/SlotRow.h"
#include "exchange/window/MartFileDialogs.h"
#include "game/DiscoveryTexts.h"
#include "game/ErrorTexts.h"
#include "rom/HexText.h"
#include "rom/PathText.h"
#include "search/window/SearchListsNotice.h"
#include "ui/window/AboutDialog.h"
#include "ui/window/DroppedFile.h"
#include "ui/window/FormStrings.h"
#include "ui/window/InterfaceFont.h"
#include "ui/window/RecentRomsMenu.h"
#include "ui/window/RoomyRows.h"
#include "ui/window/ScrollingLabel.h"
#include "ui/window/UiText.h"
#include "ui/window/UserPrompts.h"
#include "ui/window/WindowTitle.h"
#include "ui_MainWindow.h"
#include "update/window/UpdateDialog.h"

namespace velmora {
namespace {

// A file name of the window as the core takes it (not through the ANSI code
// page on Windows).
std::filesystem::path pathOf(const QString& name)
{
    return pathFromUtf8(name.toStdString());
}

}  // namespace

MainWindow::MainWindow(UserPrompts& prompts, DataFiles data, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()), prompts_(prompts), session_(std::move(data))
{
    ui_->setupUi(this);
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
    // Exit keeps its Ctrl+X and answers the platform's quit key too.
    ui_->beenden->setShortcuts({ui_->beenden->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    setAcceptDrops(true);
    recentRoms_ = new RecentRomsMenu(ui_->mnu_recent);
    header_ = std::make_unique<RomHeaderView>(RomHeaderView::Fields{.title = ui_->Label4,
                                                                    .gameCode = ui_->Label10,
                                                                    .revision = ui_->lblRevision,
                                                                    .language = ui_->Label15,
                                                                    .maker = ui_->Label17,
                                                                    .makerCode = ui_->Text25});
    speech_ = scrollWhatDoesNotFit(ui_->Label18);
    for (QListWidget* list : {ui_->List3, ui_->List1}) giveRowsRoomForAccents(list);
    towns_ = new TownChooser({ui_->List3, ui_->List2, ui_->Picture1, ui_->Picture2}, this);
    mart_ = new MartPanel({.offset = ui_->ro,
                           .count = ui_->zahl,
                           .cover = ui_->Frame1,
                           .status = ui_->Label7,
                           .balls = {ui_->Image18, ui_->Image19, ui_->Image20, ui_->Image21, ui_->Image22,
                                     ui_->Image23, ui_->Image24, ui_->Image25, ui_->Image26, ui_->Image27,
                                     ui_->Image28, ui_->Image29, ui_->Image37},
                           .openBall = ui_->ballopen,
                           .closedBall = ui_->ballclose,
                           .items = ui_->List1,
                           .progress = ui_->ProgressBar1,
                           .icons = &icons_},
                          session_, this);
    setFixedSize(sizeHint().expandedTo(QSize(768, 544 + menuBar()->sizeHint().height())));
    move(screen()->availableGeometry().center() - rect().center());
    connectControls();
    startUp();
}

MainWindow::~MainWindow() = default;

const MartEditor& MainWindow::martEditor() const
{
    return mart_->editor();
}

void MainWindow::startUp()
{
    applyFormStrings(this);
    say(uiText(159));
    ui_->Frame1->show();
    ui_->Frame2->show();
    towns_->fillPlaceholders(1);
    mart_->reset();
    header_->showNone();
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
    connect(towns_, &TownChooser::chosen, this, &MainWindow::chooseTown);
    connect(mart_, &MartPanel::changed, this, &MainWindow::showMartState);
    connect(mart_, &MartPanel::told, this, [this](const QString& text) { say(text); });
    connect(mart_, &MartPanel::refused, this, [this](const MartListRefusal& refusal) {
        prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                             utf8Text(martSlotRefusalText(refusal, session_.rom() ? session_.rom()->items.count : 0)));
    });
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
    open(path, Opening::Asking);
}

// Nothing changes until the file is known to open: a file that does not
// leaves the window as it was, the ROM open before included, and only the
// message says why.
void MainWindow::open(const QString& path, Opening opening)
{
    const int town = opening == Opening::Reloading ? martShownRow_ : -1;
    std::optional<LoadedRom> rom = identifyForEditing(path);
    if (!rom) return;
    if (opening == Opening::Asking) {
        const bool asked = mart_->editor().hasUnsavedChanges();
        if (!settleUnsavedChanges()) return;
        if (asked && !(rom = identifyForEditing(path))) return;  // the save may have changed this very file
    }
    QStringList names;
    try {
        names = mart_->items().readNames(*rom);
        session_.adopt(*rom);
    } catch (const RomError& error) {
        reportRomError(error, 1001);
        return;
    }
    showRom(path, *rom, names);
    if (town >= 0) towns_->choose(town);
    tellWhatTheRomSays(*rom);
}

// Said in the speech box, once per ROM and finding in this run of the
// program (not again on a reload): where the ROM's own references led
// elsewhere than the data files.
void MainWindow::tellWhatTheRomSays(const LoadedRom& rom)
{
    const std::string found = discoveryText(rom, "\n");
    if (found.empty()) return;
    const QString told = QFileInfo(utf8Text(utf8Of(rom.file.path()))).canonicalFilePath() + QLatin1Char('\n')
                         + utf8Text(found);
    if (told_.contains(told)) return;
    told_.insert(told);
    say(utf8Text(found), Heard::OverTheCover);
}

std::optional<LoadedRom> MainWindow::identifyForEditing(const QString& path)
{
    RomIdentification identification;
    try {
        identification = session_.identify(pathOf(path));
    } catch (const RomError& error) {
        reportRomError(error, 1001);
        return std::nullopt;
    }
    if (identification.leftover != LeftoverJournal::None)
        prompts_.showMessage(this, UserPrompts::Icon::Information, kProgramTitle,
                             utf8Text(leftoverSaveText(identification.leftover, pathOf(path))));
    if (identification.verdict != RomVerdict::Loaded)
        prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                             utf8Text(refusalText(identification.verdict, "\r\n")));
    return identification.rom;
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

// The ROM the session has just taken, its item names read.
void MainWindow::showRom(const QString& path, const LoadedRom& rom, const QStringList& itemNames)
{
    romPath_ = path;
    icons_.use(&rom);
    mart_->clear();
    header_->show(rom.header);
    mart_->items().show(itemNames, rom);
    towns_->showTowns(rom);
    martShownRow_ = -1;
    towns_->showFamilyMap(rom.family);
    ui_->Frame2->hide();
    towns_->setEnabled(true);
    mart_->items().setEnabled(true);
    for (QAction* command : {ui_->save_rom, ui_->ipe, ui_->suche}) command->setEnabled(true);
    enableUndo();
    // The first town is highlighted while the offsets are still placeholders,
    // so no mart shows until the user chooses a town.
    towns_->choose(0);
    towns_->showOffsets(rom.towns);
    mart_->reset();
    recentRoms_->add(romPath_);
    showMartState();
}

// --- Towns and their marts ------------------------------------------------

// Asked for by the town list or the map: shown unless it is on show
// already, once the slot changes of the mart on show are settled; until
// then its town stays highlighted.
void MainWindow::chooseTown(int row)
{
    if (row < 0 || row >= towns_->count() || row == martShownRow_) return;
    if (mart_->editor().hasUnsavedChanges()) {
        towns_->highlight(martShownRow_);  // the ring stays with the mart the question is about
        if (!settleUnsavedChanges()) return;
        towns_->highlight(row);
    }
    selectTown(row);
}

void MainWindow::selectTown(int row)
{
    if (row < 0) return;
    martShownRow_ = -1;
    say(QString());  // before the mart, which may have words of its own
    try {
        mart_->show(towns_->offsetText(row));
    } catch (const RomError& error) {
        reportRomError(error, 1001);
    }
    if (mart_->editor().hasMart()) martShownRow_ = row;
    else say(professorsTip());
    enableExchange(mart_->editor().hasMart());
    showMartState();
}

// The tip of the professor of the ROM's region; Kanto's before a ROM.
QString MainWindow::professorsTip() const
{
    const LoadedRom* rom = session_.rom();
    const bool hoenn = rom != nullptr && (rom->family == GameFamily::RS || rom->family == GameFamily::E);
    return uiText(hoenn ? 1904 : 159);
}

void MainWindow::enableExchange(bool enabled)
{
    ui_->mnu_import->setEnabled(enabled);
    ui_->mnu_export->setEnabled(enabled);
    ui_->mnu_martlist->setEnabled(enabled);
}

// --- Saving ----------------------------------------------------------------

// --- Mart files ------------------------------------------------------------

void MainWindow::importMart()
{
    const LoadedRom* rom = session_.rom();
    const Mart& shown = mart_->editor().mart();
    if (!rom || !shown.hasItems()) return;
    if (const auto imported = askForImportedMart(this, prompts_, *rom, mart_->editor())) {
        mart_->replace(imported->mart);
        say(uiText(1626).arg(QDir::toNativeSeparators(imported->file)));
    }
}

void MainWindow::exportMart()
{
    const Mart& shown = mart_->editor().mart();
    if (!shown.hasItems()) return;
    if (const auto file = askToExportMart(this, prompts_, shown, pathOf(romPath_)))
        say(uiText(1625).arg(QDir::toNativeSeparators(*file)));
}

// Only the items the game uses are offered; the list is checked and written
// before the dialog closes, and stays in it when that is refused.
void MainWindow::changeMartItems()
{
    const LoadedRom* rom = session_.rom();
    const Mart& shown = mart_->editor().mart();
    if (!rom || !session_.writer() || !shown.hasItems()) return;
    const std::uint64_t before = shown.offset;
    MartListDialog dialog(
        shown.items(), itemListEntries(), sellableItems(*rom), towns_->name(martShownRow_),
        [this, before, &dialog](const std::vector<std::uint16_t>& items) { return saveMartList(dialog, before, items); },
        &icons_, this);
    dialog.exec();
}

// False, after saying why over `dialog`, when nothing was written.
bool MainWindow::saveMartList(QWidget& dialog, std::uint64_t before, const std::vector<std::uint16_t>& items)
{
    if (!confirmStaleCopy(before, &dialog)) return false;
    LoadedRom* rom = session_.rom();
    const SaveNote note{martChange(mart_->editor().storedMart().items(), items), martShownRow_};
    std::variant<MartListPlan, MartListRefusal> result;
    WriteReport written;
    try {
        result = changeMartList(*rom, before, items,
                                [&](const Patches& patches) { written = session_.writer()->write(patches); });
    } catch (const RomError& error) {
        if (error.kind() != RomErrorKind::ChangedOutside) {
            reportRomError(error, 1002, &dialog);
            return false;
        }
        reloadChangedRom();  // the list is shown as the other program left it
        return true;
    }
    if (const auto* refusal = std::get_if<MartListRefusal>(&result)) {
        prompts_.showMessage(&dialog, UserPrompts::Icon::Error, kProgramTitle,
                             utf8Text(martListRefusalText(*refusal, rom->items.count)));
        return false;
    }
    tellSave(note, written, martListResultText(std::get<MartListPlan>(result), before, items.size()));
    return true;
}

// The towns' offsets as the change left them; the mart on show read again
// from where its list lies now.
void MainWindow::showChangedList()
{
    if (const LoadedRom* rom = session_.rom()) towns_->showOffsets(rom->towns);
    selectTown(martShownRow_);
}

// --- Other windows ---------------------------------------------------------

void MainWindow::openItemEditor()
{
    if (session_.rom() == nullptr || !session_.writer()) return;
    const std::size_t changesBefore = session_.changes();
    const std::size_t depthBefore = session_.writer()->undoDepth();
    {
        ItemEditorWindow editor(session_, prompts_, icons_, this);
        if (editor.load()) editor.exec();
    }
    if (session_.changes() == changesBefore) return;
    // It saved or undid: the names and the mart on show as the file holds
    // them (its Edit > Undo may have put back a mart save), unless the mart
    // has slot changes of its own; and what it saved last is said here too.
    try {
        if (const LoadedRom* rom = session_.rom()) mart_->items().show(mart_->items().readNames(*rom), *rom);
    } catch (const RomError& error) {
        reportRomError(error, 1001);
    }
    if (martShownRow_ >= 0 && !mart_->editor().hasUnsavedChanges()) selectTown(martShownRow_);
    if (const auto last = session_.lastSave(); last && session_.writer()->undoDepth() > depthBefore) {
        say(uiText(1619).arg(utf8Text(last->what)));
        setStatus(uiText(1619).arg(utf8Text(last->what)));
    }
    enableUndo();
}

void MainWindow::openMartSearch()
{
    if (!session_.rom()) return;
    SearchListsNotice notice(itemListEntries(), prompts_, this, *session_.rom());
    notice.exec();
    if (const auto town = notice.martToShow()) towns_->choose(*town);
}

void MainWindow::openUpdate()
{
    UpdateDialog dialog(this, prompts_, UpdateDialog::Places::ofProgram(session_.data()));
    dialog.exec();
}

void MainWindow::openAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

QStringList MainWindow::itemListEntries() const
{
    return mart_->items().entries();
}

// --- Unsaved changes and the title -----------------------------------------

// Whether the mart on show may be let go: it has no unsaved changes, or the
// user saved them or chose to drop them. A failed save keeps it.
bool MainWindow::settleUnsavedChanges()
{
    if (!mart_->editor().hasUnsavedChanges()) return true;
    const QString question = uiText(1754).arg(towns_->name(martShownRow_), QFileInfo(romPath_).fileName());
    switch (prompts_.askYesNoCancel(this, kProgramTitle, question)) {
    case UserPrompts::Answer::Yes: saveRom(); return !mart_->editor().hasUnsavedChanges();
    case UserPrompts::Answer::No: return true;
    case UserPrompts::Answer::Cancel: break;
    }
    return false;
}

void MainWindow::showMartState()
{
    setWindowTitle(windowTitleFor(romPath_));
    setWindowModified(mart_->editor().hasUnsavedChanges());
    enableUndo();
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

void MainWindow::say(const QString& text, Heard heard)
{
    ui_->Label18->setText(text);
    ui_->Label18->setToolTip(text);
    // Said while no mart is on show, the speech box comes out over the
    // cover; anything said next puts it back.
    for (QWidget* box : {static_cast<QWidget*>(ui_->Image41), speech_}) {
        if (heard == Heard::OverTheCover) box->raise();
        else box->stackUnder(ui_->Frame1);
    }
}

void MainWindow::setStatus(const QString& text)
{
    ui_->Label7->setText(text);
}

void MainWindow::reportRomError(const RomError& error, int whatFailed, QWidget* over)
{
    prompts_.showMessage(over ? over : this, UserPrompts::Icon::Error, kProgramTitle,
                         utf8Text(romErrorText(error, whatFailed)));
}

}  // namespace velmora
