// What the installed PokerStars client says about itself: its short version
// from the app's Info.plist (for a client run under Wine, the version
// resource of its PokerStars.exe) and its locale code from the user settings
// files.
// Error reports are tagged with them. Reads the disk only; safe from any
// thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sites/pokerstars/search_roots.hpp"
#include "sites/site_locations.hpp"

namespace sites::pokerstars {

struct ClientInfo {
    std::optional<std::string> version;  // digits and dots, 1 to 16 bytes
    std::optional<std::string> locale;   // digits, 1 to 16 bytes

    friend bool operator==(const ClientInfo&, const ClientInfo&) = default;
};

// The text when it is 1 to 16 bytes of ASCII digits (and dots when
// `dots`); nothing otherwise.
std::optional<std::string> looks_like_a_number(std::string_view text, bool dots);

// The first client's version and the first numeric "Locale=" of the settings
// files; nothing when no client is found.
std::optional<ClientInfo> client_info(const SearchRoots& roots, const SiteLocations& chosen);

}  // namespace sites::pokerstars
