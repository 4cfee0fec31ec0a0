/*
 * Drives the mart search window through the real main window, in two ways: along the menu path,
 * where a loading notice comes up modally and hands over to the filled search window, and through
 * the fixture, which fills the window the same way but shows it without a modal loop. A synthetic
 * ROM with four mart lists and one stray byte run gives every search a known answer. Each test
 * picks items in the window's lists, clicks Command1 to search or Command2 to go on from the last
 * match, and reads the result line, the found-mart label and the prompts the harness records.
 */
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "search/window/MartSearchWindow.h"
#include "search/window/SearchListsNotice.h"
#include "support/window/MainWindowHarness.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::SyntheticRom;
using test::TempDir;

// Each offset holds one synthetic mart list, and the expected results print it as hex and decimal,
// e.g. 0x9000 as 36864.
constexpr std::uint32_t kMart = 0x9000;
// Holds the same items as kMart, so Search Next has a second match to find.
constexpr std::uint32_t kSameMart = 0xA000;
// Item numbers above 255 and out of order, so a list position must stand for its item number.
constexpr std::uint32_t kHighItems = 0xB000;
// 59997 (0xEA5D): the list starts three bytes before offset 60000 and runs across it.
constexpr std::uint32_t kAcrossBlocks = 60000 - 3;
// Bytes outside any mart list. A search for item 0x41 must not match the 0x61 written here, which
// differs from it in one bit.
constexpr std::uint32_t kLowerCase = 0xC000;

// Picks, among the lists all named Combo1, the one whose Index property is `index`. It throws so
// that a missing list fails the test with its number.
QComboBox* listOf(const QWidget* search, int index)
{
    for (auto* list : search->findChildren<QComboBox*>(QStringLiteral("Combo1")))
        if (list->property("Index").toInt() == index) return list;
    throw std::runtime_error("no list " + std::to_string(index));
}

// Throws when no child has that object name, so a renamed control fails the test with its name
// instead of through a null pointer.
template <typename T = QWidget>
T* control(const QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return found;
}

QString resultOf(const QWidget* search) { return control<QLineEdit>(search, "Text1")->text(); }

// The menu path runs the windows modally; this acts on the modal window
// named `name` as soon as it is up, and gives up after a few seconds.
void whenModal(const QString& name, std::function<void(QWidget*)> act)
{
    // The timer has no parent and frees itself once it has acted or given up. It polls every 5 ms
    // from inside whatever modal loop is running, and the deadline starts when the lambda is made.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, name, act, deadline = QDeadlineTimer(5000)] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool up = modal != nullptr && modal->objectName() == name;
        // Keeps polling until the window is up or five seconds have passed.
        if (!up && !deadline.hasExpired()) return;
        poll->stop();
        poll->deleteLater();
        if (up) return act(modal);
        ADD_FAILURE() << name.toStdString() << " never came up";
        // Closing whatever other modal window is up lets its loop return, so the test fails
        // instead of hanging.
        if (modal != nullptr) modal->close();
    });
    poll->start();
}

class MartSearchWindowTest : public ::testing::Test {
protected:
    // dir, rom and ui are built in declaration order before this body runs, so the ROM file
    // already exists in dir when the main window opens it.
    MartSearchWindowTest() { ui.open(rom.path); }

    static SyntheticRom synthetic()
    {
        // Marts 1 and 2 are alike, 3 has high item numbers and 4 lies across offset 60000. The
        // lone bytes at kLowerCase lie outside any mart.
        return SyntheticRom::fireRed()
            .mart(1, kMart, {13, 14, 20})
            .mart(2, kSameMart, {13, 14, 20})
            .mart(3, kHighItems, {300, 226, 374})
            .mart(4, kAcrossBlocks, {21, 22})
            .bytes(kLowerCase, std::string("\x61\x00\x00\x00", 4));
    }

    // MartSearchWindow filled as the menu fills it, shown without its modal loop.
    QWidget* searchWindow()
    {
        // The notice is kept in the fixture so that it lives as long as the test. fillSearchWindow
        // returns the window filled from the main window's item entries.
        notice = std::make_unique<SearchListsNotice>(ui.window->itemListEntries(), ui.prompts, ui.window.get(),
                                                     *ui.window->loadedRom());
        MartSearchWindow& search = notice->fillSearchWindow();
        search.show();
        return &search;
    }

    void choose(const QWidget* search, const std::vector<std::pair<int, int>>& positions)
    {
        for (const auto& [list, position] : positions) listOf(search, list)->setCurrentIndex(position);
    }

    void click(const QWidget* search, const char* button)
    {
        QTest::mouseClick(control<QPushButton>(search, button), Qt::LeftButton);
    }

    TempDir dir;
    test::WrittenRom rom = synthetic().write(dir);
    MainWindowHarness ui{rom.data.folder()};
    std::unique_ptr<SearchListsNotice> notice;
};

