// Reads back the end of the newest log file for a bug report. Lines that may
// carry text of the user's hands (target "local_only" and a few refusals of
// the hand parsers) are left out, as they never leave the computer. Only
// reads; safe from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace logging {

// The last `count` kept lines of the newest log file in `folder`, joined by
// line feeds (none at the end); empty when there is nothing to read.
std::string tail(const std::filesystem::path& folder, std::size_t count);

}  // namespace logging
