#pragma once
// The numbered interface texts in German, English and French.
//
// Numbers 101 ... 188 are the program's classic table; numbers from 1001 on
// hold the messages added since (errors the old program passed over).
// Texts are UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class UiLanguage { German, English, French };

// The language every lookup without an explicit language uses. It starts
// as English; the program sets it once from the system's interface
// language, tests may set it to anything.
void setUiLanguage(UiLanguage language);
[[nodiscard]] UiLanguage uiLanguage();

// German, English or French from a language code such as "de", "fr_CA" or
// "en-US"; English for any other language.
[[nodiscard]] UiLanguage uiLanguageFromCode(std::string_view code);

// The text of an entry; none when the number has no entry.
[[nodiscard]] std::optional<std::string_view> findUiString(int number, UiLanguage language);

// The text of an entry in the current language. Throws std::out_of_range
// for a number without an entry: every number the program asks for has one.
[[nodiscard]] std::string loadUiString(int number);
[[nodiscard]] std::string loadUiString(int number, UiLanguage language);

// The entry in the current language with "%1", "%2", ... replaced by the
// arguments in order.
[[nodiscard]] std::string formatUiString(int number, const std::vector<std::string>& arguments);

// All entry numbers, ascending.
[[nodiscard]] std::vector<int> uiStringNumbers();

}  // namespace velmora
