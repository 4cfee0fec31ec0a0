/*
 * Converts core strings to Qt strings, loads string-table entries, formats the version from the
 * build's three numbers and sets the interface language from the system locale.
 */
#include "ui/window/UiText.h"

#include <QLocale>

#include "strings/StringTable.h"

namespace velmora {

QString utf8Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString uiText(int number)
{
    return QString::fromStdString(loadUiString(number));
}

QString programVersionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(VELMORA_VERSION_MAJOR)
        .arg(VELMORA_VERSION_MINOR)
        .arg(VELMORA_VERSION_PATCH);
}

void useSystemUiLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    // Uses the first preferred UI language, or the locale name when the system lists none.
    const QString first = languages.isEmpty() ? QLocale::system().name() : languages.constFirst();
    setUiLanguage(uiLanguageFromCode(first.toStdString()));
}

}  // namespace velmora
