// Where the maker's API server and support mailbox are: settings of the
// build, the server's address replaced by TARSK_MAKER_API_ORIGIN in the
// environment (the end-to-end suite points it at a loopback server). Any
// thread.
#pragma once

#include <string>

namespace app {

inline constexpr const char* maker_api_origin_variable = "TARSK_MAKER_API_ORIGIN";

// The server's scheme and host, without a trailing slash.
std::string maker_api_address();

// The address of the maker's support mailbox.
std::string support_mailbox();

}  // namespace app
