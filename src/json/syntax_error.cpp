/*
 * Picks a message and a place for a fault by reading the context and the lexer's complaint out of
 * nlohmann-json's own text, then looking at the JSON text from the end of the last good token.
 * `explain` settles a finished root and a number overflow first, then branches on the context. A
 * malformed token in a value or key goes to `lexical_error` and is placed where the lexer stopped;
 * a wrong or absent token is placed where it begins. Offsets count from 0 but `error_at` takes
 * places from 1, hence each `+ 1`. Library wording that matches no case ends as "syntax error".
 */
#include "json/syntax_error.hpp"

namespace json::detail {
namespace {

constexpr std::string_view eof_value = "EOF while parsing a value";
constexpr std::string_view eof_list = "EOF while parsing a list";
constexpr std::string_view eof_object = "EOF while parsing an object";
constexpr std::string_view eof_string = "EOF while parsing a string";
constexpr std::string_view invalid_number = "invalid number";
constexpr std::string_view invalid_escape = "invalid escape";
constexpr std::string_view expected_value = "expected value";
constexpr std::string_view trailing_comma = "trailing comma";
constexpr std::string_view syntax_error = "syntax error";

constexpr int number_out_of_range_id = 406;

// JSON's four white space bytes; `std::isspace` would also accept vertical tab and form feed.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skip_space(std::string_view text, std::size_t from) {
    while (from < text.size() && is_space(text[from]))
        ++from;
    return from;
}

// A digit right after a number's last digit: only a leading zero ends a
// number before a digit ("01").
bool stuck_to_number(std::string_view text, std::size_t start) {
    return start > 0 && start < text.size() && is_digit(text[start]) && is_digit(text[start - 1]);
}

// nlohmann-json names where it was ("while parsing object key - ...").
std::string_view context_of(std::string_view description) {
    constexpr std::string_view marker = "while parsing ";
    const std::size_t from = description.find(marker);
    if (from == std::string_view::npos)
        return {};
    const std::size_t begin = from + marker.size();
    const std::size_t end = description.find(" - ", begin);
    // With no closing " - " the context stays empty, matches no branch of `explain` and ends as
    // "syntax error".
    return end == std::string_view::npos ? std::string_view{} : description.substr(begin, end - begin);
}

// The lexer's part of nlohmann-json's text; empty when the fault was a
// well-formed token in the wrong place.
std::string_view lexer_message(std::string_view description) {
    const std::size_t last_read = description.find("; last read: '");
    if (last_read == std::string_view::npos)
        return {};
    // The nearest dash before the marker counts: "while parsing value - invalid literal; last
    // read: 'x'" gives "invalid literal".
    const std::size_t dash = description.rfind(" - ", last_read);
    if (dash == std::string_view::npos)
        return {};
    return description.substr(dash + 3, last_read - dash - 3);
}

// Where the token at fault begins. The parser has already taken the "," or
// ":" that follows a key or value when it wanted a key or a value.
std::size_t token_start(std::string_view text, const ReadState& state, bool separator_taken) {
    std::size_t at = skip_space(text, state.last_end);
    const bool after_item = state.last == LastRead::key || state.last == LastRead::value;
    // In `[1,]` the value ends at offset 2, the comma there is skipped and the token is the `]` at
    // 3. In `[,` no item precedes the comma, so the comma itself is at fault. At most one
    // separator is skipped: in `[1,,2]` the second comma is the token.
    if (separator_taken && after_item && at < text.size() && (text[at] == ',' || text[at] == ':'))
        at = skip_space(text, at + 1);
    return at;
}

// A token the lexer could not read; `first` is its first byte. The lexer
// stops at the offending byte, so the place is where it stopped.
Error lexical_error(std::string_view text, const ParserFault& fault, std::string_view lexer, char first) {
    // Tells a token cut short from a wrong one: `tru` fails at position 4 of 3 bytes, `trx` at
    // position 3.
    const bool ended = fault.position > text.size();
    const auto at = [&](std::string_view message) {
        return error_at(text, fault.position, std::string(message));
    };
    if (lexer.starts_with("invalid string: missing closing quote"))
        return at(eof_string);
    if (lexer.starts_with("invalid string: control character"))
        return at("control character (\\u0000-\\u001F) found while parsing a string");
    if (lexer.starts_with("invalid string: forbidden character after backslash"))
        return at(invalid_escape);
    if (lexer.starts_with("invalid string: '\\u' must be followed by 4 hex digits"))
        return at(ended ? eof_string : invalid_escape);
    if (lexer.starts_with("invalid string: surrogate"))
        return at("lone leading surrogate in hex escape");
    if (lexer.starts_with("invalid string: ill-formed UTF-8 byte"))
        return at("invalid unicode code point");
    if (lexer.starts_with("invalid number"))
        return at(ended ? eof_value : invalid_number);
    if (lexer.starts_with("invalid literal")) {
        // These bytes began `true`, `false` or `null` and went wrong later; another first byte
        // starts no value at all.
        if (first == 't' || first == 'f' || first == 'n')
            return at(ended ? eof_value : "expected ident");
        return at(expected_value);
    }
    return at(syntax_error);
}

}  // namespace

