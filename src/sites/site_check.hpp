// The result of looking for one site's poker client and files on this
// computer, as the per-site detectors make it and the import page shows it.
// Only ever written to JSON, never read. Plain values, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sites/site_id.hpp"

namespace sites {

enum class CheckStatus : std::uint8_t { ok, actionNeeded };

// "Ok" or "ActionNeeded", as log lines show it.
std::string_view status_log_name(CheckStatus status);

// Ok when something was found, else actionNeeded.
inline CheckStatus ok_when(bool found) {
    return found ? CheckStatus::ok : CheckStatus::actionNeeded;
}

struct SiteCheck {
    SiteId site = SiteId::pokerstars;
    CheckStatus status = CheckStatus::actionNeeded;                // the client was found or accepted
    CheckStatus hand_history = CheckStatus::actionNeeded;          // a hand-history folder was found
    std::optional<std::string> hand_history_path;                  // that folder, as UTF-8 text
    std::optional<std::string> wine_prefix;  // the Wine prefix the client (else the folder) was found in
    CheckStatus tournament_summaries = CheckStatus::actionNeeded;  // tournament summaries were found
    bool other_language = false;            // hand histories in a language the readers do not read
    bool summaries_other_language = false;  // the same for tournament summaries

    friend bool operator==(const SiteCheck&, const SiteCheck&) = default;
};

}  // namespace sites
