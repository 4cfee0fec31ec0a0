/*
 * Puts up a borderless notice and, through a single-shot timer started on each show, fills a new
 * Form4 with the item names, then closes the notice and runs Form4 modally. fillSearchWindow does
 * the filling alone, with the notice's progress bar counting the names copied. search_ holds the
 * Form4, so it lives as long as the notice.
 */
#include "search/Form5.h"

#include <QTimer>

#include "ui/InterfaceFont.h"
#include "search/Form4.h"
#include "search/PaintPacer.h"
#include "ui/FormStrings.h"
#include "ui_Form5.h"

namespace velmora {
namespace {

constexpr int kTimerIntervalMs = 100;

}  // namespace

Form5::Form5(QStringList itemEntries, QString romPath, UserPrompts& prompts, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , ui_(std::make_unique<Ui::Form5>())
    , Timer1(new QTimer(this))
    , itemEntries_(std::move(itemEntries))
    , romPath_(std::move(romPath))
    , prompts_(prompts)
{
    ui_->setupUi(this);
    setFont(interfaceFont());
    ApplyFormStrings(this);
    setFixedSize(sizeHint().expandedTo(QSize(300, 72)));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kTimerIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &Form5::FillSearchLists);
}

Form5::~Form5() = default;

void Form5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Timer1->start();
}

void Form5::FillSearchLists()
{
    Form4& search = fillSearchWindow();
    close();
    search.exec();
}

Form4& Form5::fillSearchWindow()
{
    // Stops a pending timer, so that a direct call is not followed later by a second fill.
    Timer1->stop();
    search_ = std::make_unique<Form4>(romPath_, prompts_, parentWidget());
    search_->clearLists();
    // Entry 0 is skipped because clearLists already puts the no-item text first; with 4 entries
    // the bar runs from 0 to 3 and ends at 3.
    ui_->ProgressBar1->setRange(0, static_cast<int>(itemEntries_.size()) - 1);
    PaintPacer pacer;
    for (qsizetype position = 1; position < itemEntries_.size(); ++position) {
        search_->addItemName(itemEntries_[position]);
        ui_->ProgressBar1->setValue(static_cast<int>(position));
        pacer.paintIfDue();
    }
    search_->chooseNoItem();
    return *search_;
}

}  // namespace velmora