TEST_F(MartSearchWindowTest, TheMenuShowsTheNoticeThenTheFilledSearchWindow)
{
    // Both flags are set only inside the callbacks. If a window never comes up, its callback fails
    // the test and the flag stays false.
    bool sawNotice = false;
    bool sawSearch = false;
    whenModal("Form5", [&](QWidget* shownNotice) {
        sawNotice = true;
        EXPECT_EQ(control<QLabel>(shownNotice, "Label1")->text(), "Loading Item-Data, please wait...");
        EXPECT_TRUE(shownNotice->windowFlags().testFlag(Qt::FramelessWindowHint));
        const auto* timer = control<QTimer>(shownNotice, "Timer1");
        EXPECT_TRUE(timer->isActive() && timer->isSingleShot());
        EXPECT_EQ(timer->interval(), 100);
        // Armed only once the notice is up, since the search window follows it. shownNotice is
        // captured by value because the outer parameter ends when that callback returns.
        whenModal("Form4", [&, shownNotice](QWidget* search) {
            sawSearch = true;
            EXPECT_FALSE(shownNotice->isVisible());
            EXPECT_EQ(search->parentWidget(), ui.window.get());
            EXPECT_EQ(search->windowTitle(), "Mart Search");
            EXPECT_EQ(control<QGroupBox>(search, "Frame2")->title(), "Result:");
            EXPECT_FALSE(control(search, "Command2")->isEnabled());
            EXPECT_FALSE(control(search, "Label14")->isVisible());
            EXPECT_EQ(control<QLabel>(search, "lblSearchRule")->text(),
                      "Finds the mart lists that end with the chosen items, in this order.");
            QListWidget* items = ui.list("List1");
            // Every list offers the same entries as the main window's List1, so a position means
            // the same item in both.
            for (int index = 0; index < MartSearchWindow::kLists; ++index) {
                const QComboBox* list = listOf(search, index);
                ASSERT_EQ(list->count(), items->count()) << index;
                EXPECT_EQ(list->currentIndex(), 0);
                EXPECT_FALSE(list->isEditable());
                for (const int position : {0, 1, 226, 374})
                    EXPECT_EQ(list->itemText(position), items->item(position)->text()) << position;
            }
            // Closing the search window ends its modal loop and lets ui.trigger return.
            search->close();
        });
    });
    // Blocks first in the notice's modal loop, then in the search window's; the polling timers
    // above run inside those loops.
    ui.trigger("suche");
    EXPECT_TRUE(sawNotice);
    EXPECT_TRUE(sawSearch);
    // Once the search window is closed, no Form4 is left as a child of the main window.
    EXPECT_EQ(ui.window->findChild<QDialog*>(QStringLiteral("Form4")), nullptr);
}

struct SearchCase {
    const char* name;
    std::vector<std::pair<int, int>> chosen;  // list index, position
    QString result;
};

// Lets gtest print a case by its name.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

// Position 0 is no item, so lists left at 0 are skipped. In the first case, lists 0, 2 and 5 close
// up to the run 13, 14, 20 of kMart.
const SearchCase kSearchCases[] = {
    {"GapsBetweenChosenListsCloseUp", {{0, 13}, {2, 14}, {5, 20}}, "Items found at offset: 0x9000 (36864)"},
    {"EveryPositionIsItsItemNumber", {{0, 300}, {1, 226}, {2, 374}}, "Items found at offset: 0xB000 (45056)"},
    {"AcrossTheBorderOfTwoBlocks", {{0, 21}, {1, 22}}, "Items found at offset: 0xEA5D (59997)"},
    {"OnlyTheExactByteMatches", {{0, 0x41}}, "No Items found."},
};

