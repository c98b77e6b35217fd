// The level filter of the log pipeline: a list of directives, each a level for
// every target ("info") or for the targets that start with a prefix
// ("hands=debug"). The most specific matching directive decides; an event no
// directive matches does not pass. Immutable once parsed, so safe to share
// between threads.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logging/log.hpp"

namespace logging {

class Filter {
public:
    // The filter the directives of `text` describe (comma-separated, blanks
    // around a directive ignored); the cause when one of them does not parse.
    static std::expected<Filter, std::string> parse(std::string_view text);

    // Whether an event of this level and target passes.
    bool allows(Level level, std::string_view target) const;

private:
    struct Directive {
        std::string target;          // empty: every target
        std::optional<Level> level;  // nothing: "off"
    };

    // Most specific first, so the first directive that matches decides.
    std::vector<Directive> directives_;
};

// The level a directive names ("off" gives an empty optional inside); nothing
// when the word is no level name. Case does not matter.
std::optional<std::optional<Level>> level_from_name(std::string_view name);

}  // namespace logging
