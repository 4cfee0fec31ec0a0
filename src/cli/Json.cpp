#include "cli/Json.h"

#include <cstdio>

#include "text/Utf8.h"

namespace velmora::cli {
namespace {

// Text that is no valid UTF-8 (a data file's bytes, say) would make the
// document invalid JSON: each invalid part becomes U+FFFD.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : validUtf8(text)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

struct Writer {
    std::string operator()(std::nullptr_t) const { return "null"; }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(std::int64_t value) const { return std::to_string(value); }
    std::string operator()(const std::string& value) const { return quoted(value); }
    std::string operator()(const Json::Array& values) const
    {
        std::string out = "[";
        for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + values[i].dump();
        return out + "]";
    }
    std::string operator()(const Json::Object& members) const
    {
        std::string out = "{";
        for (std::size_t i = 0; i < members.size(); ++i)
            out += (i ? "," : "") + quoted(members[i].first) + ":" + members[i].second.dump();
        return out + "}";
    }
};

}  // namespace

std::string Json::dump() const
{
    return std::visit(Writer{}, value_);
}

}  // namespace velmora::cli
