// The exchange-rate service: the shared table of daily rates with its cache
// file, and the "rates" thread that brings it up to date from the central
// bank's daily reference rates while the user shows money in one currency.
// Query threads take a Conversion (a pointer to the immutable table of the
// moment) without waiting for the network; only the thread replaces the
// table. Every member is safe from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>

#include "rates/conversion.hpp"
#include "rates/rates.hpp"
#include "settings/settings.hpp"
#include "support/channel.hpp"

namespace runtime {
class SharedState;
}

namespace rates {

inline constexpr std::string_view cache_file_name = "exchange-rates.csv";
// The path after the bank's address.
inline constexpr std::string_view rates_path = "/service/data/EXR/D.USD+GBP+CAD.EUR.SP00.A";
// At most one request in this many seconds.
inline constexpr std::chrono::seconds fetch_spacing{10'800};
// A pass runs at least this often, woken or not.
inline constexpr std::chrono::seconds pass_spacing{3'600};

// What a pass needs of the rest of the application.
struct Services {
    // A snapshot of the settings.
    std::function<settings::Settings()> settings;
    // The earliest local day of any stored hand, or none.
    std::function<std::optional<std::string>()> first_day;
    // Called after the table changed (tells every window).
    std::function<void()> changed;
    // The bank's address (scheme and host) before `rates_path`.
    std::string address;
    // The overall time limit of one request.
    std::chrono::milliseconds timeout{30'000};
    // Today's UTC date; the system's when empty (tests pin it).
    std::function<std::string()> today;
    // Set when the application ends: a request under way gives up.
    std::shared_ptr<const std::atomic<bool>> cancel;
};

// The shown currency the settings choose: exactly "eur", "usd", "gbp" or
// "cad" under `money.currency`; none otherwise.
std::optional<hands::Currency> shown_currency(const settings::Settings& settings);

class ExchangeRates {
public:
    // The table read from the cache file at `path` (empty when it cannot be
    // read), no fetch yet, and the sending end of the wake channel.
    ExchangeRates(std::filesystem::path path, std::shared_ptr<support::Channel<bool>> waker);

    // Makes the thread start a pass at once; never blocks for long.
    void wake();

    // The conversion for a command's settings snapshot: none unless a
    // currency is chosen and rates are held.
    std::optional<Conversion> conversion(const settings::Settings& settings) const;

    // The table of the moment.
    std::shared_ptr<const Rates> table() const;

    // One pass of the thread: fetches when the currency is chosen, days are
    // missing and no fetch started in the last three hours; keeps and
    // shares a changed table. Whether the table changed (the caller then
    // tells the windows).
    bool pass(const Services& services);

    const std::filesystem::path& path() const { return path_; }

    // Writes the table to the cache file through a sibling renamed over it,
    // so that a crash mid-write leaves the old file whole (logged when the
    // write fails).
    void keep(const Rates& table) const;

private:
    const std::filesystem::path path_;
    mutable std::shared_mutex current_mutex_;
    std::shared_ptr<const Rates> current_;
    std::mutex last_fetch_mutex_;
    std::optional<std::chrono::steady_clock::time_point> last_fetch_;
    std::mutex waker_mutex_;
    std::shared_ptr<support::Channel<bool>> waker_;
};

// The bank's daily rates from `day` on, as CSV text; the client's
// description of the failure otherwise.
std::expected<std::string, std::string> fetch(const std::string& address, std::string_view day,
                                              std::chrono::milliseconds timeout,
                                              const std::atomic<bool>* cancel = nullptr);

// The thread's body: a pass, then a wait for a wake of at most an hour,
// until the channel is closed.
void run(ExchangeRates& rates, const Services& services, support::Channel<bool>& wakes);

// Reads the cache in `data_folder`, registers ExchangeRates in `state` and
// starts the "rates" thread (logged when it cannot start). The bank's
// address is `address`.
void start(runtime::SharedState& state, const std::filesystem::path& data_folder, std::string address);

}  // namespace rates
