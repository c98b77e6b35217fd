// Reading a front-end command's site argument: the value under the argument's
// key must be one of the four site key texts. Pure function, any thread.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "app/args.hpp"
#include "sites/site_id.hpp"

namespace app {

// The site named by argument `key` of the command; the command bridge's
// invalid-args error when the key is missing or names no site, so that the
// command fails before its own code runs.
inline std::expected<sites::SiteId, std::string> site_from_command(const json::Value& args, const Context& context,
                                                                   std::string_view key) {
    return arg(args, context, key, sites::read_site);
}

}  // namespace app
