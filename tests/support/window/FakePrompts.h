#pragma once
// Answers the user's dialogs in tests and records every message shown.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "ui/window/UserPrompts.h"

namespace velmora::test {

struct ShownMessage {
    UserPrompts::Icon icon;
    QString title;
    QString text;
};

struct AskedDialog {
    QString kind;  // "open", "save", "text" or "question"
    QString title;
    QString filterOrPrompt;  // or the question's text
    QString defaultText;  // default suffix or default text
};

class FakePrompts final : public UserPrompts {
public:
    // Answers for the next dialogs of any kind, in order; the empty text
    // stands for Cancel. With no answer queued a dialog is cancelled.
    void answer(const QString& text) { answers.push_back(text); }
    // Answers for the next yes/no/cancel questions, in order; with none
    // queued a question is cancelled.
    void answer(Answer choice) { choices.push_back(choice); }

    void showMessage(QWidget*, Icon icon, const QString& title, const QString& text) override
    {
        messages.push_back({icon, title, text});
    }
    Answer askYesNoCancel(QWidget*, const QString& title, const QString& text) override
    {
        dialogs.push_back({"question", title, text, {}});
        if (whileAsking) whileAsking();
        if (choices.empty()) return Answer::Cancel;
        const Answer next = choices.front();
        choices.pop_front();
        return next;
    }
    QString openFileName(QWidget*, const QString& title, const QString& filter) override
    {
        return ask({"open", title, filter, {}});
    }
    QString saveFileName(QWidget*, const QString& title, const QString& filter,
                         const QString& defaultSuffix) override
    {
        return ask({"save", title, filter, defaultSuffix});
    }
    QString textEntry(QWidget*, const QString& prompt, const QString& title,
                      const QString& defaultText) override
    {
        return ask({"text", title, prompt, defaultText});
    }

    // Runs while a question is open, before it is answered.
    std::function<void()> whileAsking;
    std::deque<QString> answers;
    std::deque<Answer> choices;
    std::vector<ShownMessage> messages;
    std::vector<AskedDialog> dialogs;

private:
    QString ask(AskedDialog dialog)
    {
        dialogs.push_back(std::move(dialog));
        if (answers.empty()) return {};
        QString next = answers.front();
        answers.pop_front();
        return next;
    }
};

}  // namespace velmora::test
