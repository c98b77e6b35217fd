// The one text scrubber for everything that leaves the computer in a report:
// path parts that name the user (the home folder, the account name in a user
// folder) or a poker account (the screen names that clients put into the
// names of their hand-history and account folders) become "~" or
// "<player>". It works on text alone, with no knowledge of where the text
// came from. Pure functions, safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace reporting::scrub {

// The text with the home folder made "~", every user folder made "~" and the
// screen names in the poker clients' folder names made "<player>".
std::string scrub(std::string_view text, std::optional<std::string_view> home);

// The rest of `text` after `marker`, matched from its start: a separator of
// the marker matches a run of "/" and "\", any other character the text's
// next character lower-cased; nothing when it does not match.
std::optional<std::string_view> strip_marker(std::string_view text, std::string_view marker);

}  // namespace reporting::scrub
