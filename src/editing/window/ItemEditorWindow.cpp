/*
 * Drives the item editor dialog. load() puts a "no item" row first and every item name after it,
 * so list row k is item k. Choosing a row settles unsaved edits, then showItem() reads the record
 * through ItemEditing and snapshots the fields into shown_ for hasUnsavedChanges(). save() and
 * rename() write through the session's shared RomWriter and leave a SaveNote; after an undo or an
 * outside change, showFile() rereads names and the item on show.
 */
#include "editing/window/ItemEditorWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>

#include "editing/DescriptionTexts.h"
#include "editing/ItemNames.h"
#include "editing/window/LoadingNotice.h"
#include "editing/window/SaveNotes.h"
#include "editing/window/UndoLastSave.h"
#include "game/ErrorTexts.h"
#include "items/DescriptionText.h"
#include "items/NameCharacters.h"
#include "rom/HexText.h"
#include "rom/PathText.h"
#include "ui/window/CrispPixmap.h"
#include "ui/window/FormStrings.h"
#include "ui/window/UiText.h"
#include "ui/window/UserPrompts.h"
#include "ui_ItemEditorWindow.h"

namespace velmora {
namespace {

// String numbers passed to uiText: the list's first row and the empty description box's
// placeholder.
constexpr int kNoItem = 121;
constexpr int kNoDescription = 148;
// Prompts break their lines as the old dialogs did; messages with \n.
const QString kLineBreak = QStringLiteral("\r\n");
const QString kNewLine = QStringLiteral("\n");
// Lines kept free for the notes beside a description: two notes of a
// Japanese edition, or the longest in German.
constexpr int kNoteLines = 3;

// The busy pointer for as long as the editor reads the item table.
class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    // Restoring in the destructor undoes the override on every way out of load(), the early return
    // after a read error included.
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    // No copies, so each object restores exactly the one override it set.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

// The session must have a ROM adopted, since its rom() and writer() are dereferenced. rom_ is a
// copy taken now and is declared before editing_, so it is initialised before editing_ is built
// from it.
ItemEditorWindow::ItemEditorWindow(RomSession& session, UserPrompts& prompts, ItemIconCache& icons, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::ItemEditorWindow>()), session_(session), rom_(*session.rom()), editing_(rom_),
      icons_(icons), writer_(*session.writer()), prompts_(prompts)
{
    // setupUi creates every widget ui_ points to, so it comes before any other use of them.
    ui_->setupUi(this);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    styleHeader();
    // The shortcuts work wherever the focus is in the window.
    addActions({ui_->mnu_save, ui_->mnu_undo, ui_->mnu_back});
    applyFormStrings(this);
    ui_->lblItemIcon->setVisible(icons_.hasIcons());
    fillPockets();
    connectControls();
    // Room for the notes beside a description from the start, so that the
    // controls stay where they are when one appears.
    ui_->LabelDescriptionNote->setMinimumHeight(kNoteLines * fontMetrics().lineSpacing());
    // Fixing the size last, after the note label's minimum height is set, makes the fixed size
    // include those reserved lines.
    setFixedSize(sizeHint());
}

ItemEditorWindow::~ItemEditorWindow() = default;

void ItemEditorWindow::styleHeader()
{
    QFont title = ui_->Label4->font();
    title.setBold(true);
    title.setPointSizeF(12);
    ui_->Label4->setFont(title);
    QPalette dark = ui_->Label4->palette();
    dark.setColor(QPalette::WindowText, QColor(0x1F, 0x34, 0x56));
    ui_->Label4->setPalette(dark);
    dark.setColor(QPalette::WindowText, QColor(0x2C, 0x4A, 0x7C));
    ui_->Label5->setPalette(dark);
}

void ItemEditorWindow::connectControls()
{
    connect(ui_->mnu_save, &QAction::triggered, this, &ItemEditorWindow::save);
    connect(ui_->mnu_back, &QAction::triggered, this, &QWidget::close);
    connect(ui_->mnu_undo, &QAction::triggered, this, &ItemEditorWindow::undoSave);
    connect(ui_->List3000, &QListWidget::currentRowChanged, this, &ItemEditorWindow::selectItem);
    connect(ui_->List3000, &QListWidget::itemDoubleClicked, this, &ItemEditorWindow::rename);
    // Label3 shows the description offset; the filter turns a double-click on it into
    // changeDescriptionOffset().
    ui_->Label3->installEventFilter(this);
    ui_->Label3->setToolTip(uiText(1152));
    // An empty box stands for an empty text; saving it is refused.
    ui_->TextDescription->setPlaceholderText(uiText(kNoDescription));
}

// Entry k stands for the pocket byte k.
void ItemEditorWindow::fillPockets()
{
    ui_->Combo1->clear();
    ui_->Combo1->addItem(QStringLiteral("N/A"));
    for (const int number : pocketStringNumbers(rom_.header.title)) ui_->Combo1->addItem(uiText(number));
}

bool ItemEditorWindow::load()
{
    LoadingNotice notice(parentWidget());
    notice.showNow();
    const BusyPointer busy;
    // Blocked so that clearing, filling and setting row 1 do not call selectItem(); showItem(1) is
    // called directly instead.
    const QSignalBlocker blocker(ui_->List3000);
    ui_->List3000->clear();
    // This first row stands for item 0, so each following name lands on the row matching its item
    // number.
    ui_->List3000->addItem(uiText(kNoItem));
    try {
        for (const std::string& name : readItemNames(rom_)) ui_->List3000->addItem(utf8Text(name));
    } catch (const RomError& error) {
        notice.close();
        reportRomError(error, 1001);
        return false;
    }
    ui_->List3000->setCurrentRow(1);
    showItem(1);
    // Saves made from the main window before this one opened can be undone here too.
    ui_->mnu_undo->setEnabled(session_.canUndo());
    notice.close();
    return true;
}

QString ItemEditorWindow::descriptionOffset() const
{
    return QString::fromStdString(descriptionOffset_);
}

// --- Showing an item ---------------------------------------------------------

// Another item shows once the changes on show are settled; until then the
// item with the changes stays chosen.
void ItemEditorWindow::selectItem(int row)
{
    // A row of -1 comes when the list empties or loses its current row; the row already on show
    // needs nothing.
    if (row < 0 || row == shownItem_) return;
    if (!settleUnsavedChanges()) {
        const QSignalBlocker blocker(ui_->List3000);
        // Putting the row back under the blocker keeps selectItem() from running again.
        ui_->List3000->setCurrentRow(shownItem_);
        return;
    }
    if (row == 0) showNoItem();
    else showItem(row);
}

bool ItemEditorWindow::settleUnsavedChanges()
{
    if (!hasUnsavedChanges()) return true;
    const QString question = uiText(1627).arg(ui_->List3000->item(shownItem_)->text());
    switch (prompts_.askYesNoCancel(this, kProgramTitle, question)) {
    // A refused or failed save leaves the fields differing from shown_, so this returns false and
    // the item stays chosen.
    case UserPrompts::Answer::Yes: save(); return !hasUnsavedChanges();
    case UserPrompts::Answer::No: return true;
    case UserPrompts::Answer::Cancel: break;
    }
    return false;
}

ItemEditorWindow::ShownFields ItemEditorWindow::fieldsOnShow() const
{
    // Text1 is not compared; save() uses it only to fill an empty new price.
    return {ui_->Text2->text(), ui_->Text4->text(), ui_->TextDescription->toPlainText(), ui_->Combo1->currentIndex(),
            descriptionOffset_};
}

bool ItemEditorWindow::hasUnsavedChanges() const
{
    // With "No Item" on show there is never anything to save, so choosing another row or closing
    // asks nothing.
    return shownItem_ != 0 && fieldsOnShow() != shown_;
}

void ItemEditorWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open with the changes on show.
    if (settleUnsavedChanges()) event->accept();
    else event->ignore();
}

void ItemEditorWindow::reject()
{
    // Escape reaches reject() rather than closeEvent(), so it needs the same check.
    if (settleUnsavedChanges()) QDialog::reject();
}

// "No Item" is no item: nothing shows, nothing can be changed or saved.
void ItemEditorWindow::showNoItem()
{
    shownItem_ = 0;
    clearFields();
    showIcon(0);
    setFieldsEnabled(false);
    // The snapshot is taken from the cleared fields, so nothing counts as changed.
    shown_ = fieldsOnShow();
}

void ItemEditorWindow::setFieldsEnabled(bool enabled)
{
    for (QWidget* field : std::initializer_list<QWidget*>{ui_->Text1, ui_->Text2, ui_->Combo1, ui_->Text4, ui_->TextDescription,
                                                          ui_->Label3})
        field->setEnabled(enabled);
    ui_->mnu_save->setEnabled(enabled);
}

void ItemEditorWindow::showItem(int item)
{
    shownItem_ = item;
    setFieldsEnabled(true);
    showIcon(item);
    try {
        const ItemRecord record = editing_.read(item);
        ui_->Text1->setText(QString::number(record.price()));
        // The new price starts empty; save() fills it from the current price, so an untouched item
        // keeps its price.
        ui_->Text2->clear();
        ui_->Text2->setEnabled(true);
        // A pocket byte above 5 has no entry: none is chosen, and saving
        // keeps the byte unless the user chooses one.
        const int pocket = record.pocket();
        ui_->Combo1->setPlaceholderText(QStringLiteral("? (%1)").arg(pocket));
        // A byte of 7 gives index -1 and the placeholder "? (7)"; save() then hands -1 on as the
        // pocket.
        ui_->Combo1->setCurrentIndex(pocket < ui_->Combo1->count() ? pocket : -1);
        ui_->Text4->setText(QString::number(record.effectValue()));
        showDescription(item, record);
    } catch (const RomError& error) {
        clearFields();
        // The fields are left cleared, and the snapshot below is taken from them.
        reportRomError(error, 1001);
    }
    // Taken after every field is filled, so an item just shown has no unsaved changes.
    shown_ = fieldsOnShow();
}

// The text as the game says it, line breaks as line breaks; the offset it
// lies at; and, when other items share the text or other data points at
// it, who they are.
void ItemEditorWindow::showDescription(int item, const ItemRecord& record)
{
    const std::uint32_t offset = editing_.descriptionOffsetOf(record);
    setDescriptionOffset(descriptionOffsetText(offset));
    ui_->TextDescription->setPlainText(utf8Text(withLineFeeds(editing_.description(offset))));
    ui_->TextDescription->setToolTip(utf8Text(descriptionBoxText(editing_.descriptionBox(record.pocket()))));
    std::vector<std::string> sharing;
    const DescriptionSharing shared = editing_.descriptionSharing(item);
    // Sharing item numbers double as list rows, so their names come straight from the list.
    for (const int other : shared.items) sharing.push_back(ui_->List3000->item(other)->text().toStdString());
    QStringList notes;
    if (!sharing.empty()) notes << utf8Text(sharedDescriptionText(sharing));
    if (shared.pointers > 0) notes << utf8Text(referencedDescriptionText(shared.pointers));
    if (rom_.items.japanese) notes << uiText(1153);
    ui_->LabelDescriptionNote->setText(notes.join(kNewLine));
}

// Kept as the field's own hex digits, shown with the decimal beside them.
void ItemEditorWindow::setDescriptionOffset(std::string offset)
{
    descriptionOffset_ = std::move(offset);
    const auto value = editing_.checkDescriptionOffset(descriptionOffset_);
    // When the text is not a valid offset, the raw text shows instead of hex and decimal.
    ui_->Label3->setText(value ? utf8Text(hexAndDecimal(*value)) : descriptionOffset());
}

void ItemEditorWindow::showIcon(int item)
{
    const QImage icon = icons_.image(item);
    // A null image, for an item without an icon, clears the label.
    ui_->lblItemIcon->setPixmap(icon.isNull() ? QPixmap() : crispPixmap(icon, devicePixelRatioF()));
}

void ItemEditorWindow::clearFields()
{
    for (QLineEdit* box : {ui_->Text1, ui_->Text2, ui_->Text4}) box->clear();
    ui_->Combo1->setCurrentIndex(-1);
    ui_->Label3->clear();
    ui_->TextDescription->clear();
    ui_->LabelDescriptionNote->clear();
}

int ItemEditorWindow::selectedItem() const
{
    return shownItem_;
}

// --- Saving ----------------------------------------------------------------

void ItemEditorWindow::save()
{
    const int item = selectedItem();
    if (item == 0) return;
    // An empty new price takes the current one, visibly in the field, so the save keeps the price.
    if (ui_->Text2->text().isEmpty()) ui_->Text2->setText(ui_->Text1->text());
    const ItemEntries shown{ui_->Text2->text().toStdString(), ui_->Combo1->currentIndex(),
                            ui_->Text4->text().toStdString(), descriptionOffset_};
    try {
        // Entries are set against the record as the file holds it now, and check() validates the
        // result.
        const auto change = editing_.check(editing_.changedEntries(shown, editing_.read(item)));
        if (!change) {
            // The offset text is passed so that an offset-outside-file message can name it.
            refuse(change.error(), descriptionOffset(), 1110);
            return;
        }
        const auto description =
            editing_.planDescription(item, *change, ui_->TextDescription->toPlainText().toStdString());
        if (const auto* refusal = std::get_if<DescriptionRefusal>(&description)) {
            prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                                 utf8Text(descriptionRefusalText(*refusal)) + kNewLine + uiText(1110));
            return;
        }
        const auto& plan = std::get<DescriptionPlan>(description);
        // Computed before editing_.save() because it compares against the record as stored; after
        // the write, read() would give the new values and list nothing.
        const QStringList fields = changedFields(item, *change, plan);
        const WriteReport report = editing_.save(writer_, item, *change, plan);
        session_.noteSave({itemChangeText(ui_->List3000->item(item)->text(), fields).toStdString()});
        // Showing the item again rereads it, so shown_ matches the file and no unsaved change
        // remains.
        showItem(item);
        inform(150, report, plan.moved ? utf8Text(descriptionMovedText(plan.offset)) : QString());
    } catch (const RomError& error) {
        reportWriteError(error, 1110);
        return;
    }
    ui_->List3000->setFocus();
}

