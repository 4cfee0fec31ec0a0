/*
 * Tests exporting and importing marts through the main window, driven by MainWindowHarness via the
 * mnu_export and mnu_import menu items. The fixture writes a synthetic Emerald ROM with marts of
 * five, three and six items, keeps its bytes in before, opens it and shows the five-item mart.
 * Each file dialog is answered by queueing a path in ui.prompts before the menu item is triggered.
 * Shown captures what the window displays, so a refused file can be checked to change nothing.
 * Comparing the ROM with before shows that only save_rom writes.
 */
#include <gtest/gtest.h>

#include <optional>

#ifndef _WIN32
#include "support/Fifo.h"
#endif
#include "support/window/MainWindowHarness.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::readFile;
using test::SyntheticRom;
using test::TempDir;
using test::writeFile;

// Offsets of the three marts the fixture writes, and their rows in the town list; each name gives
// the mart's item count.
constexpr std::uint32_t kFive = 0x9000;
constexpr std::uint32_t kThree = 0x9100;
constexpr std::uint32_t kSix = 0x9200;
constexpr int kFiveRow = 0, kThreeRow = 1, kSixRow = 2;

// What the window shows of the mart on show.
struct Shown {
    QString count, status;
    int visibleSlots = 0, selectedItem = 0;
    // The mart's whole buffer, so a comparison also catches changes past the end mark.
    std::array<std::uint8_t, Mart::kBufferSize> buffer{};
    bool operator==(const Shown&) const = default;
};

// Lets gtest print a Shown when a comparison fails; the buffer is left out of the text.
std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    return out << "count " << shown.count << ", " << shown.visibleSlots << " slots, item "
               << shown.selectedItem << ", status " << shown.status;
}

class MartExchange : public ::testing::Test {
protected:
    // Every test starts with the five-item mart on show.
    MartExchange()
    {
        ui.open(rom.path);
        ui.chooseTown(kFiveRow);
    }

    [[nodiscard]] Shown shown() const
    {
        // selectedItem is List1's current row, which matches the selected item's number: a list
        // starting with item 20 shows row 20.
        return {ui.text("zahl"), ui.text("Label7"), ui.visibleSlots(), ui.list("List1")->currentRow(),
                ui.window->martEditor().mart().buffer};
    }

    void exportTo(const std::filesystem::path& file)
    {
        // The answer must be queued before the trigger, since the dialog takes it while the menu
        // item runs.
        ui.prompts.answer(QString::fromStdString(file.string()));
        ui.trigger("mnu_export");
    }

    void importFrom(const std::filesystem::path& file)
    {
        ui.prompts.answer(QString::fromStdString(file.string()));
        ui.trigger("mnu_import");
    }

    [[nodiscard]] std::string romBytes(std::uint32_t offset, std::size_t count) const
    {
        // Reads from the snapshot taken when the fixture was built, so expected bytes stay fixed
        // even after save_rom writes.
        return before.substr(offset, count);
    }

    // Members are initialised in this order: rom is written into dir, before then reads it, and ui
    // is built last.
    TempDir dir;
    test::WrittenRom rom = SyntheticRom::emerald()
                               .mart(1, kFive, {13, 14, 254, 256, 376})
                               .mart(2, kThree, {20, 21, 300})
                               .mart(3, kSix, {1, 2, 3, 4, 5, 6})
                               .write(dir);
    std::string before = readFile(rom.path);
    MainWindowHarness ui{rom.data.folder()};
};

TEST_F(MartExchange, ExportThenImportGivesBackTheSameMart)
{
    const Shown exported = shown();
    exportTo(dir / "five.mart");
    // The file is the magic, count 5 and the 26 ROM bytes at the mart, including the bytes after
    // its end mark.
    EXPECT_EQ(readFile(dir / "five.mart"), "ZENKA\x05" + romBytes(kFive, 26));
    const QString file = QString::fromStdString((dir / "five.mart").string());
    EXPECT_EQ(ui.text("Label18"), "The mart was exported to " + file + ".");

    // Changes the mart on show, clicking Image19 and choosing row 98, so the import has something
    // to put back.
    ui.click("Image19");
    ui.list("List1")->setCurrentRow(98);
    importFrom(dir / "five.mart");
    EXPECT_EQ(shown(), exported);
    EXPECT_EQ(ui.text("Label18"), "The items of " + file + " are in the slots; Save ROM writes them into the ROM.");
    ui.trigger("save_rom");
    // Saving the re-imported mart writes the same bytes back, so the ROM still equals its first
    // state.
    EXPECT_EQ(readFile(rom.path), before);
    EXPECT_TRUE(ui.prompts.messages.empty());
}

