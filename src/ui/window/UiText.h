#pragma once
// Interface texts as Qt strings, and the program's fixed names.

#include <QString>
#include <string_view>

namespace velmora {

// The program's title: main window caption and the title of message boxes
// that name none of their own.
inline const QString kProgramTitle = QStringLiteral("Velmora 2005");

// Text of the core (UTF-8) as a Qt string.
[[nodiscard]] QString utf8Text(std::string_view text);

// An entry of the string table in the current interface language.
[[nodiscard]] QString uiText(int number);

// "6.5.2": major, minor and revision without leading zeros.
[[nodiscard]] QString programVersionText();

// Sets the interface language from the system's (German, English or
// French; English for any other).
void useSystemUiLanguage();

}  // namespace velmora
