// The answer the last site detection gave, kept for the length of the run so
// that a detection that finds nothing new logs nothing. Registered empty at
// start-up; only the command "detect_sites" reads and writes it, under its
// mutex.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "sites/site_check.hpp"

namespace app {

struct LastDetection {
    std::mutex mutex;
    std::optional<std::vector<sites::SiteCheck>> checks;
};

}  // namespace app