TEST_F(MartExchange, ASmallerMartShrinksTheMartAndSavingWritesOnlyItsItemsAndEndMark)
{
    ui.chooseTown(kThreeRow);
    exportTo(dir / "three.mart");
    ui.chooseTown(kFiveRow);
    importFrom(dir / "three.mart");

    // The mart shrinks to the file's three items and selects the first, item 20.
    EXPECT_EQ(ui.text("zahl"), "3");
    EXPECT_EQ(ui.visibleSlots(), 3);
    EXPECT_EQ(ui.text("Label7"), "Item 1");
    EXPECT_EQ(ui.list("List1")->currentRow(), 20);
    EXPECT_EQ(ui.find<PictureBox>("Image18")->picture(), ui.find<PictureBox>("ballopen")->picture());
    EXPECT_EQ(readFile(rom.path), before);  // only "Save ROM" writes

    ui.trigger("save_rom");
    std::string expected = before;
    // Only the three items and the end mark are written, (3 + 1) * 2 = 8 bytes. The five-item
    // mart's bytes after them stay.
    expected.replace(kFive, 8, romBytes(kThree, 8));
    EXPECT_EQ(readFile(rom.path), expected) << test::describeDifferences(before, readFile(rom.path));
}

TEST_F(MartExchange, AFileWithMoreItemsThanTheMartIsRefused)
{
    ui.chooseTown(kSixRow);
    exportTo(dir / "six.mart");
    ui.chooseTown(kFiveRow);
    const Shown untouched = shown();
    importFrom(dir / "six.mart");

    // Exactly one error message is shown, and the window keeps its five-item mart.
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].icon, UserPrompts::Icon::Error);
    EXPECT_TRUE(ui.prompts.messages[0].text.contains("holds 6 items, but this mart sells only 5"))
        << ui.prompts.messages[0].text;
    EXPECT_EQ(shown(), untouched);
}

TEST_F(MartExchange, RefusedFilesChangeNeitherTheWindowNorTheRom)
{
    // A valid three-item file. The count sits at byte 5 and slot n at 6 + 2(n - 1), so byte 8 is
    // slot 2 and byte 12 is slot 4, where the end mark belongs.
    const std::string good = "ZENKA\x03" + romBytes(kThree, 26);
    const auto with = [&good](std::size_t at, const std::string& bytes) {
        // Works on a copy, so good stays intact for the next case.
        return std::string(good).replace(at, bytes.size(), bytes);
    };
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // none: no such file
        QString message;
    };
    // The "does not use" case puts 0x34 into slot 2, which the message gives as number 52. The
    // last case writes no file at all.
    const Case cases[] = {
        {"small letters", with(0, "zenka"), "No Velmora file!"},
        {"31 bytes", good.substr(0, 31), "is too short for a mart file: 31 of 32 bytes"},
        {"count 14", with(5, "\x0E"), "gives 14 as its item count"},
        {"count 0", with(5, std::string(1, '\0')), "gives 0 as its item count"},
        {"item 0 in the items", with(8, std::string(2, '\0')), "item 2 of its 3 items is empty"},
        {"no end mark", with(12, "\x01\x00"), "its list of 3 items has no end mark"},
        {"an item the game does not use", with(8, std::string("\x34\x00", 2)),
         "Item 2 of the list, number 52, is an item the game does not use."},
        {"no such file", std::nullopt, "cannot be read"},
    };
    const Shown untouched = shown();
    for (const auto& [name, bytes, message] : cases) {
        const auto file = dir / (std::string(name) + ".mart");
        if (bytes) writeFile(file, *bytes);
        ui.prompts.messages.clear();
        importFrom(file);
        ASSERT_EQ(ui.prompts.messages.size(), 1u) << name;
        EXPECT_EQ(ui.prompts.messages[0].icon, UserPrompts::Icon::Error) << name;
        EXPECT_TRUE(ui.prompts.messages[0].text.contains(message)) << ui.prompts.messages[0].text;
        EXPECT_EQ(shown(), untouched) << name;
    }
    // messages[0] now comes from the last case, the missing file.
    EXPECT_EQ(ui.prompts.messages[0].title, "Velmora 2005");  // a file that cannot be read
    ui.prompts.messages.clear();
    // The lowercase-magic file gives exactly "No Velmora file!" under the same title.
    importFrom(dir / "small letters.mart");
    EXPECT_EQ(ui.prompts.messages[0].title, "Velmora 2005");
    EXPECT_EQ(ui.prompts.messages[0].text, "No Velmora file!");
    ui.trigger("save_rom");
    EXPECT_EQ(readFile(rom.path), before);
}

