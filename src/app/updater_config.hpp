// The updater's configuration: the release manifest's address and the
// public key that signs the packages are settings of the build
// (TARSK_UPDATER_ENDPOINT, TARSK_UPDATER_PUBKEY). The environment may point
// the updater at another address (TARSK_HUD_UPDATER_ENDPOINT), and, only
// for an update server on this computer, trust another key
// (TARSK_HUD_UPDATER_PUBKEY): that is how the end-to-end suite serves its
// own signed releases. Reads the environment; any thread.
#pragma once

#include "updater/updater.hpp"

namespace app {

inline constexpr const char* updater_endpoint_variable = "TARSK_HUD_UPDATER_ENDPOINT";
inline constexpr const char* updater_pubkey_variable = "TARSK_HUD_UPDATER_PUBKEY";

// The configuration of this build and environment, for the program
// `program` (what an install replaces).
updater::Config updater_config(std::filesystem::path program);

}  // namespace app