std::optional<Error> after_value(std::string_view text, std::size_t value_end) {
    const std::size_t at = skip_space(text, value_end);
    if (at >= text.size())
        return std::nullopt;
    // `01` ends its value at offset 1 and gives "invalid number" at place 2; `0 1` gives "trailing
    // characters" at place 3.
    if (at == value_end && stuck_to_number(text, at))
        return error_at(text, at + 1, std::string(invalid_number));
    return error_at(text, at + 1, "trailing characters");
}

Error explain(std::string_view text, const ReadState& state, const ParserFault& fault) {
    if (state.root_done)
        return after_value(text, state.last_end).value_or(error_at(text, fault.position, std::string(syntax_error)));
    // Tested before the context, because the library's overflow text has no "while parsing" and
    // would end as "syntax error".
    if (fault.id == number_out_of_range_id)
        return error_at(text, fault.position, "number out of range");

    const std::string_view context = context_of(fault.description);
    const std::string_view lexer = lexer_message(fault.description);
    const bool lexical = !lexer.empty();
    const std::size_t start = token_start(text, state, context == "value" || context == "object key");
    const bool at_end = start >= text.size();
    const char first = at_end ? '\0' : text[start];
    const auto at = [&](std::string_view message) {
        return error_at(text, start + 1, std::string(message));
    };

    if (context == "value") {
        if (lexical)
            return lexical_error(text, fault, lexer, first);
        // `[` alone is an unfinished list, but `[1,` and `{"a":` still owe a value.
        if (at_end)
            return at(state.inside == Inside::array && state.members == 0 ? eof_list : eof_value);
        // `[]` is valid, so a `]` where a value was wanted follows a comma.
        if (first == ']' && state.inside == Inside::array)
            return at(trailing_comma);
        return at(expected_value);
    }
    if (context == "object key") {
        // Only a token that opens with a quote is a broken key; `{x` falls through to "key must be
        // a string".
        if (lexical && first == '"')
            return lexical_error(text, fault, lexer, first);
        if (at_end)
            return at(state.members == 0 ? eof_object : eof_value);
        return at(first == '}' ? trailing_comma : "key must be a string");
    }
    if (context == "object separator")
        return at(at_end ? eof_object : "expected `:`");
    if (context == "object") {
        if (at_end)
            return at(eof_object);
        // A malformed token here is still reported as a missing separator, since no token but `,`
        // or `}` would do. `{"a":01}` is the exception: its `1` touches the `0`.
        return at(stuck_to_number(text, start) ? invalid_number : "expected `,` or `}`");
    }
    if (context == "array") {
        if (at_end)
            return at(eof_list);
        return at(stuck_to_number(text, start) ? invalid_number : "expected `,` or `]`");
    }
    return error_at(text, fault.position, std::string(syntax_error));
}

}  // namespace json::detail