TEST_F(MartExchange, AMartOfAnotherGameIsAcceptedWhenThisGameHasItsItems)
{
    // otherDir keeps the FireRed ROM apart from the Emerald one in dir.
    TempDir otherDir;
    const auto other = SyntheticRom::fireRed().mart(1, 0x8800, {40, 41, 42, 43, 44, 45, 46}).write(otherDir);
    exportTo(dir / "emerald.mart");  // item 376 is beyond FireRed's 374
    // The bytes saved at the end show that Image22 chose slot 5 and Image20 slot 3, making the
    // list 13, 14, 20, 256, 300.
    ui.click("Image22");
    ui.list("List1")->setCurrentRow(300);
    ui.click("Image20");  // 226, which neither game uses, would be refused
    ui.list("List1")->setCurrentRow(20);
    exportTo(dir / "fits.mart");
    // A second window, on the FireRed ROM, imports the Emerald exports.
    MainWindowHarness fireRed(other.data.folder());
    fireRed.open(other.path);
    fireRed.chooseTown(0);

    fireRed.prompts.answer(QString::fromStdString((dir / "emerald.mart").string()));
    fireRed.trigger("mnu_import");
    ASSERT_EQ(fireRed.prompts.messages.size(), 1u);
    EXPECT_TRUE(fireRed.prompts.messages[0].text.contains("item number 376 in slot 5"));
    // The refused import leaves the FireRed mart at its seven items.
    EXPECT_EQ(fireRed.text("zahl"), "7");

    fireRed.prompts.messages.clear();
    fireRed.prompts.answer(QString::fromStdString((dir / "fits.mart").string()));
    fireRed.trigger("mnu_import");
    EXPECT_TRUE(fireRed.prompts.messages.empty());
    EXPECT_EQ(fireRed.text("zahl"), "5");
    // The accepted import shows five items and selects row 13, the first item.
    EXPECT_EQ(fireRed.list("List1")->currentRow(), 13);
    fireRed.trigger("save_rom");
    // The 12 bytes are five items and the end mark: 13 and 14 as in the Emerald mart, then 20
    // (0x14), 256 (0x100), 300 (0x12C) and 0.
    EXPECT_EQ(readFile(other.path).substr(0x8800, 12),
              romBytes(kFive, 4) + std::string("\x14\x00\x00\x01\x2C\x01\x00\x00", 8));
}

TEST_F(MartExchange, CancellingEitherDialogChangesNothing)
{
    const Shown untouched = shown();
    // Clears what the fixture's opening recorded, so dialogs holds only these two; no answer is
    // queued for either dialog.
    ui.prompts.dialogs.clear();
    ui.trigger("mnu_export");
    ui.trigger("mnu_import");

    ASSERT_EQ(ui.prompts.dialogs.size(), 2u);
    const std::pair<QString, QString> asked[] = {{"save", "Export Mart-Data..."}, {"open", "Import Mart-Data..."}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ui.prompts.dialogs[i].kind, asked[i].first);
        EXPECT_EQ(ui.prompts.dialogs[i].title, asked[i].second);
        EXPECT_EQ(ui.prompts.dialogs[i].filterOrPrompt, "Velmora Export (*.mart)|*.mart");
    }
    // Only the save dialog is checked for a default name.
    EXPECT_EQ(ui.prompts.dialogs[0].defaultText, "mart");
    EXPECT_TRUE(ui.prompts.messages.empty());
    EXPECT_EQ(shown(), untouched);
    ui.trigger("save_rom");
    EXPECT_EQ(readFile(rom.path), before);
}

