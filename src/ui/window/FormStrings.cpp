/*
 * Replaces layout texts by string-table entries whose numbers sit in the layout. applyFormStrings
 * sets the window title from its own "Tag", then walks every descendant object and dispatches on
 * its kind. Each kind reads its number from a different place: "Tag", the action's own text, tab
 * data, a tooltip or header data. The number is parsed strictly or leniently and then looked up in
 * the current interface language. Any failure leaves the existing text untouched.
 */
#include "ui/window/FormStrings.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "strings/StringTable.h"
#include "ui/window/UiText.h"

namespace velmora {
namespace {

constexpr const char* kTagProperty = "Tag";

// Rounds with the current rounding mode and accepts only values in the 16-bit signed range; NaN or
// infinity fail. 2.5 gives 2, and 32767.6 gives 32768, which fails.
std::optional<int> fitsInt16(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);  // half to even
    if (rounded < std::numeric_limits<std::int16_t>::min()
        || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

// The whole text, blanks around it aside, is a number.
std::optional<int> wholeNumber(const QString& text)
{
    const std::string trimmed = text.trimmed().toStdString();
    double value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto result = std::from_chars(trimmed.data(), end, value);
    // Strict: "12" and " 12 " pass, but "12abc" fails because the parse stops before the end. The
    // empty check makes a blank text fail explicitly.
    if (trimmed.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return fitsInt16(value);
}

// The number the text begins with; 0 when it begins with none.
std::optional<int> leadingNumber(const QString& text)
{
    const std::string trimmed = text.trimmed().toStdString();
    double value = 0;
    const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // Lenient: "12abc" gives 12, and text that does not start with a number (including empty)
    // gives 0, which entryAbove0 then rejects. A number too large for a double fails.
    if (result.ec == std::errc::invalid_argument) return 0;
    if (result.ec != std::errc()) return std::nullopt;
    return fitsInt16(value);
}

// Any missing step, either no number or no table entry, gives nullopt, so callers keep the current
// text. A found entry is converted from UTF-8.
std::optional<QString> entry(std::optional<int> number)
{
    if (!number) return std::nullopt;
    const auto text = findUiString(*number, uiLanguage());
    if (!text) return std::nullopt;
    return utf8Text(*text);
}

// Only for captions and tooltips of generic widgets, where the lenient parse turns non-numeric
// text into 0. Zero and negative numbers are refused before the lookup.
std::optional<QString> entryAbove0(std::optional<int> number)
{
    if (!number || *number <= 0) return std::nullopt;
    return entry(number);
}

QString tagOf(const QObject* object)
{
    return object->property(kTagProperty).toString();
}

void applyToMenuEntry(QAction* action)
{
    // A menu entry's visible text is itself the number; after replacement it is no longer numeric,
    // so a second pass leaves it alone.
    if (const auto text = entry(wholeNumber(action->text()))) action->setText(*text);
}

void applyToTabs(QTabBar* tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        // The tab text's number is read from the tab's data, not its text, while the tooltip's
        // number is the tooltip text itself.
        if (const auto text = entry(wholeNumber(tabs->tabData(i).toString())))
            tabs->setTabText(i, *text);
        if (const auto tip = entry(wholeNumber(tabs->tabToolTip(i)))) tabs->setTabToolTip(i, *tip);
    }
}

void applyToToolbar(QToolBar* toolbar)
{
    for (QAction* button : toolbar->actions())
        if (const auto tip = entry(wholeNumber(button->toolTip()))) button->setToolTip(*tip);
}

void applyToListView(QTreeWidget* view)
{
    QTreeWidgetItem* header = view->headerItem();
    // Header columns carry their number in UserRole data, so the visible header text is never
    // parsed.
    for (int column = 0; column < header->columnCount(); ++column)
        if (const auto text = entry(wholeNumber(header->data(column, Qt::UserRole).toString())))
            header->setText(column, *text);
}

// Frames, buttons and every other kind: caption, then tool tip, each from
// the leading number of its source.
void applyToOther(QWidget* widget)
{
    // The caption applies only to group boxes and buttons; other widgets take just the tooltip
    // step below.
    if (const auto caption = entryAbove0(leadingNumber(tagOf(widget)))) {
        if (auto* frame = qobject_cast<QGroupBox*>(widget)) frame->setTitle(*caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(*caption);
    }
    if (const auto tip = entryAbove0(leadingNumber(widget->toolTip()))) widget->setToolTip(*tip);
}

void applyToControl(QObject* control)
{
    // QLabel, QTabBar, QToolBar and QTreeWidget are all QWidgets, so they must be tested before
    // the generic QWidget branch or they would get only the caption-and-tooltip handling. Labels
    // use entry, not entryAbove0, so zero and negatives still reach the table.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (const auto text = entry(wholeNumber(tagOf(label)))) label->setText(*text);
    } else if (auto* action = qobject_cast<QAction*>(control)) {
        applyToMenuEntry(action);
    } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
        applyToTabs(tabs);
    } else if (auto* toolbar = qobject_cast<QToolBar*>(control)) {
        applyToToolbar(toolbar);
    } else if (auto* view = qobject_cast<QTreeWidget*>(control)) {
        applyToListView(view);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        // Menus are skipped as widgets because their actions are found separately as QAction
        // descendants.
        if (!qobject_cast<QMenu*>(widget)) applyToOther(widget);
    }
}

}  // namespace

void applyFormStrings(QWidget* window)
{
    if (const auto caption = entry(wholeNumber(tagOf(window)))) window->setWindowTitle(*caption);
    // findChildren is recursive, so nested frames, menus and their actions are all reached in one
    // pass.
    for (QObject* control : window->findChildren<QObject*>()) applyToControl(control);
}

}  // namespace velmora