// --- Renaming and the description offset -----------------------------------

void ItemEditorWindow::rename()
{
    // When renaming is not possible, the double-click does nothing.
    if (!editing_.canRename()) return;
    const int item = selectedItem();
    if (item == 0) return;
    QListWidgetItem* entry = ui_->List3000->item(item);
    const QString name =
        prompts_.textEntry(this, uiText(185) + kLineBreak + uiText(186), uiText(187), entry->text());
    // An empty answer writes nothing.
    if (name.isEmpty()) return;
    // The encoding would store such characters as blanks, or end the name
    // at a line feed: the user hears which ones, and nothing is written.
    if (const auto unstorable = unstorableNameCharacters(name.toStdString()); !unstorable.empty()) {
        prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                             uiText(1701).arg(utf8Text(describeCharacters(unstorable))) + kNewLine + uiText(1111));
        return;
    }
    try {
        const auto written = editing_.rename(writer_, item, name.toStdString());
        if (!written) {
            refuse(written.error(), {}, 1111);
            return;
        }
        // The note is built while entry still holds the old name; the row changes only after.
        session_.noteSave({renameText(name, entry->text()).toStdString()});
        entry->setText(name);
        inform(188, *written);
    } catch (const RomError& error) {
        reportWriteError(error, 1111);
    }
}

