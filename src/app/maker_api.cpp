/*
 * Picks the server address at each call, environment first, then build; an empty variable counts
 * as unset.
 */
#include "app/maker_api.hpp"

#include <cstdlib>

namespace app {

std::string maker_api_address() {
    const char* replaced = std::getenv(maker_api_origin_variable);
    if (replaced != nullptr && *replaced != '\0')
        return replaced;
    return TARSK_MAKER_API_ORIGIN;
}

std::string support_mailbox() {
    return TARSK_SUPPORT_MAILBOX;
}

}  // namespace app
