#include "cli/Json.h"

#include <cstdio>

#include "text/Utf8.h"

namespace velmora::cli {
namespace {

// Text that is no valid UTF-8 (a data file's bytes, say) would make the
// document invalid JSON: each invalid part becomes U+FFFD.
void appendQuoted(std::string& out, const std::string& text)
{
    out += '"';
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
    out += '"';
}

// Appends to one text, so that a document of millions of values is written
// in one pass, each value once.
struct Writer {
    std::string& out;

    void operator()(std::nullptr_t) const { out += "null"; }
    void operator()(bool value) const { out += value ? "true" : "false"; }
    void operator()(std::int64_t value) const { out += std::to_string(value); }
    void operator()(const std::string& value) const { appendQuoted(out, value); }
    void operator()(const Json::Array& values) const
    {
        out += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out += ',';
            values[i].dumpTo(out);
        }
        out += ']';
    }
    void operator()(const Json::Object& members) const
    {
        out += '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) out += ',';
            appendQuoted(out, members[i].first);
            out += ':';
            members[i].second.dumpTo(out);
        }
        out += '}';
    }
};

}  // namespace

void Json::dumpTo(std::string& out) const
{
    std::visit(Writer{out}, value_);
}

std::string Json::dump() const
{
    std::string out;
    dumpTo(out);
    return out;
}

}  // namespace velmora::cli
