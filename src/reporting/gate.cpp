/*
 * Decides whether a report may leave and cleans it on the way out. A report passes consent, then
 * admission by its key, then tagging, stripping and scrubbing, and the first refusal ends the
 * path. The tags are copied out under their lock, so the later steps run without it.
 */
#include "reporting/gate.hpp"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "reporting/refusals/client_locale.hpp"
#include "reporting/scrub_strings.hpp"
#include "reporting/strip.hpp"
#include "support/build.hpp"

namespace reporting {

Gate::Gate(std::shared_ptr<std::atomic<bool>> consent, std::optional<std::string> home)
    : consent_(std::move(consent)), home_(std::move(home)) {
    tags_["os"] = support::build_os;
    tags_["arch"] = support::build_arch;
}

std::optional<std::string_view> Gate::home() const {
    if (!home_)
        return std::nullopt;
    return std::string_view(*home_);
}

bool Gate::holds_back(std::uint64_t key) const {
    std::lock_guard lock(sent_mutex_);
    return sent_.size() >= reports_per_run || sent_.contains(key);
}

// Test and insertion share one lock, so of two threads with the same key only one gets true.
bool Gate::admit(std::uint64_t key) {
    std::lock_guard lock(sent_mutex_);
    if (sent_.size() >= reports_per_run)
        return false;
    return sent_.insert(key).second;
}

bool Gate::before_send(Report& report) {
    if (!is_open())
        return false;
    // Consent is tested first, so a report refused for lack of it does not use up its key and may
    // still go later.
    if (!admit(report_key(report)))
        return false;
    for (const auto& [name, value] : tags())
        set_tag(report, name, value);
    strip(report);
    scrub_strings(report.event, home());
    return true;
}

bool Gate::before_breadcrumb(nlohmann::json& breadcrumb) const {
    scrub_strings(breadcrumb, home());
    return true;
}

void Gate::client_known(sites::SiteId site, const std::optional<sites::pokerstars::ClientInfo>& client) {
    {
        // Both tags are erased first, so a client without a version does not keep the previous
        // client's.
        std::lock_guard lock(tags_mutex_);
        tags_.erase("site");
        tags_.erase("client_version");
        if (client) {
            tags_["site"] = sites::name(site);
            if (client->version)
                tags_["client_version"] = *client->version;
        }
    }
    refusals::client_locale_known(client ? client->locale : std::nullopt);
}

std::map<std::string, std::string> Gate::tags() const {
    std::lock_guard lock(tags_mutex_);
    return tags_;
}

std::optional<std::string> home_folder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home);
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // The entry's strings lie in the local buffer, so the folder is copied before returning.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0')
        return std::string(found->pw_dir);
    return std::nullopt;
}

}  // namespace reporting
