#include <algorithm>
#include <cstring>

#include "json/json.hpp"

namespace json {
namespace {

// The escape for one byte, or an empty view when the byte is written raw.
std::string_view short_escape(char c) {
    switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\b': return "\\b";
    case '\f': return "\\f";
    default: return {};
    }
}

bool needs_escape(char c) {
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

}  // namespace

void write_string(std::string& out, std::string_view text) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    // Nearly every text needs no escape: it goes in with its quotes at once.
    const auto first_escape = std::ranges::find_if(text, needs_escape);
    if (first_escape == text.end()) {
        const std::size_t before = out.size();
        const std::size_t after = before + text.size() + 2;
        out.resize_and_overwrite(after, [&](char* bytes, std::size_t) {
            char* at = bytes + before;
            *at++ = '"';
            std::memcpy(at, text.data(), text.size());
            at[text.size()] = '"';
            return after;
        });
        return;
    }
    out += '"';
    std::size_t run = 0;  // start of the bytes not yet copied
    for (std::size_t i = static_cast<std::size_t>(first_escape - text.begin()); i < text.size(); ++i) {
        const char c = text[i];
        if (!needs_escape(c))
            continue;
        out.append(text, run, i - run);
        run = i + 1;
        if (const std::string_view escape = short_escape(c); !escape.empty()) {
            out += escape;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += "\\u00";
            out += hex_digits[byte >> 4];
            out += hex_digits[byte & 0xF];
        }
    }
    out.append(text, run);
    out += '"';
}

}  // namespace json
