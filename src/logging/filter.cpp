/*
 * Turns a comma-separated filter text into an ordered list of directives and answers from it
 * whether an event passes. Parsing reads each level word through level_from_name, gives up at the
 * first directive that does not read, and sorts the list only once all of them have. The check
 * then walks that list and stops at the first prefix that fits, so its answers rest on the order
 * parsing leaves behind.
 */
#include "logging/filter.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

namespace logging {
namespace {

// Folds only the ASCII letters A to Z, so the result does not depend on the locale; texts of
// different lengths are never equal.
bool same_letters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// The outer optional tells whether the word was read, the inner one whether it sets a level: "off"
// gives a filled outer and an empty inner, "loud" an empty outer. Callers must test the outer one
// first.
std::optional<std::optional<Level>> level_from_name(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Level>, 5> names{{
        {"trace", Level::trace},
        {"debug", Level::debug},
        {"info", Level::info},
        {"warn", Level::warn},
        {"error", Level::error},
    }};
    // "off" reads as a level of none; a name that is no level does not read.
    std::optional<std::optional<Level>> read;
    if (same_letters(name, "off"))
        read.emplace(std::nullopt);
    for (auto [level_name, level] : names)
        if (same_letters(name, level_name))
            read.emplace(level);
    return read;
}

std::expected<Filter, std::string> Filter::parse(std::string_view text) {
    Filter filter;
    std::size_t start = 0;
    // The bound includes text.size() so that an empty text or a trailing comma gives one last
    // empty piece, which is skipped. For "info" no comma is found, so comma is 4, start becomes 5
    // and the loop ends.
    while (start <= text.size()) {
        std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view directive = trim_blanks(text.substr(start, comma - start));
        start = comma + 1;
        if (directive.empty())
            continue;

        std::size_t equals = directive.find('=');
        if (equals == std::string_view::npos) {
            auto level = level_from_name(directive);
            if (!level)
                return std::unexpected(fmt::format(
                    "the directive \"{}\" is neither a level nor a target, \"=\" and a level", directive));
            // A lone level is stored with an empty target, which every target starts with; being
            // the shortest prefix, it sorts behind all others and serves as the default.
            filter.directives_.push_back({"", *level});
            continue;
        }

        std::string_view target = trim_blanks(directive.substr(0, equals));
        std::string_view level_name = trim_blanks(directive.substr(equals + 1));
        if (target.empty())
            return std::unexpected(fmt::format("the directive \"{}\" names no target", directive));
        auto level = level_from_name(level_name);
        if (!level)
            return std::unexpected(fmt::format(
                "\"{}\" in the directive \"{}\" is not one of off, error, warn, info, debug, trace",
                level_name, directive));
        filter.directives_.push_back({std::string(target), *level});
    }

    // Longer prefixes are more specific; among equal ones the later directive
    // wins, which a stable sort of the reversed list keeps first.
    std::ranges::reverse(filter.directives_);
    std::ranges::stable_sort(filter.directives_, std::ranges::greater{},
                             [](const Directive& d) { return d.target.size(); });
    return filter;
}

bool Filter::allows(Level level, std::string_view target) const {
    for (const Directive& directive : directives_) {
        if (!target.starts_with(directive.target))
            continue;
        // The first match is final even when it refuses: with "info,hands=off" an error of target
        // "hands" is stopped here and never reaches "info". The comparison relies on Level being
        // declared from trace up to error.
        return directive.level && level >= *directive.level;
    }
    return false;
}

}  // namespace logging
