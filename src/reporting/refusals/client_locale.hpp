// The PokerStars client's locale, as the last site detection found it; the
// refusal reports carry it, since a refused line's words depend on the
// client's language. Safe from any thread (under its own mutex).
#pragma once

#include <optional>
#include <string>

namespace reporting::refusals {

// Replaces the stored locale.
void client_locale_known(std::optional<std::string> locale);

// The stored locale; nothing when no client was found.
std::optional<std::string> client_locale();

}  // namespace reporting::refusals
