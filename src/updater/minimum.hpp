// Whether the running version is below the release manifest's
// "minimumVersion", which makes the release required. Pure apart from its
// one log line; safe from any thread.
#pragma once

#include <string_view>

#include "json/json.hpp"

namespace updater {

// True exactly when `manifest` names a "minimumVersion" that reads as a
// version and `running` orders strictly below it. A minimum that is missing
// answers false; one that does not read (or a running version that does
// not) answers false and logs an error.
bool below_minimum(const json::Value& manifest, std::string_view running);

}  // namespace updater
