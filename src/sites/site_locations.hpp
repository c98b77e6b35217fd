// The places the user chose for one site: the poker client and the
// hand-history folder, each optional, kept in the settings file as the value
// of the per-site map. The empty value (neither chosen) is what detection uses
// for a site without an entry. Plain values and pure functions, safe from any
// thread.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "json/json.hpp"

namespace sites {

struct SiteLocations {
    std::optional<std::string> client;        // the client application the user pointed at
    std::optional<std::string> hand_history;  // the hand-history folder the user pointed at

    bool empty() const { return !client && !hand_history; }

    friend bool operator==(const SiteLocations&, const SiteLocations&) = default;
};

// Writes {"client": ..., "handHistory": ...}, both keys always, an absent
// place as null. A path that is not valid UTF-8 is not written: the error is
// "path contains invalid UTF-8 characters" and the writer must be dropped.
std::expected<void, std::string> write_site_locations(json::Writer& out, const SiteLocations& locations);

// Reads the object form (a missing key or null is no place, unknown keys are
// skipped) or the two-element array [client, handHistory]. A key given twice
// is refused by the JSON reader before this (json::Duplicates::refuse).
std::expected<SiteLocations, json::Error> read_site_locations(const json::Value& value);

}  // namespace sites
