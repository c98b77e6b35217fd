/*
 * Gives a check status its fixed log text; any value but ok reads as needing action.
 */
#include "sites/site_check.hpp"

namespace sites {

std::string_view status_log_name(CheckStatus status) {
    return status == CheckStatus::ok ? "Ok" : "ActionNeeded";
}

}  // namespace sites