// An export replaces a mart file whole; any other file, and the ROM under
// whatever name, is left as it is and the message says why.
TEST_F(MartExchange, ExportReplacesOnlyAMartFile)
{
    // A valid one-item mart of 32 bytes with four more behind it; the check below shows the export
    // drops that tail.
    writeFile(dir / "old.mart", "ZENKA\x01" + std::string("\x04\x00\x00\x00", 4) + std::string(22, '\0') + "tail");
    exportTo(dir / "old.mart");
    EXPECT_TRUE(ui.prompts.messages.empty());
    EXPECT_EQ(readFile(dir / "old.mart"), "ZENKA\x05" + romBytes(kFive, 26));

    // A hard link to the ROM must be refused just like the ROM's own path.
    std::filesystem::create_hard_link(rom.path, dir / "linked.gba");
    const struct {
        std::filesystem::path file;
        const char* why;
    } refused[] = {{dir / "long.mart", "It is no mart file, and it is left as it is."},
                   {rom.path, "It is the ROM itself; a mart file never replaces it."},
                   {dir / "linked.gba", "It is the ROM itself; a mart file never replaces it."}};
    // Forty bytes without the magic are refused even though the name ends in .mart.
    writeFile(dir / "long.mart", std::string(40, 'x'));
    for (const auto& c : refused) {
        const std::string kept = readFile(c.file);
        ui.prompts.messages.clear();
        exportTo(c.file);
        ASSERT_EQ(ui.prompts.messages.size(), 1u) << c.file;
        EXPECT_TRUE(ui.prompts.messages[0].text.endsWith(c.why)) << ui.prompts.messages[0].text;
        EXPECT_EQ(readFile(c.file), kept) << c.file;
    }
    EXPECT_EQ(readFile(rom.path), before);
}

TEST_F(MartExchange, AnExportThatCannotWriteNamesTheFile)
{
    // One path lies in a folder that does not exist, the other under the ROM file, which is no
    // folder; neither file can be created.
    for (const auto& file : {dir / "missing" / "a.mart", rom.path / "a.mart"}) {
        ui.prompts.messages.clear();
        exportTo(file);
        ASSERT_EQ(ui.prompts.messages.size(), 1u) << file;
        EXPECT_EQ(ui.prompts.messages[0].icon, UserPrompts::Icon::Error);
        EXPECT_TRUE(ui.prompts.messages[0].text.startsWith(
            "The file " + QString::fromStdString(file.string()) + " cannot be written."))
            << ui.prompts.messages[0].text;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

// Reading or writing a FIFO used to wait for ever for its other end.
#ifndef _WIN32  // no FIFOs on Windows
TEST_F(MartExchange, AFifoIsRefusedAtOnceForImportAndExport)
{
    const test::Fifo fifo(dir / "pipe.mart");
    const Shown untouched = shown();
    // Import comes first, so its message is messages[0] and the export's is messages[1].
    importFrom(fifo.path());
    exportTo(fifo.path());
    ASSERT_EQ(ui.prompts.messages.size(), 2u);
    const QString name = QString::fromStdString(fifo.path().string());
    EXPECT_EQ(ui.prompts.messages[0].text, "The file " + name + " cannot be read.\nIt is not a file.");
    EXPECT_EQ(ui.prompts.messages[1].text, "The file " + name + " cannot be written.\nIt is not a file.");
    EXPECT_FALSE(fifo.waitedFor());
    EXPECT_EQ(shown(), untouched);
    EXPECT_EQ(readFile(rom.path), before);
}
#endif

}  // namespace
}  // namespace velmora
