/*
 * Implements the user prompts with Qt dialogs: messages, a Yes/No/Cancel question, file open and
 * save, and text entry. File filters in pipe-separated "name|patterns" form are converted by
 * qtNameFilters. Button texts are set from the string table.
 */
#include "ui/window/UserPrompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/window/UiText.h"

namespace velmora {

// Example: "ROM files (*.gba)|*.gba;*.bin|All files|*.*" becomes "ROM files (*.gba *.bin);;All
// files (*.*)". Pairs are read two at a time, and an unpaired last part is ignored. Because empty
// parts are skipped, an empty name or pattern shifts the pairing.
QString qtNameFilters(const QString& classicFilter)
{
    const QStringList parts = classicFilter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const qsizetype shownPatterns = name.lastIndexOf(QStringLiteral(" ("));
        // Drops a pattern list already shown in the name, so it is not repeated beside the real
        // patterns.
        if (shownPatterns >= 0 && name.endsWith(QLatin1Char(')'))) name.truncate(shownPatterns);
        QString patterns = parts[i + 1];
        filters << name + QStringLiteral(" (") + patterns.replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

void QtUserPrompts::showMessage(QWidget* parent, Icon icon, const QString& title,
                                const QString& text)
{
    // Error becomes a critical box; every other icon becomes information.
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information, title,
                    text, QMessageBox::Ok, parent);
    box.exec();
}

UserPrompts::Answer QtUserPrompts::askYesNoCancel(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Qt's own words are English: the buttons speak the interface language.
    box.button(QMessageBox::Yes)->setText(uiText(1902));
    box.button(QMessageBox::No)->setText(uiText(1903));
    box.button(QMessageBox::Cancel)->setText(uiText(1807));
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Closing the box or pressing Escape gives Cancel.
    default: return Answer::Cancel;
    }
}

QString QtUserPrompts::openFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), qtNameFilters(filter));
}

QString QtUserPrompts::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& defaultSuffix)
{
    QFileDialog dialog(parent, title, QString(), qtNameFilters(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // Cancelling, or accepting with no file, gives the empty string; the dialog appends
    // defaultSuffix to a name typed without one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString QtUserPrompts::textEntry(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& defaultText)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setCancelButtonText(uiText(1807));
    // Cancel returns empty text, which callers cannot tell apart from an empty entry.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

}  // namespace velmora