void ItemEditorWindow::undoSave()
{
    // Without a value there is nothing more to show.
    const auto undone = undoLastSave(session_, prompts_, this);
    if (!undone) return;
    // The undone save may have changed a name or any field, so all of them are read again.
    showFile();
    prompts_.showMessage(this, UserPrompts::Icon::Information, kProgramTitle, undoneText(*undone));
}

void ItemEditorWindow::showFile()
{
    try {
        const std::vector<std::string> names = readItemNames(rom_);
        // Row i + 1 gets name i, row 0 being "No Item"; a name with no row is skipped.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (QListWidgetItem* entry = ui_->List3000->item(static_cast<int>(i) + 1))
                entry->setText(utf8Text(names[i]));
    } catch (const RomError& error) {
        reportRomError(error, 1001);
    }
    // Showing the item again replaces whatever was typed into its fields.
    if (shownItem_ != 0) showItem(shownItem_);
    ui_->mnu_undo->setEnabled(session_.canUndo());
}

// The fields a save changes, by their labels: for Edit > Undo to tell.
QStringList ItemEditorWindow::changedFields(int item, const ItemChange& change, const DescriptionPlan& plan) const
{
    // Read before the save writes, so each field is compared with the value it replaces.
    const ItemRecord record = editing_.read(item);
    QStringList fields;
    // A price entered equal to the stored one, say 100 over 100, adds no label.
    if (change.price && *change.price != record.price()) fields << uiText(162);
    if (change.pocket && *change.pocket != record.pocket()) fields << uiText(164);
    if (change.effectValue && *change.effectValue != record.effectValue()) fields << uiText(165);
    // The description counts when the plan patches text or the offset differs from the record's.
    if (!plan.patches.empty() || (change.descriptionOffset && *change.descriptionOffset != editing_.descriptionOffsetOf(record)))
        fields << uiText(163);
    return fields;
}

