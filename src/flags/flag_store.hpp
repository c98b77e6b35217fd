// The feature-flag store: the installation's lasting install id and the
// last flags the maker's API handed out, kept across restarts in
// "flags.json" in the config folder. The polling thread (polling.hpp) is the
// only one that changes the flags; any thread may read them. Two locks, the
// flags' and the nudge's, never held together nor during a request.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "flags/saved.hpp"
#include "http/client.hpp"
#include "json/json.hpp"
#include "support/channel.hpp"

namespace flags {

inline constexpr std::chrono::seconds request_timeout{15};

using Send = std::function<std::expected<http::Answer, std::string>(const http::Request&)>;

// A new install id: 32 lower-case hexadecimal digits of random bytes.
std::string new_install_id();

// Writes the record to `path` through a sibling renamed over it, making the
// folder when it is missing; a failure is only logged.
void write(const std::filesystem::path& path, const Saved& saved);

class FlagStore {
public:
    // Reads "flags.json" in `config_folder`; makes and writes a new install
    // id when the file is missing, unreadable or holds none. Asks the flags
    // at `origin` (scheme and host) followed by "/flags". Never fails.
    static std::shared_ptr<FlagStore> open(const std::filesystem::path& config_folder, std::string origin,
                                           Send send = http::send);

    // A copy of the flags held now (an object).
    json::Value get_flags() const;

    // The install id (fixed for the run).
    std::string install_id() const;

    // Asks the server once: the new flags when they differ from those held
    // and have replaced them (and been written), nothing otherwise.
    std::optional<json::Value> refresh();

    // Asks the polling thread for an early ask; nothing before it started.
    void ask_soon();

    // Puts the sending end of a new polling thread's nudge channel in place
    // of any earlier one.
    void set_nudge(std::shared_ptr<support::Channel<bool>> nudge);

    // The address of the flags request for this installation.
    std::string address() const;

    const std::filesystem::path& path() const { return path_; }

private:
    FlagStore(std::filesystem::path path, Saved saved, std::string origin, Send send);

    const std::filesystem::path path_;
    const std::string origin_;
    const Send send_;
    mutable std::mutex saved_mutex_;
    Saved saved_;
    std::mutex nudge_mutex_;
    std::shared_ptr<support::Channel<bool>> nudge_;
};

}  // namespace flags
