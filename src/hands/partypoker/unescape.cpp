/*
 * Turns XML character references into UTF-8 and escapes attribute values the other way. One walk,
 * decode, serves both unescape, which collects the text, and references_read, which passes no
 * output and wants only the verdict, so the two agree on which texts read.
 */
#include "hands/partypoker/unescape.hpp"

#include <cstdint>

#include "hands/code_points.hpp"
#include "text/text.hpp"

namespace hands::partypoker {

namespace {

// The character a reference's name (the text between "&" and ";") stands for.
std::optional<char32_t> referenced(std::string_view name) {
    if (name == "lt")
        return U'<';
    if (name == "gt")
        return U'>';
    if (name == "amp")
        return U'&';
    if (name == "quot")
        return U'"';
    if (name == "apos")
        return U'\'';
    if (!name.starts_with('#'))
        return std::nullopt;
    // The digits start after "#x" or after "#": both "#x41" and "#65" give the letter A.
    std::optional<std::uint32_t> code = name.starts_with("#x") || name.starts_with("#X")
                                            ? parse_hex(name.substr(2))
                                            : text::parse_uint<std::uint32_t>(name.substr(1));
    // Surrogates and values above 0x10FFFF are no Unicode characters and have no valid UTF-8 form,
    // so the reference does not read.
    if (!code || *code > 0x10FFFF || (*code >= 0xD800 && *code <= 0xDFFF))
        return std::nullopt;
    return static_cast<char32_t>(*code);
}

// Walks the text's references, writing the result to `out` when it is given;
// whether every reference read.
bool decode(std::string_view text, std::string* out) {
    // For "a&lt;b" the first round appends "a" and "<" and leaves "b"; the second finds no "&",
    // appends "b" and ends.
    while (true) {
        std::size_t amp = text.find('&');
        if (out)
            out->append(text.substr(0, amp));
        if (amp == std::string_view::npos)
            return true;
        std::size_t semicolon = text.find(';', amp + 1);
        if (semicolon == std::string_view::npos)
            return false;
        std::optional<char32_t> c = referenced(text.substr(amp + 1, semicolon - amp - 1));
        if (!c)
            return false;
        if (out)
            text::append_utf8(*out, *c);
        // Scanning resumes after the semicolon, so decoded characters are not read again:
        // "&amp;lt;" gives "&lt;", not "<".
        text.remove_prefix(semicolon + 1);
    }
}

}  // namespace

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // On a bad reference `out` already holds the part before it, which is dropped.
    if (!decode(text, &out))
        return std::nullopt;
    return out;
}

bool references_read(std::string_view text) {
    return decode(text, nullptr);
}

std::string escape_attribute(std::string_view value, char quote) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        // Each input character is looked at once, so the "&" of a written reference is not escaped
        // again.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'':
            // A single quote would end the value only when the value is enclosed in single quotes;
            // otherwise it stays as it is.
            if (quote == '\'')
                out += "&apos;";
            else
                out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace hands::partypoker
