/*
 * Shows a small notice and, once its single-shot timer fires, fills a MartSearchWindow with the
 * item entries. showEvent starts the timer; the timeout calls fillAndRunSearchWindow, which builds
 * and fills the search window, closes the notice and runs the search window modally. martToShow
 * afterwards reads the chosen town from that window, which the notice keeps alive.
 */
#include "search/window/SearchListsNotice.h"

#include <QTimer>

#include "search/window/MartSearchWindow.h"
#include "search/window/PaintPacer.h"
#include "ui/window/FormStrings.h"
#include "ui/window/InterfaceFont.h"
#include "ui_SearchListsNotice.h"

namespace velmora {
namespace {

constexpr int kTimerIntervalMs = 100;

}  // namespace

SearchListsNotice::SearchListsNotice(QStringList itemEntries, UserPrompts& prompts, QWidget* owner,
                                     const LoadedRom& rom)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , ui_(std::make_unique<Ui::SearchListsNotice>())
    , fillTimer_(new QTimer(this))
    , itemEntries_(std::move(itemEntries))
    , prompts_(prompts)
    , rom_(rom)
{
    ui_->setupUi(this);
    setFont(interfaceFont());
    applyFormStrings(this);
    setFixedSize(sizeHint().expandedTo(QSize(300, 72)));
    fillTimer_->setObjectName(QStringLiteral("Timer1"));
    fillTimer_->setSingleShot(true);
    fillTimer_->setInterval(kTimerIntervalMs);
    connect(fillTimer_, &QTimer::timeout, this, &SearchListsNotice::fillAndRunSearchWindow);
}

SearchListsNotice::~SearchListsNotice() = default;

void SearchListsNotice::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fillTimer_->start();
}

void SearchListsNotice::fillAndRunSearchWindow()
{
    MartSearchWindow& search = fillSearchWindow();
    close();
    search.exec();
}

MartSearchWindow& SearchListsNotice::fillSearchWindow()
{
    fillTimer_->stop();
    // Parented to the notice's owner, not the notice, so closing the notice leaves it open;
    // search_ keeps it for martToShow.
    search_ = std::make_unique<MartSearchWindow>(prompts_, parentWidget(), rom_);
    search_->clearLists();
    ui_->ProgressBar1->setRange(0, static_cast<int>(itemEntries_.size()) - 1);
    PaintPacer pacer;
    // Starts at 1: clearLists already put "No Item" at position 0, matching entry 0.
    for (qsizetype position = 1; position < itemEntries_.size(); ++position) {
        search_->addItemName(itemEntries_[position]);
        ui_->ProgressBar1->setValue(static_cast<int>(position));
        pacer.paintIfDue();
    }
    search_->chooseNoItem();
    return *search_;
}

std::optional<int> SearchListsNotice::martToShow() const
{
    return search_ ? search_->martToShow() : std::nullopt;
}

}  // namespace velmora
