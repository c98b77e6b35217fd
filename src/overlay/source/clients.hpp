// The poker client apps whose windows the overlay follows, each with its
// site, and the running table simulator's process number. The follow loop
// keeps one under a reader-writer lock shared with the window source. A
// plain value; its functions are pure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "sites/site_id.hpp"

namespace overlay::source {

struct Clients {
    std::vector<std::pair<sites::SiteId, std::filesystem::path>> clients;  // in the order found
    std::optional<std::uint32_t> simulator;                                // the table simulator's process

    // The site of the first client app the executable lies in (components
    // compared as bytes, else lower-cased); nothing when none holds it.
    std::optional<sites::SiteId> site_of(const std::filesystem::path& executable) const;

    friend bool operator==(const Clients&, const Clients&) = default;
};

}  // namespace overlay::source