void ItemEditorWindow::changeDescriptionOffset()
{
    const QString text = prompts_.textEntry(this, uiText(181) + kLineBreak + uiText(182), uiText(183),
                                            descriptionOffset());
    // An empty answer leaves the offset as it was.
    if (text.isEmpty()) return;
    try {
        const auto offset = editing_.checkDescriptionOffset(text.toStdString());
        if (!offset) {
            // The refused text is shown trimmed and in capitals, as offsets show.
            refuse(offset.error(), text.trimmed().toUpper(), 1112);
            return;
        }
        // Only the field changes here; the offset reaches the file with the next save.
        setDescriptionOffset(descriptionOffsetText(*offset));
    } catch (const RomError& error) {
        reportRomError(error, 1001, 1112);
        return;
    }
    inform(184);
}

bool ItemEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only with an item on show; returning true consumes the double-click.
    if (watched == ui_->Label3 && event->type() == QEvent::MouseButtonDblClick && shownItem_ != 0) {
        changeDescriptionOffset();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- Messages ----------------------------------------------------------------

void ItemEditorWindow::refuse(ItemEditError error, const QString& offset, int consequence)
{
    QString text = uiText(messageNumberOf(error));
    // Only this message takes the offset as its argument.
    if (error == ItemEditError::OffsetOutsideFile) text = text.arg(offset);
    prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                         text + kNewLine + uiText(consequence));
}

