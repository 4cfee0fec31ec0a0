/*
 * Builds a fixed-size about dialog whose credits panel scrolls upward inside a framed viewport.
 * The constructor lays out the frame, the viewport and the taller panel, fills the panel from the
 * credit table and the pictures, and wires a timer that moves the panel one pixel per tick.
 * showEvent puts the panel just below the viewport and starts the timer, and hideEvent stops it. A
 * click on free space of either panel pauses or resumes the scrolling. The link picture opens the
 * web site through the UrlOpener given at construction.
 */
#include "ui/window/AboutDialog.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "ui/window/ClickablePanel.h"
#include "ui/window/PictureBox.h"
#include "ui/window/UiText.h"

namespace velmora {
namespace {

// The layout is measured in twips, 15 to a pixel.
constexpr int px(int twips)
{
    // Integer division; each value used here divides evenly, e.g. 6375 twips give 425 pixels.
    return twips / 15;
}

// One pixel every 25 ms, 40 pixels a second.
constexpr int kScrollIntervalMs = 25;
// Centred lines share one column (twips): the right part of the panel,
// beside the large picture.
constexpr int kCentreColumn = 4320;

enum class Anchor { Left, Centre, RightEnd };
// Bit flags combined with |, which is why CreditLine::look is an unsigned rather than a Look.
enum Look : unsigned { Plain = 0, Highlight = 1, Underlined = 2, Heading = 4 };

struct CreditLine {
    const char* name;
    const char* text;
    Anchor anchor;
    int x;  // twips: the left end, the centre or the right end of the text
    int y;  // twips: the top
    unsigned look;
};

// The version line (lblVersion) comes first and is set when the dialog is
// made; these follow it down the panel.
constexpr CreditLine kCredits[] = {
    {"lblMaker", "by Orbwell-Soft", Anchor::Centre, kCentreColumn, 360, Highlight},
    {"lblThanksHeading", "Special Thanx:", Anchor::Centre, kCentreColumn, 1200, Highlight | Heading},
    {"lblThanks", "Quirin B. for charting the marts", Anchor::Centre, kCentreColumn, 1560, Plain},
    {"lblGreetzHeading", "Greetz: (in no particular order)", Anchor::Centre, kCentreColumn, 2040,
     Highlight | Heading},
    {"lblGreet1", "Nebelkatze", Anchor::Left, 2400, 2400, Plain},
    {"lblGreet2", "RomRatte", Anchor::RightEnd, 5535, 2400, Plain},
    {"lblGreet3", "Tobsen", Anchor::Left, 2400, 2640, Plain},
    {"lblGreet4", "Sternschnuppe", Anchor::RightEnd, 5535, 2640, Plain},
    {"lblGreet5", "Lunaria", Anchor::Left, 2400, 2880, Plain},
    {"lblGreet6", "Kai-Uwe K.", Anchor::RightEnd, 5535, 2880, Plain},
    {"lblTranslator", "French texts: \xC3\x89lodie M.", Anchor::Left, 2400, 3120, Plain},
    {"lblComingHeading", "What to come?", Anchor::Centre, kCentreColumn, 3360, Highlight | Heading},
    {"lblComing", "Check the Readme *lol*", Anchor::Centre, kCentreColumn, 3720, Plain},
    {"lblMadeIn", "Made in Germany", Anchor::Left, 480, 3840, Highlight},
    {"lblEnd", "That's all folks...", Anchor::Left, 120, 4200, Plain},
};

struct Picture {
    const char* name;
    const char* resource;
    QRect place;
};

// Places are in pixels, converted from twips through px.
const Picture kLogo{"imgLogo", ":/about_logo.svg", {px(0), px(240), px(3000), px(2685)}};
const Picture kLink{"imgLink", ":/about_link.svg", {px(3720), px(600), px(495), px(435)}};
const Picture kBadge{"imgBadge", ":/about_badge.svg", {px(600), px(3240), px(1065), px(525)}};

// A heading of the credits: its text with a dotted line under it.
class HeadingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Paints the label first, then a dotted one-pixel line along its bottom row in the text
    // colour.
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        QPainter painter(this);
        painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
};

QFont creditsFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

QLabel* addLine(QWidget* panel, const CreditLine& line, const QString& text)
{
    // Only a heading gets the subclass that paints the dotted line.
    QLabel* label = (line.look & Heading) ? new HeadingLabel(panel) : new QLabel(panel);
    label->setObjectName(QString::fromLatin1(line.name));
    QFont font = creditsFont();
    font.setUnderline((line.look & Underlined) != 0);
    label->setFont(font);
    // Plain text, so a "<" or "&" in a credit shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (line.look & Highlight) label->setForegroundRole(QPalette::Highlight);
    // As wide as the text, so that the space beside it stays free space.
    QSize size = label->sizeHint();
    // Three extra pixels of height give the dotted line a row below the text.
    if (line.look & Heading) size.rheight() += 3;
    const int x = px(line.x);
    // E.g. a Centre line at 4320 twips (288 px) that is 100 px wide starts at 238; a RightEnd line
    // at 5535 twips (369 px) and 60 px wide starts at 309.
    const int left = line.anchor == Anchor::Left     ? x
                     : line.anchor == Anchor::Centre ? x - size.width() / 2
                                                     : x - size.width();
    label->setGeometry(QRect(QPoint(left, px(line.y)), size));
    return label;
}

// Pictures take their clicks, so a click on one never pauses the credits.
PictureBox* addPicture(QWidget* panel, const Picture& picture)
{
    auto* box = new PictureBox(panel);
    box->setObjectName(QString::fromLatin1(picture.name));
    box->setGeometry(picture.place);
    box->setPicture(QString::fromLatin1(picture.resource));
    return box;
}

}  // namespace

