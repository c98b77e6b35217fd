// The poker client apps whose windows the overlay follows, each with its
// site, and the running table simulator's process number. The follow loop
// keeps one under a reader-writer lock shared with the window source. A
// plain value; its functions are pure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <shared_mutex>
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

// The follow loop's client record, shared with the window source: the loop
// writes it under the write lock, the source copies it under the read lock.
struct SharedClients {
    mutable std::shared_mutex mutex;
    Clients clients;

    // A copy taken under the read lock.
    Clients copy() const {
        std::shared_lock lock(mutex);
        return clients;
    }
};

}  // namespace overlay::source
