#include "app/window/MainWindow.h"

#include <QDir>

#include "app/window/TownChooser.h"
#include "editing/MartListTexts.h"
#include "editing/MartWriteRule.h"
#include "editing/window/ItemList.h"
#include "editing/window/MartPanel.h"
#include "editing/window/SaveNotes.h"
#include "editing/window/UndoLastSave.h"
#include "game/ErrorTexts.h"
#include "rom/HexText.h"
#include "rom/PathText.h"
#include "ui/window/UiText.h"
#include "ui/window/UserPrompts.h"
#include "ui_MainWindow.h"

// The main window's saves and Edit > Undo: every save says what it wrote,
// and Undo says which save it takes back.
namespace velmora {

void MainWindow::saveRom()
{
    LoadedRom* rom = session_.rom();
    const Mart& mart = mart_->editor().mart();
    if (!rom || !session_.writer() || !mart.hasItems()) return;
    if (!confirmStaleCopy(mart.offset)) {
        setStatus(uiText(1008));
        return;
    }
    const std::uint64_t before = mart.offset;
    const auto count = static_cast<std::size_t>(mart.count);
    const SaveNote note{martChange(mart_->editor().storedMart().items(), mart.items()), martShownRow_};
    WriteReport written;
    std::variant<MartListPlan, MartListRefusal> result;
    try {
        result = mart_->save(*rom, *session_.writer(), written);
    } catch (const RomError& error) {
        if (error.kind() == RomErrorKind::ChangedOutside) {
            reloadChangedRom();
            return;
        }
        reportRomError(error, 1002);
        setStatus(uiText(1008));
        showMartState();
        return;
    }
    if (const auto* refusal = std::get_if<MartListRefusal>(&result)) {
        prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                             utf8Text(martListRefusalText(*refusal, rom->items.count)));
        setStatus(uiText(1008));
        return;
    }
    // Where another mart shares the list, the list moved: that is said too.
    const auto& plan = std::get<MartListPlan>(result);
    tellSave(note, written, plan.moved ? martListResultText(plan, before, count) : std::string());
}

// A list only scripts no map reaches name is no mart the game sells from:
// written only when the user says so.
bool MainWindow::confirmStaleCopy(std::uint64_t offset, QWidget* over)
{
    if (!isStaleCopy(*session_.rom(), offset)) return true;
    const QString question = uiText(1820).arg(utf8Text(hexAndDecimal(offset))) + QLatin1Char(' ')
                             + uiText(1821);
    return prompts_.askYesNoCancel(over ? over : this, kProgramTitle, question) == UserPrompts::Answer::Yes;
}

// The last change goes first: slot changes not saved yet are dropped
// without a write; else the last save is put back, said, and its mart
// shown.
void MainWindow::undoSave()
{
    if (mart_->editor().hasUnsavedChanges()) {
        const QString town = towns_->name(martShownRow_);
        selectTown(martShownRow_);
        say(uiText(1620).arg(town));
        setStatus(uiText(1620).arg(town));
        return;
    }
    const auto undone = undoLastSave(session_, prompts_, this);
    if (!undone) return;
    showFileAgain(undone->town);
    const QString said = undoneText(*undone);
    say(said);
    setStatus(said);
    enableUndo();
}

// The lists, the towns' offsets, the item names and the mart of `town` (or
// the one on show) as the file holds them now: an undone list change may
// have moved a list back, an undone rename named an item as before.
void MainWindow::showFileAgain(int town)
{
    try {
        session_.reread();
        if (const LoadedRom* rom = session_.rom()) mart_->items().show(mart_->items().readNames(*rom), *rom);
    } catch (const RomError& error) {
        reportRomError(error, 1001);
    }
    if (const LoadedRom* rom = session_.rom()) towns_->showOffsets(rom->towns);
    if (town >= 0) towns_->highlight(town);
    selectTown(town >= 0 ? town : martShownRow_);
}

// The file on disk wins: the slot changes not saved are dropped, and the
// town on show is shown again as the file now holds it.
void MainWindow::reloadChangedRom()
{
    prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                         uiText(1606).arg(QDir::toNativeSeparators(romPath_)));
    open(romPath_, Opening::Reloading);
}

void MainWindow::showBackup(const WriteReport& report, const QString& said)
{
    if (!report.backup) return;
    // Named beside the ROM, whose path the title bar shows: the speech box
    // keeps room for what the save wrote.
    const std::filesystem::path besideTheRom = report.backup->parent_path().filename() / report.backup->filename();
    const QString note = uiText(1628).arg(QDir::toNativeSeparators(utf8Text(utf8Of(besideTheRom))));
    say(said.isEmpty() ? note : said + QLatin1Char('\n') + note);
}

void MainWindow::enableUndo()
{
    ui_->mnu_undo->setEnabled(session_.canUndo() || mart_->editor().hasUnsavedChanges());
}

// Every save says what it wrote (and, after it, `more`: where a list went),
// in the speech box and the status line, and Edit > Undo can tell it again.
void MainWindow::tellSave(const SaveNote& note, const WriteReport& report, const std::string& more)
{
    session_.noteSave(note);
    if (!more.empty()) showChangedList();
    const QString saved = uiText(1619).arg(utf8Text(note.what));
    say(more.empty() ? saved : saved + QLatin1Char('\n') + utf8Text(more));
    showBackup(report, ui_->Label18->text());
    setStatus(saved);
    showMartState();
}

QString MainWindow::itemName(std::uint16_t item) const
{
    return mart_->items().name(item).value_or(QString::number(item));
}

std::string MainWindow::martChange(std::span<const std::uint16_t> before, std::span<const std::uint16_t> after) const
{
    return martChangeText(towns_->name(martShownRow_), before, after, [this](std::uint16_t item) {
               return itemName(item);
           }).toStdString();
}

}  // namespace velmora
