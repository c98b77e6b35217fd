// The protocol's envelope around one event: a header line (event id, DSN,
// time of sending, the client's name), an item header line (type "event" and
// the payload's length in bytes) and the event's JSON. Pure.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "reporting/dsn.hpp"

namespace reporting {

// The client's name and version as the protocol names them.
inline constexpr std::string_view client_name = "tarsk-hud";
inline constexpr std::string_view client_version = "0.7.4";

// The envelope of `event`, sent at `sent_at` (RFC 3339, UTC).
std::string envelope_of(const nlohmann::json& event, const Dsn& dsn, std::string_view sent_at);

}  // namespace reporting
