/*
 * Wires the exchange rates into the running application and starts their background thread. The
 * channel, the cancel flag and the ExchangeRates object are shared pointers, held both by the
 * thread's closure and by what start registers in the state. Shutdown goes through RatesThread,
 * whose destructor raises the flag, closes the channel and then joins. The callbacks in Services
 * give the thread its settings, the earliest day and a way to announce a changed table.
 */
#include <pthread.h>

#include <atomic>
#include <thread>

#include <fmt/format.h>

#include "db/database.hpp"
#include "logging/log.hpp"
#include "rates/exchange_rates.hpp"
#include "runtime/shared_state.hpp"
#include "settings/settings_store.hpp"
#include "watcher/hands_changed.hpp"

namespace rates {

namespace {

// The "rates" thread, stopped and joined when the application's state goes.
class RatesThread {
public:
    RatesThread(std::shared_ptr<support::Channel<bool>> wakes, std::shared_ptr<std::atomic<bool>> cancel)
        : wakes_(std::move(wakes)), cancel_(std::move(cancel)) {}
    RatesThread(const RatesThread&) = delete;
    RatesThread& operator=(const RatesThread&) = delete;
    // Both signals must come before the join: the flag makes a request under way give up, and
    // closing the channel ends the wait between passes. Without them the join could last as long
    // as the request or the wait.
    ~RatesThread() {
        cancel_->store(true);
        wakes_->close();
        // The thread is not joinable when it could not be started, and joining it then would
        // throw.
        if (thread_.joinable())
            thread_.join();
    }

    void keep(std::thread thread) { thread_ = std::move(thread); }

private:
    std::shared_ptr<support::Channel<bool>> wakes_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::thread thread_;
};

std::optional<std::string> first_hand_day(const std::shared_ptr<db::Database>& database) {
    if (!database)
        return std::nullopt;
    auto day = database->read([](db::sqlite::Connection& connection) {
        return connection.query_value<std::optional<std::string>>("SELECT min(day) FROM hands");
    });
    // Three wrappers are checked before the text is reached. With no hands stored, SQL's min()
    // still yields a row, but its value is NULL, so the innermost one is empty.
    if (!day || !*day || !**day)
        return std::nullopt;
    return ***day;
}

}  // namespace

void start(runtime::SharedState& state, const std::filesystem::path& data_folder, std::string address) {
    auto wakes = std::make_shared<support::Channel<bool>>();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto rates = std::make_shared<ExchangeRates>(data_folder / cache_file_name, wakes);
    state.manage(rates);
    auto holder = std::make_shared<RatesThread>(wakes, cancel);
    // The holder is registered before its thread exists, so a failed start below leaves only an
    // empty holder and the cached table can still be used.
    state.manage(holder);

    Services services;
    // The thread keeps what it reads from; the application's state itself is
    // only reached to tell the windows, never once the application ends.
    services.settings = [store = state.get<settings::SettingsStore>()] {
        return store ? store->get() : settings::Settings{};
    };
    services.first_day = [database = state.get<db::Database>()] { return first_hand_day(database); };
    services.changed = [&state, cancel] {
        if (!cancel->load())
            watcher::hands_changed(state);
    };
    services.address = std::move(address);
    services.cancel = cancel;
    try {
        // The closure owns its services and shares the rates and the channel, so nothing it uses
        // depends on the locals of start, which returns at once.
        holder->keep(std::thread([rates, wakes, services = std::move(services)] {
            pthread_setname_np(pthread_self(), "rates");
            run(*rates, services, *wakes);
        }));
    } catch (const std::system_error& error) {
        logging::error("rates", fmt::format("Could not start bringing the exchange rates up to date: {}",
                                            error.code().message()));
    }
}

}  // namespace rates
