#pragma once
// Everything that asks the user something or tells the user something in a
// window of its own: message boxes, file dialogs, text entry. Windows take
// a UserPrompts&, so that tests can answer in place of the user.

#include <QString>

class QWidget;

namespace velmora {

class UserPrompts {
public:
    enum class Icon { Error, Information };
    enum class Answer { Yes, No, Cancel };

    virtual ~UserPrompts() = default;

    virtual void showMessage(QWidget* parent, Icon icon, const QString& title,
                             const QString& text) = 0;
    // A question answered with Yes, No or Cancel; closing the box cancels.
    virtual Answer askYesNoCancel(QWidget* parent, const QString& title, const QString& text) = 0;
    // The chosen file, or the empty text when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    // The typed text, or the empty text when the user cancels.
    virtual QString textEntry(QWidget* parent, const QString& prompt, const QString& title,
                              const QString& defaultText) = 0;
};

// A file-type filter in the classic form the windows give ("Name
// (*.a;*.b)|*.a;*.b|Other (*.*)|*.*") as Qt's name filters ("Name (*.a *.b)
// ;;Other (*.*)"): each name keeps its text, the patterns come from the
// pattern part.
[[nodiscard]] QString qtNameFilters(const QString& classicFilter);

// The real dialogs of the platform.
class QtUserPrompts final : public UserPrompts {
public:
    void showMessage(QWidget* parent, Icon icon, const QString& title, const QString& text) override;
    Answer askYesNoCancel(QWidget* parent, const QString& title, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& defaultSuffix) override;
    QString textEntry(QWidget* parent, const QString& prompt, const QString& title,
                      const QString& defaultText) override;
};

}  // namespace velmora