// A tool window with only title and close hints, plus the fixed-size hint, so it cannot be
// resized.
AboutDialog::AboutDialog(QWidget* parent, UrlOpener openUrl)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      openUrl_(std::move(openUrl))
{
    setObjectName(QStringLiteral("newabout"));
    setWindowTitle(QStringLiteral("About Velmora"));
    // The height covers the frame (4215 twips) and the OK button below it, from 4320 to 4695.
    setFixedSize(px(6375), px(4755));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(0, 0, px(6375), px(4215));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    // Its fixed size clips the panel, which is moved inside it.
    viewport_ = new ClickablePanel(frame);
    viewport_->setObjectName(QStringLiteral("Picture1"));
    viewport_->setGeometry(px(120), px(240), px(6015), px(3855));
    viewport_->setBackgroundRole(QPalette::Base);
    viewport_->setAutoFillBackground(true);

    // 297 px tall against the viewport's 257, and only ever placed by move(), never by a layout.
    panel_ = new ClickablePanel(viewport_);
    panel_->setObjectName(QStringLiteral("Picture2"));
    panel_->resize(px(6135), px(4455));
    buildCredits();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(kScrollIntervalMs);
    connect(timer_, &QTimer::timeout, this, &AboutDialog::scrollOnePixel);
    // Both panels report clicks on free space; the pictures accept their own clicks, so only empty
    // areas pause or resume.
    connect(viewport_, &ClickablePanel::freeSpaceClicked, this, &AboutDialog::toggleScrolling);
    connect(panel_, &ClickablePanel::freeSpaceClicked, this, &AboutDialog::toggleScrolling);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(0, px(4320), px(6375), px(375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QUrl AboutDialog::webSite()
{
    return QUrl(QStringLiteral("http://www.orbwell-soft.example/"));
}

// Passes the address to the desktop's handler; the result is ignored.
void AboutDialog::openInBrowser(const QUrl& address)
{
    QDesktopServices::openUrl(address);
}

void AboutDialog::buildCredits()
{
    // The version line is built here rather than in kCredits because its text is only known at run
    // time; it sits at the top of the panel.
    const CreditLine version{"lblVersion", "", Anchor::Centre, kCentreColumn, 0, Highlight | Underlined};
    addLine(panel_, version, QStringLiteral("Version: ") + programVersionText());
    for (const CreditLine& line : kCredits) addLine(panel_, line, QString::fromUtf8(line.text));

    // Lowered, so the labels that overlap the logo stay visible above it.
    addPicture(panel_, kLogo)->lower();
    addPicture(panel_, kBadge);
    auto* link = addPicture(panel_, kLink);
    link->setToolTip(QStringLiteral("Visit the Orbwell-Soft web site!"));
    link->setCursor(Qt::PointingHandCursor);
    // The dialog is the connection's context, so the connection ends with the dialog.
    connect(link, &PictureBox::clicked, this, [this] { openUrl_(webSite()); });
}

// Every opening starts afresh: scrolling, the panel just below the
// visible area.
void AboutDialog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, such as a restore from minimised; those
    // keep the position and the timer state.
    if (!event->spontaneous()) {
        panel_->move(0, viewport_->height());
        timer_->start();
    }
    QDialog::showEvent(event);
}

void AboutDialog::hideEvent(QHideEvent* event)
{
    // Only a hide by the program stops the timer; a spontaneous hide leaves it as it is.
    if (!event->spontaneous()) timer_->stop();
    QDialog::hideEvent(event);
}

void AboutDialog::scrollOnePixel()
{
    // With a 297 px panel in a 257 px viewport, a full pass is 554 ticks, about 13.9 s, before y
    // reaches −297 and the panel jumps back below the viewport.
    panel_->move(panel_->x(), panel_->y() - 1);
    // Once the whole panel has left at the top, it comes again from below.
    if (panel_->y() <= -panel_->height()) panel_->move(panel_->x(), viewport_->height());
}

void AboutDialog::toggleScrolling()
{
    // Resuming continues from the current position; only showEvent puts the panel back below the
    // viewport.
    if (timer_->isActive())
        timer_->stop();
    else
        timer_->start();
}

}  // namespace velmora
