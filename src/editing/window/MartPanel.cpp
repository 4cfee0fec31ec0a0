#include "editing/window/MartPanel.h"

#include <QLabel>
#include <exception>

#include "editing/MartListTexts.h"
#include "editing/MartWriteRule.h"
#include "editing/TownMart.h"
#include "editing/window/ItemIconCache.h"
#include "editing/window/ItemList.h"
#include "marts/Towns.h"
#include "rom/HexText.h"
#include "ui/window/UiText.h"

namespace velmora {

MartPanel::MartPanel(const Controls& controls, const RomSession& session, QObject* parent)
    : QObject(parent)
    , controls_(controls)
    , slots_(new SlotRow(controls.balls, controls.openBall, controls.closedBall, controls.cover, controls.status,
                         this))
    , items_(new ItemList(controls.items, controls.progress, *controls.icons, this))
    , session_(session)
{
    connect(slots_, &SlotRow::clicked, this, &MartPanel::clickSlot);
    connect(items_, &ItemList::chosen, this, &MartPanel::chooseItem);
    connect(items_, &ItemList::unusableChosen, this, &MartPanel::refuseItem);
    connect(items_, &ItemList::noItemChosen, this, &MartPanel::removeItem);
}

void MartPanel::show(const QString& offsetText)
{
    controls_.cover->show();
    setCount(0);
    const auto offset = martOffsetOf(offsetText.toStdString());
    offset_ = offset;
    controls_.offset->setText(offset ? utf8Text(hexAndDecimal(*offset)) : QStringLiteral("0"));
    controls_.offset->setToolTip(controls_.offset->text());
    std::exception_ptr failure;
    try {
        // A list the game does not use is no mart, whatever the bytes there hold.
        if (const LoadedRom* rom = session_.rom()) {
            const bool used = !offset || gameUsesList(*rom, *offset);
            marts_.show(rom->file, used ? offset : std::nullopt, offset ? scriptedListLength(*rom, *offset) : 0);
        } else {
            marts_.clear();
        }
    } catch (const RomError&) {
        marts_.clear();
        failure = std::current_exception();
    }
    setCount(marts_.mart().count);
    if (marts_.hasMart()) clickSlot(1);
    tellItemsBeyondSlots();
    showSlotTexts();
    emit changed();
    if (failure) std::rethrow_exception(failure);
}

void MartPanel::clear()
{
    marts_.clear();
    showSlotTexts();
}

void MartPanel::replace(const Mart& mart)
{
    marts_.replace(mart);
    setCount(marts_.mart().count);
    clickSlot(1);
    showSlotTexts();
    emit changed();
}

std::variant<MartListPlan, MartListRefusal> MartPanel::save(LoadedRom& rom, RomWriter& writer, WriteReport& report)
{
    auto result = marts_.save(rom, writer, report);
    emit changed();
    return result;
}

void MartPanel::reset()
{
    marts_.closeSlots();
    slots_->closeAll();
    if (!session_.rom()) {
        setStatus(uiText(126));
        return;
    }
    setStatus(uiText(125) + QLatin1Char('!'));
    items_->highlightFirstItem();
    if (!marts_.hasMart()) setStatus(noMartText());
}

// Why no mart is shown: an offset past the end of the file is named.
QString MartPanel::noMartText() const
{
    const auto& offset = offset_;
    const LoadedRom* rom = session_.rom();
    if (!rom) return uiText(126);
    if (!offset) return uiText(123);
    try {
        const std::uint64_t size = rom->file.size();
        if (*offset >= size) return uiText(1703).arg(utf8Text(hexAndDecimal(*offset))).arg(size);
        if (!gameUsesList(*rom, *offset))
            return uiText(1819).arg(utf8Text(hexAndDecimal(*offset)));
    } catch (const RomError&) {
        // Unreadable now: saving or reading says why.
    }
    return uiText(1905).arg(utf8Text(hexAndDecimal(*offset)));
}

// Only the slots the mart has are shown, whatever its count (all of them,
// under the cover, for none).
void MartPanel::setCount(int count)
{
    controls_.count->setText(QString::number(count));
    controls_.cover->setVisible(count == 0);
    reset();
    slots_->showCount(count);
}

void MartPanel::clickSlot(int slot)
{
    if (slot > marts_.mart().count) return;
    reset();
    setStatus(uiText(124) + QLatin1Char(' ') + QString::number(slot));
    slots_->open(slot);
    const std::uint16_t item = marts_.open(slot);
    // Not in the list, or none a mart may sell: the slot keeps its number
    // until another item is chosen, and saving refuses it meanwhile.
    switch (items_->select(item)) {
    case ItemList::Selected::Yes: break;
    case ItemList::Selected::NotInList: setStatus(uiText(1011).arg(slot).arg(item)); break;
    case ItemList::Selected::Unusable:
        setStatus(utf8Text(martListRefusalText(unusedIn(slot, item), items_->count() - 1)));
        break;
    }
}

// As a list with the item at the slot's place is refused.
MartListRefusal MartPanel::unusedIn(int slot, std::uint16_t item)
{
    return {.kind = MartListRefusalKind::UnusedItem, .position = static_cast<std::size_t>(slot), .item = item};
}

void MartPanel::refuseItem(std::uint16_t item)
{
    if (const auto slot = marts_.openSlot()) emit refused(unusedIn(*slot, item));
}

void MartPanel::chooseItem(std::uint16_t item)
{
    marts_.choose(item);
    showSlotTexts();
    emit changed();
}

// The items behind the slot move up, so the slot shows the next one; the
// mart's last item stays, as a mart sells at least one.
void MartPanel::removeItem()
{
    const auto slot = marts_.openSlot();
    if (!slot) return;
    const std::uint16_t item = marts_.mart().item(*slot);
    const QString removed = items_->name(item).value_or(QString::number(item));
    if (!marts_.removeOpenSlot()) {
        clickSlot(*slot);
        emit refused(MartListRefusal{.kind = MartListRefusalKind::NoItems});
        return;
    }
    const int next = *marts_.openSlot();
    setCount(marts_.mart().count);
    clickSlot(next);
    tell(uiText(1771).arg(*slot).arg(removed));
    showSlotTexts();
    emit changed();
}

void MartPanel::tellItemsBeyondSlots()
{
    const Mart& mart = marts_.mart();
    if (mart.isLong()) tell(uiText(1772).arg(Mart::kMaxItems).arg(mart.count));
}

void MartPanel::showSlotTexts()
{
    for (int slot = 1; slot <= Mart::kMaxItems; ++slot) {
        const bool filled = slot <= marts_.mart().count;
        slots_->setToolTip(slot, filled ? slotItemText(slot) : QString());
        slots_->setIcon(slot, filled ? controls_.icons->image(marts_.mart().item(slot)) : QImage());
    }
}

QString MartPanel::slotItemText(int slot) const
{
    const std::uint16_t item = marts_.mart().item(slot);
    if (const auto name = items_->name(item)) return uiText(1755).arg(slot).arg(*name);
    return uiText(1011).arg(slot).arg(item);
}

// In the status line and, where it is read whole, the speech box.
void MartPanel::tell(const QString& text)
{
    setStatus(text);
    emit told(text);
}

void MartPanel::setStatus(const QString& text)
{
    controls_.status->setText(text);
}

}  // namespace velmora
