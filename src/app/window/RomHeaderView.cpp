/*
 * Fills the main window's ROM information labels from a RomHeader: byte fields as text, the
 * revision after "1.", and the language letter and maker code as names.
 */
#include "app/window/RomHeaderView.h"

#include <QLabel>
#include <QLineEdit>
#include <string>

#include "rom/RomHeader.h"
#include "ui/window/UiText.h"

namespace velmora {
namespace {

// Header bytes one character each, nothing trimmed.
QString rawText(const std::string& bytes)
{
    // Latin-1 maps each byte to exactly one character, so padding and unusual bytes show as they
    // are and the text keeps the byte count.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString languageName(char letter)
{
    const auto number = languageStringNumber(letter);
    // A letter with no known language shows kUnknownName instead.
    return number ? uiText(*number) : rawText(std::string(kUnknownName));
}

}  // namespace

void RomHeaderView::showNone()
{
    // Only these four are reset; the revision label and the maker code field keep what they last
    // showed.
    for (QLabel* field : {fields_.title, fields_.gameCode, fields_.language, fields_.maker})
        field->setText(QStringLiteral("????"));
}

void RomHeaderView::show(const RomHeader& header)
{
    fields_.title->setText(rawText(header.title));
    fields_.gameCode->setText(rawText(header.gameCode));
    fields_.revision->setText(QStringLiteral("1.%1").arg(header.revision));
    fields_.language->setText(languageName(header.languageLetter()));
    fields_.makerCode->setText(rawText(header.makerCode));
    fields_.maker->setText(rawText(std::string(makerName(header.makerCode))));
}

}  // namespace velmora
