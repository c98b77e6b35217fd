/*
 * Keeps a map from command name to window label patterns and answers calls from it. Grants only
 * add, so a command's patterns pile up and one match is enough; a command without an entry is
 * refused.
 */
#include "app/permissions.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/bridge.hpp"

namespace app {

std::string not_allowed(std::string_view command) {
    return fmt::format("Command {} not allowed by ACL", command);
}

// Tracing "a*c" on "abcbc": the star first takes "b" and "c" matches at index 2, but text remains,
// so the star's run grows to "bcb" and the last "c" ends both.
bool glob_matches(std::string_view pattern, std::string_view text) {
    // Greedy match with one backtrack point: the last "*" seen and where in
    // the text its run ends so far. Linear for the patterns used here.
    std::size_t p = 0, t = 0;
    std::size_t star = std::string_view::npos, star_text = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_text = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++star_text;
        } else {
            return false;
        }
    }
    // The text is used up, and trailing stars can match the empty run: "ab*" matches "ab".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

Permissions Permissions::application(const CommandTable& commands) {
    Permissions table;
    table.grant(commands);
    table.grant(shell_operations());
    return table;
}

void Permissions::grant(const CommandTable& commands) {
    for (std::string_view name : commands.names()) {
        const Windows windows = commands.find(name)->windows;
        // A command declared for several window kinds gets a separate pattern for each.
        for (const WindowPattern& window : window_patterns)
            if (windows.has(window.kind))
                grant(window.pattern, name);
    }
}

void Permissions::grant(std::string_view pattern, std::string_view command) {
    // The transparent hash lets this search use the view directly; a key string is built only for
    // a command's first grant.
    auto found = grants_.find(command);
    if (found == grants_.end())
        found = grants_.emplace(std::string(command), std::vector<std::string>{}).first;
    found->second.emplace_back(pattern);
}

bool Permissions::allows(std::string_view label, std::string_view command) const {
    auto found = grants_.find(command);
    if (found == grants_.end())
        return false;
    return std::ranges::any_of(found->second, [&](const std::string& pattern) { return glob_matches(pattern, label); });
}

}  // namespace app
