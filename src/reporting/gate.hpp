// The error-report consent gate, shared by the whole application: the
// consent flag (one atomic boolean shared with the settings store, which
// keeps it true exactly while the user has allowed error reports and has
// been told what they hold), the user's home folder for scrubbing, the scope
// tags added to every report, and the reports already sent in this run.
// Every report passes `before_send` and every breadcrumb
// `before_breadcrumb`. Safe from any thread: the flag is read without a lock,
// the sent reports and the tags each have their own mutex, never held
// together.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "reporting/report.hpp"
#include "sites/pokerstars/client_info.hpp"
#include "sites/site_id.hpp"

namespace reporting {

// Distinct reports sent in one run, at most.
inline constexpr std::size_t reports_per_run = 50;

class Gate {
public:
    // A gate over `consent`, the flag the settings store also holds, with
    // the scope tags "os" and "arch" of this build.
    explicit Gate(std::shared_ptr<std::atomic<bool>> consent, std::optional<std::string> home = std::nullopt);

    // Whether error reports may be sent now.
    bool is_open() const { return consent_ && consent_->load(); }

    // The shared consent flag.
    const std::shared_ptr<std::atomic<bool>>& consent() const { return consent_; }

    // The home folder the scrubber replaces by "~"; nothing when unknown.
    std::optional<std::string_view> home() const;

    // Whether a report of this key would be held back: sent already, or the
    // run's reports used up. One lookup, for the path of a repeated error.
    bool holds_back(std::uint64_t key) const;

    // The before-send step: whether `report` may go, after consent, the
    // once-per-run rule and the limit, with the scope tags added, stripped
    // and scrubbed.
    bool before_send(Report& report);

    // The before-breadcrumb step: the breadcrumb scrubbed; always kept.
    bool before_breadcrumb(nlohmann::json& breadcrumb) const;

    // Detection found this site's client (or none): replaces the tags
    // "site" and "client_version" and the refusal reports' client locale.
    void client_known(sites::SiteId site, const std::optional<sites::pokerstars::ClientInfo>& client);

    // The scope tags now.
    std::map<std::string, std::string> tags() const;

private:
    // Whether the key is new and the limit not reached; the key is kept.
    bool admit(std::uint64_t key);

    std::shared_ptr<std::atomic<bool>> consent_;
    std::optional<std::string> home_;
    mutable std::mutex sent_mutex_;
    std::unordered_set<std::uint64_t> sent_;
    mutable std::mutex tags_mutex_;
    std::map<std::string, std::string> tags_;
};

// The user's home folder as the system reports it (HOME, else the password
// database); nothing when neither names one.
std::optional<std::string> home_folder();

}  // namespace reporting
