#pragma once
// Drives the real main window over a synthetic ROM: dialogs are answered
// by FakePrompts, controls are found by their objectNames.

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "app/window/MainWindow.h"
#include "rom/HexText.h"
#include "support/Files.h"
#include "support/SyntheticRom.h"
#include "support/window/FakePrompts.h"
#include "support/window/QtPrinting.h"
#include "ui/window/PictureBox.h"

namespace velmora::test {

class MainWindowHarness {
public:
    // The window starts with the data files of `dataFolder`.
    explicit MainWindowHarness(const std::filesystem::path& dataFolder)
        : window(std::make_unique<MainWindow>(prompts, DataFiles(dataFolder)))
    {
        window->show();
    }

    // Opens the ROM through File > Open ROM.
    void open(const std::filesystem::path& rom)
    {
        prompts.answer(QString::fromStdString(rom.string()));
        trigger("open_rom");
    }

    void trigger(const char* action) { find<QAction>(action)->trigger(); }

    // Triggers a menu entry that opens a modal window, closes that window as
    // soon as it shows and says which window it was.
    QString modalOpenedBy(const char* action)
    {
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        });
        trigger(action);
        return opened;
    }

    // Runs `act` on the next modal window as soon as it is there (a window
    // may show a notice, and so run events, before it turns modal).
    void whenModalOpens(std::function<void(QWidget&)> act)
    {
        auto* watch = new QTimer(window.get());
        watch->setInterval(10);
        QObject::connect(watch, &QTimer::timeout, [watch, act = std::move(act)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            watch->stop();
            watch->deleteLater();
            act(*modal);
        });
        watch->start();
    }

    template <typename T>
    T* find(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) throw std::runtime_error(std::string("no control ") + name);
        return found;
    }

    [[nodiscard]] QString text(const char* label) const { return find<QLabel>(label)->text(); }
    // An offset as the window shows it: 0x9000 (36864).
    [[nodiscard]] static QString offsetText(std::uint64_t offset) { return QString::fromStdString(hexAndDecimal(offset)); }
    [[nodiscard]] QListWidget* list(const char* name) const { return find<QListWidget>(name); }

    // Element `index` of the control array `name` (the map hot spots).
    [[nodiscard]] PictureBox* element(const char* name, int index) const
    {
        for (auto* candidate : window->findChildren<PictureBox*>(QString::fromLatin1(name)))
            if (candidate->property("Index").toInt() == index) return candidate;
        throw std::runtime_error("no such element");
    }

    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2)); }
    // Clicks the middle of the picture as the pointer does: whatever lies
    // there in the window takes the click (a slot's ball lies partly under
    // its neighbours).
    void click(const char* picture) { clickAt(centreOf(picture)); }

    // The middle of a control, in the window's client area.
    [[nodiscard]] QPoint centreOf(const char* name) const
    {
        const auto* control = find<QWidget>(name);
        return control->mapTo(window->centralWidget(), control->rect().center());
    }
    // What the pointer meets at a place of the client area.
    [[nodiscard]] QWidget* widgetAt(QPoint place) const { return window->centralWidget()->childAt(place); }
    void clickAt(QPoint place)
    {
        QWidget* target = widgetAt(place);
        if (target == nullptr) throw std::runtime_error("nothing to click there");
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window->centralWidget(), place));
    }

    // Clicks an entry of a list, as the user does.
    void clickEntry(const char* name, int row)
    {
        QListWidget* entries = list(name);
        entries->scrollToItem(entries->item(row));
        const QRect place = entries->visualItemRect(entries->item(row));
        QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, place.center());
    }
    // Clicks a town in the town list.
    void chooseTown(int row) { clickEntry("List3", row); }

    // Names of the 13 slot pictures, slot 1 first.
    static constexpr const char* kSlots[] = {"Image18", "Image19", "Image20", "Image21", "Image22",
                                             "Image23", "Image24", "Image25", "Image26", "Image27",
                                             "Image28", "Image29", "Image37"};

    [[nodiscard]] int visibleSlots() const
    {
        int visible = 0;
        for (const char* slot : kSlots) visible += find<PictureBox>(slot)->isVisibleTo(window.get());
        return visible;
    }

    FakePrompts prompts;
    std::unique_ptr<MainWindow> window;
};

}  // namespace velmora::test
