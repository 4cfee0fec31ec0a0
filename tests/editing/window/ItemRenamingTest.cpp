/*
 * Tests renaming an item by double-clicking it in the list, setting an item's description offset
 * by double-clicking Label3, and refusing bad input, each on a fresh ItemEditorHarness. Dialog
 * answers are queued in FakePrompts before the click that asks, and each asked title, prompt and
 * default text is recorded for the checks. A rename is written at once, while a new offset is only
 * held until the next save writes it. Each refusal shows one error and leaves every byte of the
 * file as it was.
 */
#include <functional>

#include "ItemEditorHarness.h"
#include "rom/HexText.h"

namespace velmora {
namespace {

using test::gameText;
using test::ItemEditorHarness;
using test::SyntheticRom;

// This is where the new description is put in the grown Emerald ROM, and the offset the user types
// for it.
constexpr std::uint32_t kNewDescription = 0x1A2B3C;

TEST(ItemRenaming, WritesTheNameEndByteAndFillersAndReplacesTheListEntry)
{
    // The expected bytes are written from the start of item 3's record; twelve characters fill the
    // 14-byte name field and leave room for two bytes after them.
    const std::pair<const char*, const char*> cases[] = {
        {"POTION", "CAC9CEC3C9C8FF00000000"},          // 11 bytes
        {"ABCDEFGHIJKL", "BBBCBDBEBFC0C1C2C3C4C5C6FF00"},  // the whole 14-byte field
    };
    for (const auto& [name, bytes] : cases) {
        ItemEditorHarness ui(SyntheticRom::fireRed());
        ui.prompts.answer(name);
        ui.doubleClickItem(3);
        ASSERT_EQ(ui.prompts.dialogs.size(), 1u);
        const test::AskedDialog& asked = ui.prompts.dialogs.front();
        EXPECT_EQ(asked.title, "New name");
        EXPECT_EQ(asked.filterOrPrompt, "Enter a new name.\r\n(It can only be 12 characters long.)");
        EXPECT_EQ(asked.defaultText, "ITEM3");
        std::string expected = ui.before;
        // There are two hex digits per byte, so the replaced span is as long as the expected
        // bytes.
        expected.replace(ui.rom.recordOffset(3), std::string_view(bytes).size() / 2, hexToRaw(bytes));
        EXPECT_EQ(ui.changesFrom(expected), "") << name;
        // The list entry takes the new name without a reload.
        EXPECT_EQ(ui.list()->item(3)->text(), name);
        EXPECT_EQ(ui.onlyMessage(), "I:Name was saved.");
    }
}

TEST(ItemRenaming, ANameWithCharactersTheGameCannotStoreIsRefusedNamingThem)
{
    // Each refused character is named once, separated by spaces: printable ones as themselves, and
    // a tab or delete as U+ codes.
    const std::pair<const char*, const char*> cases[] = {
        {"POTION €", "E:The name holds characters the game cannot store: €\nThe name was not saved!"},
        {"日本語", "E:The name holds characters the game cannot store: 日 本 語\nThe name was not saved!"},
        {"A\tB\x7F", "E:The name holds characters the game cannot store: U+0009 U+007F\nThe name was not saved!"},
    };
    for (const auto& [name, message] : cases) {
        ItemEditorHarness ui(SyntheticRom::fireRed());
        ui.prompts.answer(QString::fromUtf8(name));
        ui.doubleClickItem(3);
        EXPECT_EQ(ui.onlyMessage(), QString::fromUtf8(message)) << name;
        EXPECT_EQ(ui.changes(), "") << name;
        EXPECT_EQ(ui.list()->item(3)->text(), "ITEM3");
    }
}

// On the Japanese edition the double click on an item asks nothing and renames nothing, yet the
// offset dialog still opens and keeps a short entry as six digits.
TEST(ItemRenaming, DoesNothingOnAJapaneseEditionWhileTheOffsetDialogStillOpens)
{
    ItemEditorHarness ui(SyntheticRom::japaneseFireRed());
    ui.prompts.answer("POTION");
    ui.doubleClickItem(3);
    EXPECT_TRUE(ui.prompts.dialogs.empty());
    EXPECT_EQ(ui.list()->item(3)->text(), "ITEM3");
    EXPECT_EQ(ui.changes(), "");

    // Assigning the queue drops the unused POTION answer, so "3C" is what answers the offset
    // dialog.
    ui.prompts.answers = {"3C"};
    ui.doubleClickDescription();
    ASSERT_EQ(ui.prompts.dialogs.size(), 1u);
    EXPECT_EQ(ui.prompts.dialogs.front().title, "New Offset");
    EXPECT_EQ(ui.onlyMessage(), "I:The changes will take effect after you have saved.");
    EXPECT_EQ(ui.window->descriptionOffset(), "00003C");
}

TEST(DescriptionOffset, IsHeldUntilSavedThenWrittenAndShown)
{
    // The ROM is grown to 0x1B0000 bytes so that 0x1A2B3C lies inside it, and the new text is
    // placed there.
    ItemEditorHarness ui(SyntheticRom::emerald().size(0x1B0000).bytes(kNewDescription, gameText("NEW TEXT") + "\xFF"));
    ui.choose(2);
    ui.prompts.answer("1A2B3C");
    ui.doubleClickDescription();
    const test::AskedDialog& asked = ui.prompts.dialogs.front();
    EXPECT_EQ(asked.title, "New Offset");
    EXPECT_EQ(asked.filterOrPrompt, "Enter a new offset.\r\n(It has to be in hexadecimal format!)");
    // The dialog starts from item 2's current offset.
    EXPECT_EQ(asked.defaultText, "006020");
    EXPECT_EQ(ui.onlyMessage(), "I:The changes will take effect after you have saved.");
    EXPECT_EQ(ui.window->descriptionOffset(), "1A2B3C");
    EXPECT_EQ(ui.offsetField(), "1A2B3C");
    // Until the save, the description still shows the old text and the file is unchanged.
    EXPECT_EQ(ui.description(), "DESC2");
    EXPECT_EQ(ui.changes(), "");

    ui.save();
    std::string expected = ui.before;
    // The pointer is written little-endian with 0x08 as its top byte, so 1A2B3C becomes 3C 2B 1A
    // 08 at record bytes 20 to 23.
    expected.replace(ui.rom.recordOffset(2) + 20, 4, "\x3C\x2B\x1A\x08");
    EXPECT_EQ(ui.changesFrom(expected), "");
    EXPECT_EQ(ui.description(), "NEW TEXT");
}

// The offset as the field shows it, and with 0x before its digits, is read
// as well as the digits alone; a decimal that disagrees is refused.
TEST(DescriptionOffset, TheShownFormIsReadToo)
{
    // The shown form with its decimal, the 0x form, and plain digits with spaces around them all
    // keep 006050.
    const std::pair<const char*, const char*> cases[] = {
        {"0x6050 (24656)", "006050"}, {"0x6050", "006050"}, {" 6050 ", "006050"}};
    for (const auto& [typed, kept] : cases) {
        ItemEditorHarness ui(SyntheticRom::fireRed());
        ui.prompts.answer(typed);
        ui.doubleClickDescription();
        EXPECT_EQ(ui.window->descriptionOffset(), kept) << typed;
        EXPECT_EQ(ui.find<QLabel>("Label3")->text(), "0x6050 (24656)") << typed;
    }
    ItemEditorHarness ui(SyntheticRom::fireRed());
    // 24657 is not 0x6050, which is 24656, so the entry is refused and the offset stays at item
    // 1's 006010.
    ui.prompts.answer("0x6050 (24657)");
    ui.doubleClickDescription();
    EXPECT_TRUE(ui.onlyMessage().startsWith("E:The description offset must be")) << ui.onlyMessage();
    EXPECT_EQ(ui.window->descriptionOffset(), "006010");
}

TEST(DescriptionOffset, AShorterEntryIsReadAsANumberAndAnotherSelectionDiscardsIt)
{
    ItemEditorHarness ui(SyntheticRom::ruby());
    // A short entry is zero-padded to six digits.
    ui.prompts.answer("3C");
    ui.doubleClickDescription();
    EXPECT_EQ(ui.window->descriptionOffset(), "00003C");
    // A held offset counts as a change not saved, so the No answer drops it when item 4 is chosen.
    ui.prompts.answer(UserPrompts::Answer::No);  // not saved: dropped
    ui.choose(4);
    EXPECT_EQ(ui.window->descriptionOffset(), "006040");
    // No answer is queued, so the dialog is cancelled and the offset stays.
    ui.doubleClickDescription();  // cancelled
    EXPECT_EQ(ui.window->descriptionOffset(), "006040");
    EXPECT_EQ(ui.changes(), "");
}

// Bad input of every kind: one error message, and the file keeps every byte.
struct Refusal {
    const char* name;
    std::function<void(ItemEditorHarness&)> act;
    QString message;
};

// Each case runs on a fresh harness with item 5 chosen, so the checks after it expect the name
// ITEM5, offset 006050 and no changes.
TEST(ItemEditorRefusals, BadInputWritesNothingAtAll)
{
    const QString notSaved = "\nThe item was not saved!";
    const QString offsetKept = "\nThe description offset was not changed.";
    const QString price = "E:The new price must be a whole number from 0 to 65535." + notSaved;
    const QString value = "E:The item value must be a whole number from 0 to 255." + notSaved;
    const QString notHex = "E:The description offset must be one to seven hexadecimal digits (0-9, A-F).";
    const auto savingWith = [](const char* box, const char* typed) {
        return [=](ItemEditorHarness& ui) {
            ui.type("Text2", "300");  // a good change that must not be written either
            ui.type(box, typed);
            ui.save();
        };
    };
    const auto enteringOffset = [](const char* typed) {
        return [=](ItemEditorHarness& ui) {
            ui.prompts.answer(typed);
            ui.doubleClickDescription();
        };
    };
    // The cases cover prices outside 0 to 65535 or not whole, values that are not whole numbers,
    // no pocket, and offsets that are not hex, longer than seven digits, or past the file's end.
    const Refusal cases[] = {
        {"price above 65535", savingWith("Text2", "65536"), price},
        {"negative price", savingWith("Text2", "-1"), price},
        {"price with letters", savingWith("Text2", "12a"), price},
        {"fractional price", savingWith("Text2", "3.5"), price},
        {"value no number", savingWith("Text4", "x"), value},
        {"fractional value", savingWith("Text4", "1.5"), value},
        {"no pocket",
         [](ItemEditorHarness& ui) {
             ui.type("Text2", "300");
             // An index of -1 leaves the combo box with no pocket chosen.
             ui.pockets()->setCurrentIndex(-1);
             ui.save();
         },
         "E:Choose a bag slot for the item." + notSaved},
        {"offset not hex", enteringOffset("XYZ"), notHex + offsetKept},
        {"offset of eight digits", enteringOffset("12345678"), notHex + offsetKept},
        {"offset past the file", enteringOffset("10000"),
         "E:The description offset 10000 lies outside the ROM file." + offsetKept},
    };
    for (const Refusal& refusal : cases) {
        ItemEditorHarness ui(SyntheticRom::fireRed());
        ui.choose(5);
        refusal.act(ui);
        EXPECT_EQ(ui.onlyMessage(), refusal.message) << refusal.name;
        EXPECT_EQ(ui.changes(), "") << refusal.name;
        EXPECT_EQ(ui.list()->item(5)->text(), "ITEM5") << refusal.name;
        EXPECT_EQ(ui.window->descriptionOffset(), "006050") << refusal.name;
    }
}

// A stored pointer outside the file is no reason to refuse a price change:
// the pointer is not touched. An offset the user types is checked.
TEST(ItemEditorRefusals, AStoredPointerOutsideTheFileDoesNotStopAPriceChange)
{
    // Item 5's pointer bytes are FF FF 7F 08, which show as offset 7FFFFF, outside the file.
    ItemEditorHarness ui(SyntheticRom::fireRed().bytes(0x1000 + 4 * 44 + 20, "\xFF\xFF\x7F\x08"));
    ui.choose(5);
    EXPECT_EQ(ui.window->descriptionOffset(), "7FFFFF");
    ui.type("Text2", "300");
    ui.save();
    EXPECT_EQ(ui.onlyMessage(), "I:Item changed!");
    const std::uint64_t at = ui.rom.recordOffset(5);
    EXPECT_EQ(ui.changes(), std::to_string(at + 16) + " " + std::to_string(at + 17) + " ");
}

// An empty or cancelled name changes nothing and says nothing; a name too
// long for the game is refused with the rule.
TEST(ItemEditorRefusals, AnEmptyOrCancelledNameIsSilentATooLongOneIsRefused)
{
    ItemEditorHarness ui(SyntheticRom::fireRed());
    // Four double clicks take the empty name, a 13-character name, a 14-character one starting
    // with Ä, and a cancel. Only the two long names show the length message.
    ui.prompts.answers = {"", "ABCDEFGHIJKLM", "ÄBCDEFGHIJKLMN"};
    for (int i = 0; i < 4; ++i) ui.doubleClickItem(5);  // the last one finds nothing queued: cancelled
    EXPECT_EQ(ui.prompts.dialogs.size(), 4u);
    const QString tooLong = "The name can only be 12 characters long.\nThe name was not saved!";
    ASSERT_EQ(ui.prompts.messages.size(), 2u);
    for (const auto& message : ui.prompts.messages) EXPECT_EQ(message.text, tooLong);
    EXPECT_EQ(ui.list()->item(5)->text(), "ITEM5");
    EXPECT_EQ(ui.changes(), "");
}

// The ROM file is replaced by a folder after loading: every write fails,
// and says so.
TEST(ItemEditorRefusals, AFailedWriteIsReportedInsteadOfSuccess)
{
    ItemEditorHarness ui(SyntheticRom::fireRed());
    ui.choose(5);
    // Replacing the file with a folder of the same name makes every write fail.
    std::filesystem::remove(ui.rom.path);
    std::filesystem::create_directory(ui.rom.path);
    // The error names the path, and a second line says what was not saved.
    const QString cannotWrite = QStringLiteral("E:The file %1 cannot be written.\n").arg(ui.rom.path.c_str());

    ui.prompts.answer("POTION");
    ui.doubleClickItem(5);
    EXPECT_TRUE(ui.onlyMessage().startsWith(cannotWrite)) << ui.onlyMessage();
    EXPECT_TRUE(ui.onlyMessage().endsWith("\nThe name was not saved!")) << ui.onlyMessage();
    EXPECT_EQ(ui.list()->item(5)->text(), "ITEM5");

    ui.prompts.messages.clear();
    // A price save fails the same way.
    ui.type("Text2", "300");
    ui.save();
    EXPECT_TRUE(ui.onlyMessage().startsWith(cannotWrite)) << ui.onlyMessage();
    EXPECT_TRUE(ui.onlyMessage().endsWith("\nThe item was not saved!")) << ui.onlyMessage();
    EXPECT_EQ(ui.box("Text2")->text(), "300");  // kept for another try
}

}  // namespace
}  // namespace velmora
