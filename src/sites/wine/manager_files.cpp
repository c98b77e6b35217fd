/*
 * Pulls folder paths out of two text formats without fully parsing either. For Lutris, a line scan
 * remembers whether it is inside the "game" section and passes the value found to yaml_scalar. For
 * Steam, VdfTokens cuts the text into strings and braces, and steam_library_paths pairs the
 * strings as key and value while counting the depth of the braces. Neither reports malformed
 * input; both return owned strings, so results outlive the text they came from.
 */
#include "sites/wine/manager_files.hpp"

#include "text/text.hpp"

namespace sites::wine {

namespace {

bool indented(std::string_view line) {
    return !line.empty() && (line.front() == ' ' || line.front() == '\t');
}

// A YAML scalar as Lutris writes one: plain (a trailing " #" comment
// dropped), 'single-quoted' ('' for a quote) or "double-quoted" (backslash
// escapes of a quote or a backslash).
std::string yaml_scalar(std::string_view value) {
    value = text::trim(value);
    std::string out;
    if (value.starts_with('\'')) {
        // A doubled quote is one literal quote and a single one ends the value: 'it''s' gives
        // it's. Without a closing quote, everything up to the end is kept.
        for (std::size_t i = 1; i < value.size(); ++i) {
            if (value[i] != '\'') {
                out += value[i];
            } else if (i + 1 < value.size() && value[i + 1] == '\'') {
                out += '\'';
                ++i;
            } else {
                break;
            }
        }
        return out;
    }
    if (value.starts_with('"')) {
        // The character after a backslash is taken as it stands, so an escaped quote does not end
        // the value.
        for (std::size_t i = 1; i < value.size() && value[i] != '"'; ++i) {
            if (value[i] == '\\' && i + 1 < value.size())
                ++i;
            out += value[i];
        }
        return out;
    }
    // A "#" needs a space before it to start a comment, so a folder named "a#b" stays whole.
    if (auto comment = value.find(" #"); comment != std::string_view::npos)
        value = value.substr(0, comment);
    return std::string(text::trim(value));
}

}  // namespace

std::optional<std::string> lutris_prefix(std::string_view yaml) {
    constexpr std::string_view key = "prefix:";
    bool in_game = false;
    for (std::string_view line : text::split_lines(text::skip_bom(yaml))) {
        if (!indented(line)) {
            in_game = text::trim(line) == "game:";
            continue;
        }
        std::string_view inner = text::trim(line);
        if (!in_game || !inner.starts_with(key))
            continue;
        std::string value = yaml_scalar(inner.substr(key.size()));
        // The first "prefix:" in the section decides: when its value is empty the search ends,
        // with no look at later lines.
        if (value.empty())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

namespace {

// The KeyValues tokens: quoted strings (with backslash escapes), braces, and
// "//" comments to the end of the line, which are skipped.
class VdfTokens {
public:
    enum class Kind { text, open, close, end };
    struct Token {
        Kind kind = Kind::end;
        std::string text;
    };

    explicit VdfTokens(std::string_view vdf) : rest_(vdf) {}

    // Once the text is used up, each further call returns the default token, whose kind is `end`.
    // The outer loop repeats because a comment may be followed by more white space or another
    // comment.
    Token next() {
        while (true) {
            while (!rest_.empty() && text::is_white_space(static_cast<unsigned char>(rest_.front())))
                rest_.remove_prefix(1);
            if (rest_.starts_with("//")) {
                auto end = rest_.find('\n');
                rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
                continue;
            }
            break;
        }
        if (rest_.empty())
            return {};
        char c = rest_.front();
        rest_.remove_prefix(1);
        if (c == '{')
            return {Kind::open, {}};
        if (c == '}')
            return {Kind::close, {}};
        if (c == '"')
            return {Kind::text, quoted()};
        // An unquoted word, as KeyValues allows: up to white space or a brace.
        std::string word(1, c);
        // Only white space, a brace or a quote ends the word, so "//" inside it is ordinary text
        // and starts no comment.
        while (!rest_.empty() && rest_.front() != '{' && rest_.front() != '}' && rest_.front() != '"' &&
               !text::is_white_space(static_cast<unsigned char>(rest_.front()))) {
            word += rest_.front();
            rest_.remove_prefix(1);
        }
        return {Kind::text, std::move(word)};
    }

private:
    // Called with the opening quote already consumed, and consumes the closing one. A doubled
    // backslash becomes one: "D:\\Games" gives D:\Games. If the closing quote is missing, the rest
    // of the text becomes the string and the next token is `end`.
    std::string quoted() {
        std::string out;
        while (!rest_.empty() && rest_.front() != '"') {
            char c = rest_.front();
            rest_.remove_prefix(1);
            if (c == '\\' && !rest_.empty()) {
                c = rest_.front();
                rest_.remove_prefix(1);
            }
            out += c;
        }
        if (!rest_.empty())
            rest_.remove_prefix(1);
        return out;
    }

    // The unread remainder, a view into the caller's text, which must outlive the tokenizer.
    std::string_view rest_;
};

}  // namespace

std::vector<std::string> steam_library_paths(std::string_view vdf) {
    using Kind = VdfTokens::Kind;
    std::vector<std::string> paths;
    VdfTokens tokens(text::skip_bom(vdf));
    std::size_t depth = 0;
    // A string waiting for its value; empty when the next string is to be a key.
    std::optional<std::string> key;
    for (auto token = tokens.next(); token.kind != Kind::end; token = tokens.next()) {
        if (token.kind == Kind::open) {
            ++depth;
            // The pending string was the block's name, not a key with a value, so pairing starts
            // afresh inside the block.
            key.reset();
        } else if (token.kind == Kind::close) {
            // A brace that closes nothing ends the reading, which also keeps the unsigned depth
            // from wrapping below zero.
            if (depth == 0)
                break;
            --depth;
            key.reset();
        } else if (!key) {
            key = std::move(token.text);
        } else {
            // Numbered keys count at depth 1 only: "1" "/mnt/games" directly in the outer block is
            // a library, while a numbered key deeper down, such as an app id with its size, is
            // not.
            bool numbered = depth == 1 && text::all_ascii_digits(*key) && !key->empty();
            if ((text::lower(*key) == "path" || numbered) && !token.text.empty())
                paths.push_back(std::move(token.text));
            key.reset();
        }
    }
    return paths;
}

}  // namespace sites::wine