class MartSearchCases : public MartSearchWindowTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(MartSearchCases, SearchMartShowsTheFirstMatch)
{
    QWidget* search = searchWindow();
    choose(search, GetParam().chosen);
    click(search, "Command1");
    EXPECT_EQ(resultOf(search), GetParam().result);
    // Search Next is enabled exactly when there was a match.
    EXPECT_EQ(control(search, "Command2")->isEnabled(), GetParam().result != "No Items found.");
    // A search with items chosen raises no prompt, whether it finds anything or not.
    EXPECT_TRUE(ui.prompts.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MartSearchCases, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MartSearchWindowTest, SearchNextGoesOnAfterEachMatchAndShutsItselfAfterTheLast)
{
    QWidget* search = searchWindow();
    choose(search, {{0, 13}, {1, 14}, {2, 20}});
    // Filled by a zero-delay timer that fires while the click is still being handled, that is,
    // while the scan lets events through. It records Command1, Command2 and list 0.
    std::vector<bool> enabledDuringScan;
    QTimer::singleShot(0, search, [&] {
        for (const char* name : {"Command1", "Command2"}) enabledDuringScan.push_back(control(search, name)->isEnabled());
        enabledDuringScan.push_back(listOf(search, 0)->isEnabled());
    });
    click(search, "Command1");
    EXPECT_EQ(enabledDuringScan, std::vector<bool>(3, false));
    EXPECT_EQ(resultOf(search), "Items found at offset: 0x9000 (36864)");
    // Label14 keeps the offset just past the match, 36864 + 1 = 36865, where Search Next resumes.
    EXPECT_EQ(control<QLabel>(search, "Label14")->text(), "36865");
    EXPECT_TRUE(listOf(search, 0)->isEnabled());

    click(search, "Command2");
    EXPECT_EQ(resultOf(search), "Items found at offset: 0xA000 (40960)");
    click(search, "Command2");
    // No list past kSameMart matches, and Search Next turns itself off.
    EXPECT_EQ(resultOf(search), "No further list ends with these items.");
    EXPECT_FALSE(control(search, "Command2")->isEnabled());

    // Command1 starts again from the beginning and so finds kMart first.
    click(search, "Command1");
    EXPECT_EQ(resultOf(search), "Items found at offset: 0x9000 (36864)");
}

// A match inside a mart's list names that mart, and the main window shows
// it on request; a match elsewhere names none.
TEST_F(MartSearchWindowTest, AMatchInAMartsListNamesItAndShowsItInTheMainWindow)
{
    bool shown = false;
    whenModal("Form4", [&](QWidget* search) {
        const auto* found = control<QLabel>(search, "lblFoundMart");
        auto* showMart = control<QPushButton>(search, "cmdShowMart");
        choose(search, {{0, 21}, {1, 22}});
        click(search, "Command1");  // a match in no mart's list
        EXPECT_FALSE(found->isVisible());
        EXPECT_FALSE(showMart->isVisible());
        choose(search, {{0, 13}, {1, 14}, {2, 20}});
        click(search, "Command1");
        EXPECT_TRUE(found->isVisible());
        EXPECT_EQ(found->text(), "It lies in the mart list of Town 1, which starts at 0x9000 (36864).");
        click(search, "Command2");
        EXPECT_EQ(found->text(), "It lies in the mart list of Town 2, which starts at 0xA000 (40960).");
        EXPECT_EQ(showMart->text(), "Show in the Main Window");
        shown = true;
        // Clicking it closes the search window, so ui.trigger returns and no modal window is left.
        QTest::mouseClick(showMart, Qt::LeftButton);
    });
    ui.trigger("suche");
    ASSERT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Town 2 is row 1 of List3; the fields then show its list start and its item count, 3.
    EXPECT_EQ(ui.list("List3")->currentRow(), 1);
    EXPECT_EQ(ui.text("ro"), test::MainWindowHarness::offsetText(kSameMart));
    EXPECT_EQ(ui.text("zahl"), "3");
}

// With no item chosen there is nothing to look for (the bytes of an empty
// list lie nearly everywhere): the search is refused, as velmora-cli
// refuses it.
TEST_F(MartSearchWindowTest, ASearchForNoItemIsRefused)
{
    QWidget* search = searchWindow();
    click(search, "Command1");
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].text, "Choose at least one item to search for.");
    // The refusal leaves the result empty and Search Next off.
    EXPECT_EQ(resultOf(search), "");
    EXPECT_FALSE(control(search, "Command2")->isEnabled());
}

TEST_F(MartSearchWindowTest, AnUnreadableRomShowsAnErrorInsteadOfAResult)
{
    QWidget* search = searchWindow();
    choose(search, {{0, 13}, {1, 14}, {2, 20}});
    click(search, "Command1");
    ASSERT_TRUE(control(search, "Command2")->isEnabled());
    // Removing the ROM after a successful search makes the next search fail to open the file.
    std::filesystem::remove(rom.path);
    click(search, "Command1");
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    const auto& message = ui.prompts.messages.front();
    EXPECT_EQ(message.icon, UserPrompts::Icon::Error);
    EXPECT_EQ(message.title, "Velmora 2005");
    // The message names the path and gives the system's text for ENOENT.
    EXPECT_EQ(message.text, QStringLiteral("The mart search cannot read the file %1.\nIt cannot be opened. (%2)")
                                .arg(QString::fromStdString(rom.path.string()), QString::fromLocal8Bit(std::strerror(ENOENT))));
    // The failed search clears the result and disables Search Next, but Command1 and the lists
    // stay usable.
    EXPECT_EQ(resultOf(search), "");
    EXPECT_FALSE(control(search, "Command2")->isEnabled());
    EXPECT_TRUE(control(search, "Command1")->isEnabled());
    EXPECT_TRUE(listOf(search, 0)->isEnabled());
}

}  // namespace
}  // namespace velmora
