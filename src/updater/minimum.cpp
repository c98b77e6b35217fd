/*
 * Compares the running version with the manifest's optional minimum through read_version and
 * compare, answering false whenever either side gives nothing to compare.
 */
#include "updater/minimum.hpp"

#include <nlohmann/json.hpp>

#include "logging/log.hpp"
#include "updater/version.hpp"

namespace updater {

bool below_minimum(const json::Value& manifest, std::string_view running) {
    if (!manifest.is_object())
        return false;
    const auto found = manifest.find("minimumVersion");
    if (found == manifest.end())
        return false;
    // Stays empty for a value that is not a string, such as the number 2, which then ends in the
    // same logged error as unreadable text.
    std::optional<Version> minimum;
    if (found->is_string())
        minimum = read_version(found->get_ref<const std::string&>());
    const std::optional<Version> current = read_version(running);
    if (!minimum || !current) {
        logging::error("app", "latest.json's minimumVersion did not read as a version",
                       {logging::field("minimum", json::write(*found)), logging::text("current", running)});
        return false;
    }
    return compare(*current, *minimum) < 0;
}

}  // namespace updater