void ItemEditorWindow::reportRomError(const RomError& error, int whatFailed, int consequence)
{
    QString text = QString::fromStdString(romErrorText(error, whatFailed));
    if (consequence != 0) text += kNewLine + uiText(consequence);
    prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle, text);
}

void ItemEditorWindow::reportWriteError(const RomError& error, int consequence)
{
    reportRomError(error, 1002, consequence);
    // Only a change made by another program starts over: the file is taken as it is, the undo
    // history is dropped, and showFile() shows its contents instead of writing over them.
    if (error.kind() != RomErrorKind::ChangedOutside) return;
    try {
        session_.startOver();
    } catch (const RomError& failure) {
        // When starting over fails, the window keeps showing what it showed before.
        reportRomError(failure, 1001);
        return;
    }
    showFile();
}

// The first save of a run also names the backup copy made before it.
void ItemEditorWindow::inform(int message, const WriteReport& report, const QString& detail)
{
    QString text = uiText(message);
    if (!detail.isEmpty()) text += kNewLine + detail;
    if (report.backup)
        text += kNewLine + uiText(1605).arg(QDir::toNativeSeparators(utf8Text(utf8Of(*report.backup))));
    prompts_.showMessage(this, UserPrompts::Icon::Information, kProgramTitle, text);
    // A save just made can be undone, so Undo is refreshed after each message.
    ui_->mnu_undo->setEnabled(session_.canUndo());
}

}  // namespace velmora
