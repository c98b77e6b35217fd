/*
 * Keeps a table of exchange rates current, starting from a cache file and adding days fetched over
 * HTTP. run() repeats pass(), which picks the first day to ask for, fetches and parses the answer,
 * merges it into a copy, writes the file and then swaps the shared pointer. Readers take that
 * pointer through table() and keep an unchanging snapshot. One mutex guards the pointer, another
 * the time of the last fetch.
 */
#include "rates/exchange_rates.hpp"

#include <pthread.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>
#include <fmt/format.h>

#include "http/client.hpp"
#include "logging/log.hpp"
#include "runtime/shared_state.hpp"
#include "support/files.hpp"
#include "support/try.hpp"

namespace rates {

namespace {

constexpr std::string_view rates_log_target = "rates";
// The answer is a few hundred kilobytes for a decade of days; anything far
// larger is not the bank's answer.
constexpr std::size_t answer_limit = 16 * 1024 * 1024;

// The zero padding matters: pass() compares days as text, which follows the calendar only at fixed
// width.
std::string utc_today() {
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day day{now};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                       static_cast<unsigned>(day.day()));
}

// Days before `later`, both real dates; none when either does not read.
std::optional<std::int64_t> days_between(std::string_view earlier, std::string_view later) {
    if (!is_day(earlier) || !is_day(later))
        return std::nullopt;
    // std::stoi throws on text that is no number and the offsets expect YYYY-MM-DD, so this relies
    // on the is_day checks above.
    auto to_days = [](std::string_view text) {
        const int year = std::stoi(std::string(text.substr(0, 4)));
        const unsigned month = static_cast<unsigned>(std::stoi(std::string(text.substr(5, 2))));
        const unsigned day = static_cast<unsigned>(std::stoi(std::string(text.substr(8, 2))));
        return std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    };
    // Signed: 2024-01-01 to 2024-01-08 gives 7, the reverse gives -7.
    return (to_days(later) - to_days(earlier)).count();
}

void warn_malformed(std::size_t malformed, std::string_view where) {
    if (malformed > 0)
        logging::warn(rates_log_target, "Skipped exchange rates of malformed days",
                      {logging::field("lines", malformed), logging::field("from", where)});
}

std::string query_address(const std::string& address, std::string_view day) {
    // The day is checked before it gets here, so it needs no escaping.
    return fmt::format("{}{}?startPeriod={}&format=csvdata&detail=dataonly", address, rates_path, day);
}

}  // namespace

// No currency here means conversion is off: pass() then fetches nothing and conversion() gives
// none. The type checks come first because get_ref throws on a value that is no string.
std::optional<hands::Currency> shown_currency(const settings::Settings& settings) {
    if (!settings.money || !settings.money->is_object())
        return std::nullopt;
    auto found = settings.money->find("currency");
    if (found == settings.money->end() || !found->is_string())
        return std::nullopt;
    return hands::currency_from_key(found->get_ref<const std::string&>());
}

ExchangeRates::ExchangeRates(std::filesystem::path path, std::shared_ptr<support::Channel<bool>> waker)
    : path_(std::move(path)), waker_(std::move(waker)) {
    auto text = support::files::read_file(path_);
    std::size_t malformed = 0;
    // A cache file that cannot be read leaves an empty table instead of failing, and a later pass
    // asks for everything from the start day.
    current_ = std::make_shared<const Rates>(text ? Rates::from_file(*text, &malformed) : Rates{});
    warn_malformed(malformed, "the cache file");
}

void ExchangeRates::wake() {
    std::lock_guard lock(waker_mutex_);
    if (waker_)
        waker_->send(true);
}

std::shared_ptr<const Rates> ExchangeRates::table() const {
    std::shared_lock lock(current_mutex_);
    return current_;
}

std::optional<Conversion> ExchangeRates::conversion(const settings::Settings& settings) const {
    auto shown = shown_currency(settings);
    if (!shown)
        return std::nullopt;
    std::shared_ptr<const Rates> held = table();
    // An empty table gives no conversion at all; otherwise Conversion::rate would fall back to 1.0
    // and amounts would change currency without changing value.
    if (!held || held->empty())
        return std::nullopt;
    return Conversion{std::move(held), db::time::Zone::named(settings.time_zone), *shown};
}

void ExchangeRates::keep(const Rates& table) const {
    auto written = support::files::replace_through(path_, support::files::sibling(path_, "tmp"), table.to_file());
    // A failed write is only logged; pass() still publishes the merged table in memory.
    if (!written)
        logging::warn(rates_log_target, fmt::format("Could not keep the exchange rates: {}", written.error().message()));
}

