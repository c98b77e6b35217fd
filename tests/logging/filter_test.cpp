/*
 * Checks how a filter text is split into directives and which log events then pass. A directive is
 * a level for all targets or a target with its level, and it lets through that level and the more
 * severe ones. Parsing returns either a filter or a message, so a bad text is reported and never
 * half applied.
 */
#include "logging/filter.hpp"

#include <gtest/gtest.h>

namespace logging {
namespace {

struct PassCase {
    std::string_view filter;
    Level level;
    std::string_view target;
    bool passes;
};

TEST(Filter, MostSpecificDirectiveDecides) {
    // A directive for "hands" also covers targets below it after "::", unless a longer one names
    // them: with "hands=debug,hands::pokerstars=error" a warning is held back for the second
    // target only. The order of unlike directives does not matter, and neither do letter case or
    // blanks around the words.
    const PassCase cases[] = {
        // The empty text has no directive, so nothing passes.
        {"", Level::error, "app", false},
        {" , ,", Level::error, "app", false},
        {"info", Level::info, "settings", true},
        {"info", Level::warn, "settings", true},
        {"info", Level::debug, "settings", false},
        {"debug", Level::debug, "hands::pokerstars", true},
        {"debug", Level::trace, "hands::pokerstars", false},
        {"trace", Level::trace, "db", true},
        {"off", Level::error, "db", false},
        {"settings=debug,info", Level::debug, "settings", true},
        {"settings=debug,info", Level::debug, "hands", false},
        {"settings=debug,info", Level::info, "hands", true},
        {"hands=trace", Level::trace, "hands::pokerstars", true},
        // A target no directive names does not pass without a level directive.
        {"hands=trace", Level::error, "settings", false},
        {"hands=debug,hands::pokerstars=error", Level::warn, "hands::pokerstars", false},
        {"hands=debug,hands::pokerstars=error", Level::debug, "hands::winamax", true},
        {"info,db=off", Level::error, "db", false},
        {"info,db=off", Level::error, "app", true},
        // Of two directives for the same target, the later one wins.
        {"db=error,db=debug", Level::debug, "db", true},
        {" DEBUG , settings = Warn ", Level::info, "settings", false},
        {" DEBUG , settings = Warn ", Level::debug, "app", true},
    };
    for (const PassCase& c : cases) {
        auto filter = Filter::parse(c.filter);
        // A refused text ends the test, since the filter is used next.
        ASSERT_TRUE(filter.has_value()) << c.filter << ": " << filter.error();
        EXPECT_EQ(filter->allows(c.level, c.target), c.passes)
            << "filter \"" << c.filter << "\", target " << c.target << ", level " << static_cast<int>(c.level);
    }
}

TEST(Filter, RefusesWhatIsNoDirective) {
    // An unknown level, a missing target, a missing level and a second "=" are each refused, even
    // beside a valid directive.
    const std::string_view cases[] = {"hands=loud", "loud", "=debug", "info,settings=", "settings=debug=trace"};
    for (std::string_view text : cases)
        EXPECT_FALSE(Filter::parse(text).has_value()) << text;
    EXPECT_EQ(Filter::parse("hands=loud").error(),
              "\"loud\" in the directive \"hands=loud\" is not one of off, error, warn, info, debug, trace");
}

}  // namespace
}  // namespace logging
