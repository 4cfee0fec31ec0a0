#pragma once
// A small JSON value for the tool's --json output: written, never read.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velmora::cli {

class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;  // keeps its order

    Json() = default;
    Json(bool value) : value_(value) {}
    Json(int value) : value_(static_cast<std::int64_t>(value)) {}
    Json(std::int64_t value) : value_(value) {}
    Json(std::uint64_t value) : value_(static_cast<std::int64_t>(value)) {}
    Json(std::string value) : value_(std::move(value)) {}
    Json(const char* value) : value_(std::string(value)) {}
    Json(Array value) : value_(std::move(value)) {}
    Json(Object value) : value_(std::move(value)) {}

    // Compact JSON text, always valid: strings are UTF-8 (each invalid part
    // replaced by U+FFFD) and escaped where JSON needs it.
    [[nodiscard]] std::string dump() const;
    // The same text, appended to `out`.
    void dumpTo(std::string& out) const;

private:
    std::variant<std::nullptr_t, bool, std::int64_t, std::string, Array, Object> value_ = nullptr;
};

}  // namespace velmora::cli
