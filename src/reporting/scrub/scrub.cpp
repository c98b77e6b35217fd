#include "reporting/scrub/scrub.hpp"

#include <array>

#include "text/text.hpp"

namespace reporting::scrub {

namespace {

constexpr std::string_view home_replacement = "~";
constexpr std::string_view player = "<player>";

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The character starting at `pos` lower-cased, as far as a marker (ASCII)
// can equal it; the Kelvin sign and the dotted capital I lower-case to ASCII.
std::optional<char32_t> next_lowered(std::string_view text, std::size_t& pos) {
    auto c = text::next_scalar(text, pos);
    if (!c)
        return std::nullopt;
    if (*c >= U'A' && *c <= U'Z')
        return *c + (U'a' - U'A');
    if (*c == U'\u212A')
        return U'k';
    if (*c == U'\u0130')
        return U'i';
    return c;
}

// The last character of `text` (UTF-8), or nothing when it is empty or
// does not end with a whole character.
std::optional<char32_t> last_char(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && text.size() - start < 4)
        --start;
    std::size_t pos = start;
    auto c = text::next_scalar(text, pos);
    if (!c || pos != text.size())
        return std::nullopt;
    return c;
}

bool is_letter_or_digit(std::optional<char32_t> c) {
    return c && text::is_alphanumeric(*c);
}

// Whether a folder name may start after what was written so far.
bool starts_a_folder_name(std::string_view output) {
    return output.empty() || !is_letter_or_digit(last_char(output));
}

// Removes a Windows drive ("C:") that ends the output, so it goes with the
// user folder that follows it.
void drop_drive_letter(std::string& output) {
    const std::size_t n = output.size();
    if (n < 2 || output[n - 1] != ':' || !is_ascii_letter(output[n - 2]))
        return;
    if (n == 2 || !is_letter_or_digit(last_char(std::string_view(output).substr(0, n - 2))))
        output.resize(n - 2);
}

std::string_view skip_separators(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && is_separator(rest[i]))
        ++i;
    return rest.substr(i);
}

// Drops the name at the start of `rest` (up to its line's first separator,
// which is written as one "/", or up to the line's end); returns what follows.
std::string_view skip_name(std::string_view rest, std::string& output) {
    const std::size_t line_end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, line_end);
    const std::size_t separator = line.find_first_of("/\\");
    if (separator == std::string_view::npos)
        return line_end == std::string_view::npos ? std::string_view() : rest.substr(line_end);
    output += '/';
    return skip_separators(rest.substr(separator));
}

std::string replace_home_once(std::string_view text, std::string_view home) {
    std::string output;
    output.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t found = text.find(home, pos);
        if (found == std::string_view::npos)
            break;
        output.append(text.substr(pos, found - pos));
        std::size_t after = found + home.size();
        std::size_t next = after;
        // Another user's folder whose name merely begins with the home
        // folder's text stays whole.
        if (is_letter_or_digit(after < text.size() ? text::next_scalar(text, next) : std::nullopt))
            output.append(home);
        else
            output.append(home_replacement);
        pos = after;
    }
    output.append(text.substr(pos));
    return output;
}

std::string replace_home(std::string_view text, std::string_view home) {
    std::string output = replace_home_once(text, home);
    if (home.find('\\') == std::string_view::npos)
        return output;
    std::string doubled;
    for (char c : home) {
        doubled += c;
        if (c == '\\')
            doubled += '\\';
    }
    return replace_home_once(output, doubled);
}

struct FolderRule {
    std::array<std::string_view, 2> markers;
    std::string_view replacement;  // written in place of the marker and the name
    bool needs_folder_start;       // the marker may not follow a letter or digit
};

// One pass of a rule that replaces a marker and the name after it.
std::string replace_named_folders(std::string_view text, const FolderRule& rule) {
    std::string output;
    output.reserve(text.size());
    std::string_view rest = text;
    while (!rest.empty()) {
        std::optional<std::string_view> after;
        for (std::string_view marker : rule.markers) {
            if (marker.empty())
                continue;
            after = strip_marker(rest, marker);
            // A marker without a final separator needs one after it.
            if (after && !is_separator(marker.back())) {
                if (after->empty() || !is_separator(after->front()))
                    after.reset();
                else
                    after = skip_separators(*after);
            }
            if (after && (after->empty() || (rule.needs_folder_start && !starts_a_folder_name(output))))
                after.reset();
            if (after)
                break;
        }
        if (!after) {
            output += rest.front();
            rest.remove_prefix(1);
            continue;
        }
        drop_drive_letter(output);
        output.append(rule.replacement);
        rest = skip_name(*after, output);
    }
    return output;
}

// Each name just before `marker` (found in a copy with "/" for "\" and
// small ASCII letters) becomes "<player>".
std::string replace_folder_before(std::string_view text, std::string_view marker) {
    std::string search(text);
    for (char& c : search) {
        if (c == '\\')
            c = '/';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    std::string output;
    output.reserve(text.size() + player.size());
    std::size_t handled = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t found = search.find(marker, from);
        if (found == std::string::npos)
            break;
        const std::size_t slash = std::string_view(search).substr(0, found).rfind('/');
        std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
        name_start = std::max(name_start, handled);
        const std::string_view name = text.substr(name_start, found - name_start);
        if (!name.empty() && name != player) {
            output.append(text.substr(handled, name_start - handled));
            output.append(player);
            handled = found;
        }
        from = found + marker.size();
    }
    output.append(text.substr(handled));
    return output;
}

constexpr FolderRule user_folders{{"/users/", "/home/"}, home_replacement, false};
constexpr FolderRule winamax_documents{
    {"winamax/documents/accounts/", ""}, "winamax/documents/accounts/<player>", true};
constexpr FolderRule winamax_poker{{"winamax poker/accounts/", ""}, "Winamax Poker/accounts/<player>", true};
constexpr FolderRule online_poker{{"online poker/", ""}, "Online Poker/<player>", false};
constexpr FolderRule hand_history{{"handhistory", ""}, "HandHistory/<player>", true};

}  // namespace

std::optional<std::string_view> strip_marker(std::string_view text, std::string_view marker) {
    std::size_t pos = 0;
    for (char m : marker) {
        if (is_separator(m)) {
            if (pos >= text.size() || !is_separator(text[pos]))
                return std::nullopt;
            while (pos < text.size() && is_separator(text[pos]))
                ++pos;
            continue;
        }
        auto c = next_lowered(text, pos);
        if (!c || *c != static_cast<unsigned char>(m))
            return std::nullopt;
    }
    return text.substr(pos);
}

std::string scrub(std::string_view text, std::optional<std::string_view> home) {
    std::string out(text);
    if (home && home->size() >= 2 && text::is_valid_utf8(*home))
        out = replace_home(out, *home);
    out = replace_named_folders(out, user_folders);
    out = replace_named_folders(out, winamax_documents);
    out = replace_named_folders(out, winamax_poker);
    out = replace_named_folders(out, online_poker);
    out = replace_folder_before(out, "/history/data");
    out = replace_folder_before(out, "//history//data");
    return replace_named_folders(out, hand_history);
}

}  // namespace reporting::scrub
