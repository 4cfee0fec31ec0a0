/*
 * Drives the item editor window through a harness over synthetic ROMs of several editions to check
 * how an item's description is shown, edited and saved. A text that fits is rewritten where it
 * lies. A longer text, or one that other items or other pointers also name, goes into the FF run
 * at kFreeRun, and only this item's pointer changes. Texts the game cannot show, and a text change
 * made together with an offset change, are refused with the file unchanged. Each test picks an
 * item, types, saves, then compares the file's bytes and the window's fields and messages with
 * what is expected.
 */
#include "ItemEditorHarness.h"
#include "rom/HexText.h"

namespace velmora {
namespace {

using test::gameText;
using test::ItemEditorHarness;
using test::SyntheticRom;

// Item n's description "DESCn" lies at 0x6000 + 16 n; the unused items
// (52 ... 62 and more, "????????") share "UNUSED" at 0x6000. The FF padding
// from 0xFC00 to the end of the file (0x10000) is free space, where new
// texts go at 0xFC10.
constexpr std::uint32_t kFreeRun = 0xFC00;

// 0x400 FF bytes from 0xFC00 fill the file up to its end at 0x10000.
SyntheticRom withFreeSpace(SyntheticRom synthetic)
{
    return synthetic.bytes(kFreeRun, std::string(0x400, '\xFF'));
}

// Every refusal message ends with this line.
const QString kNotSaved = QStringLiteral("\nThe item was not saved!");

TEST(DescriptionEditor, ShowsTheTextLineByLineAndSavesAShorterOneInPlace)
{
    // Item 7's text at 0x6070 becomes two lines joined by FE and ended by FF, 9 bytes in all.
    ItemEditorHarness ui(withFreeSpace(SyntheticRom::fireRed())
                             .bytes(0x6000 + 16 * 7, gameText("TWO") + "\xFE" + gameText("LINES") + "\xFF"));
    ui.choose(7);
    EXPECT_EQ(ui.description(), "TWO\nLINES");
    // NEW, FE, TEXT and FF also take 9 bytes. The text fits where the old one lay, so the offset
    // field stays 006070.
    ui.typeDescription("NEW\nTEXT");
    ui.save();
    EXPECT_EQ(ui.onlyMessage(), "I:Item changed!");
    std::string expected = ui.before;
    expected.replace(0x6000 + 16 * 7, 9, gameText("NEW") + "\xFE" + gameText("TEXT") + "\xFF");
    EXPECT_EQ(ui.changesFrom(expected), "");
    EXPECT_EQ(ui.description(), "NEW\nTEXT");
    EXPECT_EQ(ui.offsetField(), "006070");
}

TEST(DescriptionEditor, ALongerTextGoesIntoFreeSpaceAndTheOffsetFieldFollows)
{
    ItemEditorHarness ui(withFreeSpace(SyntheticRom::emerald()));
    ui.choose(7);
    // These 18 characters plus FF make 19 bytes, more than DESC7's 6. The text is placed 16 bytes
    // into the free run, at 0xFC10.
    ui.typeDescription("A MUCH LONGER TEXT");
    ui.save();
    EXPECT_EQ(ui.onlyMessage(), "I:Item changed!\nThe description was written into free space at 0xFC10 (64528);"
                                " only this item's pointer names it.");
    std::string expected = ui.before;
    expected.replace(0xFC10, 19, gameText("A MUCH LONGER TEXT") + "\xFF");
    // The record's pointer at +20 now holds 0x0800FC10, little-endian.
    expected.replace(ui.rom.recordOffset(7) + 20, 4, std::string("\x10\xFC\x00\x08", 4));
    EXPECT_EQ(ui.changesFrom(expected), "");
    EXPECT_EQ(ui.offsetField(), "00FC10");
    EXPECT_EQ(ui.description(), "A MUCH LONGER TEXT");

    // Undo restores both the text and the pointer, so the file matches what was read.
    ui.find<QAction>("mnu_undo")->trigger();
    EXPECT_EQ(ui.changes(), "");
    EXPECT_EQ(ui.description(), "DESC7");
    EXPECT_EQ(ui.offsetField(), "006070");
}

TEST(DescriptionEditor, ASharedTextSaysWhoSharesItAndIsChangedForThisItemAlone)
{
    ItemEditorHarness ui(withFreeSpace(SyntheticRom::ruby()));
    // Shown so that the layout gives the list a real geometry to compare.
    ui.window->show();
    const QRect listWithoutNote = ui.list()->geometry();
    ui.choose(52);
    EXPECT_EQ(ui.list()->geometry(), listWithoutNote) << "the note does not move the controls";
    EXPECT_EQ(ui.description(), "UNUSED");
    EXPECT_EQ(ui.descriptionNote(),
              "This text is also the description of ????????, ????????, ???????? and 63 more. A changed text is"
              " written into free space for this item alone; the others keep this one.");
    // The shared UNUSED text at 0x6000 stays. Only item 52's pointer moves to the new text, so
    // item 53 still shows UNUSED with its note.
    ui.typeDescription("OWN");
    ui.save();
    std::string expected = ui.before;
    expected.replace(0xFC10, 4, gameText("OWN") + "\xFF");
    expected.replace(ui.rom.recordOffset(52) + 20, 4, std::string("\x10\xFC\x00\x08", 4));
    EXPECT_EQ(ui.changesFrom(expected), "");
    EXPECT_EQ(ui.descriptionNote(), "");
    ui.choose(53);
    EXPECT_EQ(ui.description(), "UNUSED");
    EXPECT_NE(ui.descriptionNote(), "");
}

TEST(DescriptionEditor, ATextTheGameShowsElsewhereSaysSoAndIsChangedForThisItemAlone)
{
    // A pointer at 0x8000, outside the item table, names item 7's text at 0x6070.
    ItemEditorHarness ui(withFreeSpace(SyntheticRom::fireRed()).bytes(0x8000, std::string("\x70\x60\x00\x08", 4)));
    ui.choose(7);
    EXPECT_EQ(ui.descriptionNote(), "Pointers outside the item table name this text too (1 of them; a move's"
                                    " description, for instance). A changed text is written into free space for"
                                    " this item alone.");
    ui.typeDescription("NEW");
    ui.save();
    EXPECT_EQ(ui.offsetField(), "00FC10");
    // Only the item's pointer moves. The bytes other pointers name are kept.
    EXPECT_EQ(test::readFile(ui.rom.path).substr(0x6070, 6), ui.before.substr(0x6070, 6)) << "the old text stays";
    EXPECT_EQ(ui.descriptionNote(), "");
}

TEST(DescriptionEditor, TextsTheGameCannotShowAreRefusedAndNothingIsWritten)
{
    // The refusals cover an empty text, a character outside the game's set, four lines where three
    // show, and a first line wider than the window.
    const std::pair<QString, QString> cases[] = {
        {"", "E:The description is empty." + kNotSaved},
        {"PRICE 5 \u20AC", "E:The description holds characters the game cannot store: \u20AC" + kNotSaved},
        {"ONE\nTWO\nTHREE\nFOUR", "E:The game's window shows 3 lines of a description; this one has more." + kNotSaved},
        {"A LINE THAT IS FAR TOO LONG FOR THE WINDOW OF THE BAG",
         "E:Line 1 is too long for the game's window, which shows it only up to \"A LINE THAT IS FAR\"." + kNotSaved},
    };
    for (const auto& [text, message] : cases) {
        ItemEditorHarness ui(withFreeSpace(SyntheticRom::ruby()));
        ui.choose(7);
        ui.typeDescription(text);
        ui.save();
        EXPECT_EQ(ui.onlyMessage(), message) << text.toStdString();
        EXPECT_EQ(ui.changes(), "") << text.toStdString();
        EXPECT_EQ(ui.description(), text) << "the text stays for the user to mend";
    }
}

TEST(DescriptionEditor, ANewTextAndANewOffsetInOneSaveAreRefused)
{
    ItemEditorHarness ui(withFreeSpace(SyntheticRom::fireRed()));
    ui.choose(7);
    // The answer is queued for the offset prompt that the double-click opens, so item 7 points at
    // another offset before the text is typed.
    ui.prompts.answer("6080");
    ui.doubleClickDescription();
    ui.typeDescription("NEW");
    // Cleared so that onlyMessage sees the save's message alone.
    ui.prompts.messages.clear();
    ui.save();
    EXPECT_EQ(ui.onlyMessage(), "E:Change either the text of the description or its offset in one save, not both."
                                    + kNotSaved);
    EXPECT_EQ(ui.changes(), "");
}

// Another program's data in the free space is neither written over nor
// lost: the save says the file changed and writes nothing; the next save
// places the text behind that data.
TEST(DescriptionEditor, AnotherProgramsChangeIsNotWrittenOver)
{
    ItemEditorHarness ui(withFreeSpace(SyntheticRom::fireRed()));
    ui.choose(7);
    // Ten bytes land exactly where the next text would go, after the editor read the file.
    test::changeAsAnotherProgram(ui.rom.path, 0xFC10, "OTHER DATA");
    const std::string changed = test::readFile(ui.rom.path);
    ui.typeDescription("A MUCH LONGER TEXT");
    ui.save();
    EXPECT_EQ(ui.onlyMessage(), "E:The file " + QString::fromStdString(ui.rom.path.string())
                                    + " cannot be written.\nAnother program has changed it since Velmora read it;"
                                      " nothing was written." + kNotSaved);
    EXPECT_EQ(test::readFile(ui.rom.path), changed);

    ui.prompts.messages.clear();
    ui.typeDescription("A MUCH LONGER TEXT");
    ui.save();
    // OTHER DATA ends at 0xFC1A. Adding 16 gives 0xFC2A, which rounds up to 0xFC2C.
    EXPECT_EQ(ui.offsetField(), "00FC2C");  // 16 bytes behind the data, 4-byte aligned
    EXPECT_EQ(test::readFile(ui.rom.path).substr(0xFC10, 10), "OTHER DATA");
    EXPECT_EQ(ui.description(), "A MUCH LONGER TEXT");
}

TEST(DescriptionEditor, AJapaneseEditionWritesTheTextAsItStands)
{
    ItemEditorHarness ui(withFreeSpace(SyntheticRom::japaneseFireRed()));
    ui.choose(7);
    EXPECT_EQ(ui.descriptionNote(), "Japanese edition: a changed text is written as it stands, in Latin letters;"
                                    " kana cannot be typed.");
    // In the Japanese set "," shows as "." and "é" as "hi".
    ui.typeDescription("Pok\u00E9, yes");
    ui.save();
    // Both é and the comma are refused, in the order they appear.
    EXPECT_EQ(ui.onlyMessage(), "E:The description holds characters the game cannot store: \u00E9 ," + kNotSaved);
    ui.prompts.messages.clear();
    ui.typeDescription("KIZU");
    ui.save();
    std::string expected = ui.before;
    // KIZU and FF take 5 bytes, fewer than DESC7's 6, so they are written in place at 0x6070.
    expected.replace(0x6000 + 16 * 7, 5, gameText("KIZU") + "\xFF");
    EXPECT_EQ(ui.changesFrom(expected), "");
}

}  // namespace
}  // namespace velmora
