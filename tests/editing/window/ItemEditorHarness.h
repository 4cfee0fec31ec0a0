#pragma once
// Drives the real item editor over a synthetic ROM: dialogs are answered
// by FakePrompts, controls are found by their objectNames.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "editing/window/ItemEditorWindow.h"
#include "game/RomIdentification.h"
#include "support/Files.h"
#include "support/SyntheticRom.h"
#include "support/window/FakePrompts.h"
#include "support/window/QtPrinting.h"

namespace velmora::test {

class ItemEditorHarness {
public:
    explicit ItemEditorHarness(const SyntheticRom& synthetic)
        : rom(synthetic.write(dir)), before(readFile(rom.path)),
          loaded(identifyRom(RomFile(rom.path), rom.data).rom.value()), session(adopting(rom.data, loaded)),
          icons(iconsOf(loaded)), window(std::make_unique<ItemEditorWindow>(*session, prompts, icons))
    {
        if (!window->load()) throw std::runtime_error("the editor did not load");
        window->show();
    }

    template <typename T>
    T* find(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) throw std::runtime_error(std::string("no control ") + name);
        return found;
    }

    [[nodiscard]] QListWidget* list() const { return find<QListWidget>("List3000"); }
    [[nodiscard]] QLineEdit* box(const char* name) const { return find<QLineEdit>(name); }
    [[nodiscard]] QComboBox* pockets() const { return find<QComboBox>("Combo1"); }
    [[nodiscard]] QPlainTextEdit* descriptionBox() const { return find<QPlainTextEdit>("TextDescription"); }
    [[nodiscard]] QString description() const { return descriptionBox()->toPlainText(); }
    // The offset field's hex digits, as the next save writes them (the field
    // shows them as 0x6010 (24592)).
    [[nodiscard]] QString offsetField() const { return window->descriptionOffset(); }
    [[nodiscard]] QString descriptionNote() const { return find<QLabel>("LabelDescriptionNote")->text(); }

    // Clicks an entry of the item list, as the user does.
    void choose(int row) const
    {
        list()->scrollToItem(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place(row));
    }
    void doubleClickItem(int row) const
    {
        choose(row);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, place(row));
    }
    void doubleClickDescription() const
    {
        QTest::mouseDClick(find<QLabel>("Label3"), Qt::LeftButton, {}, QPoint(4, 4));
    }
    void type(const char* box, const QString& text) const
    {
        this->box(box)->clear();
        QTest::keyClicks(this->box(box), text);
    }
    // Types the text into the description box as the user does, over what
    // it holds.
    void typeDescription(const QString& text) const
    {
        descriptionBox()->setFocus();
        descriptionBox()->selectAll();
        QTest::keyClick(descriptionBox(), Qt::Key_Delete);
        // Key events with the text they type, which any character can be.
        for (const QChar c : text) {
            if (c == '\n') QTest::keyClick(descriptionBox(), Qt::Key_Return);
            else QTest::sendKeyEvent(QTest::Click, descriptionBox(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void save() const { find<QAction>("mnu_save")->trigger(); }

    // Offsets where the file now differs from how it was written.
    [[nodiscard]] std::string changes() const { return describeDifferences(before, readFile(rom.path)); }
    [[nodiscard]] std::string changesFrom(const std::string& expected) const
    {
        return describeDifferences(expected, readFile(rom.path));
    }

    // The one message shown, as "E:" or "I:" and its text.
    [[nodiscard]] QString onlyMessage() const
    {
        if (prompts.messages.size() != 1)
            return QStringLiteral("%1 messages").arg(prompts.messages.size());
        const ShownMessage& shown = prompts.messages.front();
        EXPECT_EQ(shown.title, "Velmora 2005");
        return (shown.icon == UserPrompts::Icon::Error ? QStringLiteral("E:") : QStringLiteral("I:"))
               + shown.text;
    }

    TempDir dir;
    WrittenRom rom;
    std::string before;
    LoadedRom loaded;
    FakePrompts prompts;
    // No copies here: the main window's tests and the core's cover them.
    std::unique_ptr<RomSession> session;
    ItemIconCache icons;  // the main window's, in the program
    std::unique_ptr<ItemEditorWindow> window;

private:
    static std::unique_ptr<RomSession> adopting(const DataFiles& data, const LoadedRom& rom)
    {
        auto session = std::make_unique<RomSession>(data, false);
        session->adopt(rom);
        return session;
    }

    static ItemIconCache iconsOf(const LoadedRom& rom)
    {
        ItemIconCache icons;
        icons.use(&rom);
        return icons;
    }

    [[nodiscard]] QPoint place(int row) const { return list()->visualItemRect(list()->item(row)).center(); }
};

}  // namespace velmora::test