// True only when a changed table was published. Nothing due, a fetch too soon after the last and a
// failure all give false.
bool ExchangeRates::pass(const Services& services) {
    if (!shown_currency(services.settings()))
        return false;
    const std::optional<std::string> first_day = services.first_day ? services.first_day() : std::nullopt;
    const std::string today = services.today ? services.today() : utc_today();

    // Held until the pass returns, the fetch included, so two passes never fetch at once. A second
    // caller waits here and then measures the spacing from the start of the first one's fetch.
    std::unique_lock fetch_lock(last_fetch_mutex_);
    const auto now = std::chrono::steady_clock::now();
    if (last_fetch_ && now - *last_fetch_ < fetch_spacing)
        return false;

    std::shared_ptr<const Rates> held = table();
    const std::string start_day = first_day.value_or(today);
    std::string from;
    // An empty table asks from the start day, and so does one whose earliest day lies six or more
    // days after it. With a start of 2024-01-01, an earliest day of 2024-01-08 leaves a gap of 7
    // and fetches again, while 2024-01-05 leaves 4 and counts as covered.
    if (held->empty()) {
        from = start_day;
    } else if (auto gap = days_between(start_day, held->days.begin()->first); gap && *gap >= 6) {
        from = start_day;
    } else if (held->days.rbegin()->first < today) {
        // Asks again from the newest held day itself; its repeated entry simply overwrites the
        // held one in the merge.
        from = held->days.rbegin()->first;
    } else {
        // last_fetch_ stays untouched, so a pass that finds nothing due does not delay the next
        // one.
        return false;
    }
    // A start day that is no date would make a request the bank refuses.
    if (!is_day(from)) {
        logging::warn(rates_log_target, "Could not fetch the exchange rates: the first day to ask for is no date");
        // Counts as an attempt, so this warning too is held to the fetch spacing.
        last_fetch_ = now;
        return false;
    }

    // Set before the request, so a failed fetch also waits out the spacing before the next try.
    last_fetch_ = now;
    auto body = fetch(services.address, from, services.timeout, services.cancel.get());
    if (!body) {
        logging::warn(rates_log_target, fmt::format("Could not fetch the exchange rates: {}", body.error()));
        return false;
    }
    std::size_t malformed = 0;
    auto fetched = Rates::from_ecb(*body, &malformed);
    warn_malformed(malformed, "the answer");
    if (!fetched) {
        logging::warn(rates_log_target, fmt::format("Could not use the exchange rates: {}", fetched.error()));
        return false;
    }
    // Merges into a copy because readers may still hold the current table. Fetched days replace
    // held ones, and days missing from the answer remain.
    Rates merged = *held;
    for (auto& [day, values] : fetched->days)
        merged.days.insert_or_assign(day, values);
    if (merged == *held)
        return false;
    // The file is written before current_mutex_ is taken, so readers never wait for the disk.
    keep(merged);
    logging::info(rates_log_target, "Exchange rates brought up to date",
                  {logging::field("days", merged.days.size())});
    {
        std::unique_lock lock(current_mutex_);
        current_ = std::make_shared<const Rates>(std::move(merged));
    }
    return true;
}

std::expected<std::string, std::string> fetch(const std::string& address, std::string_view day,
                                              std::chrono::milliseconds timeout, const std::atomic<bool>* cancel) {
    http::Request request;
    request.url = query_address(address, day);
    request.timeout = timeout;
    request.limit = answer_limit;
    request.redirects = 3;
    request.text = false;
    // Only a bare pointer is passed on, so the caller must keep the flag alive until fetch
    // returns.
    request.cancel = cancel;
    auto answer = TRY(http::send(request));
    // Checked before the status, so an oversized answer is reported as too long even when it is an
    // error page.
    if (answer.too_long)
        return std::unexpected(std::string("the answer is too long"));
    // libcurl's own words for a refusal, as the log has always shown them.
    if (answer.status >= 400)
        return std::unexpected(fmt::format("The requested URL returned error: {}", answer.status));
    if (!answer.body)
        return std::unexpected(std::string("the answer broke off"));
    return std::move(*answer.body);
}

void run(ExchangeRates& rates, const Services& services, support::Channel<bool>& wakes) {
    while (true) {
        if (rates.pass(services) && services.changed)
            services.changed();
        // A wake and a timeout both lead to another pass, and the received value is ignored.
        // Closing the channel ends the loop, but only once the pass in progress has returned.
        wakes.receive_for(pass_spacing);
        if (wakes.is_closed())
            return;
    }
}

}  // namespace rates
