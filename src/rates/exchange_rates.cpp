#include "rates/exchange_rates.hpp"

#include <pthread.h>

#include <chrono>
#include <thread>

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <fmt/format.h>

#include "logging/log.hpp"
#include "runtime/shared_state.hpp"
#include "support/files.hpp"

namespace rates {

namespace {

constexpr std::string_view rates_log_target = "rates";
// The answer is a few hundred kilobytes for a decade of days; anything far
// larger is not the bank's answer.
constexpr std::size_t answer_limit = 16 * 1024 * 1024;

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
    auto to_days = [](std::string_view text) {
        const int year = std::stoi(std::string(text.substr(0, 4)));
        const unsigned month = static_cast<unsigned>(std::stoi(std::string(text.substr(5, 2))));
        const unsigned day = static_cast<unsigned>(std::stoi(std::string(text.substr(8, 2))));
        return std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    };
    return (to_days(later) - to_days(earlier)).count();
}

void warn_malformed(std::size_t malformed, std::string_view where) {
    if (malformed > 0)
        logging::warn(rates_log_target, "Skipped exchange rates of malformed days",
                      {logging::field("lines", malformed), logging::field("from", where)});
}

struct Body {
    std::string text;
    bool too_long = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t bytes = size * count;
    if (body->text.size() + bytes > answer_limit) {
        body->too_long = true;
        return 0;
    }
    body->text.append(data, bytes);
    return bytes;
}

int give_up_when_cancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

std::string query_address(const std::string& address, std::string_view day) {
    // The day is checked before it gets here, so it needs no escaping.
    return fmt::format("{}{}?startPeriod={}&format=csvdata&detail=dataonly", address, rates_path, day);
}

}  // namespace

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
    if (!held || held->empty())
        return std::nullopt;
    return Conversion{std::move(held), db::time::Zone::named(settings.time_zone), *shown};
}

void ExchangeRates::keep(const Rates& table) const {
    auto written = support::files::replace_through(path_, support::files::sibling(path_, "tmp"), table.to_file());
    if (!written)
        logging::warn(rates_log_target, fmt::format("Could not keep the exchange rates: {}", written.error().message()));
}

bool ExchangeRates::pass(const Services& services) {
    if (!shown_currency(services.settings()))
        return false;
    const std::optional<std::string> first_day = services.first_day ? services.first_day() : std::nullopt;
    const std::string today = services.today ? services.today() : utc_today();

    std::unique_lock fetch_lock(last_fetch_mutex_);
    const auto now = std::chrono::steady_clock::now();
    if (last_fetch_ && now - *last_fetch_ < fetch_spacing)
        return false;

    std::shared_ptr<const Rates> held = table();
    const std::string start_day = first_day.value_or(today);
    std::string from;
    if (held->empty()) {
        from = start_day;
    } else if (auto gap = days_between(start_day, held->days.begin()->first); gap && *gap >= 6) {
        from = start_day;
    } else if (held->days.rbegin()->first < today) {
        from = held->days.rbegin()->first;
    } else {
        return false;
    }
    // A start day that is no date would make a request the bank refuses.
    if (!is_day(from)) {
        logging::warn(rates_log_target, "Could not fetch the exchange rates: the first day to ask for is no date");
        last_fetch_ = now;
        return false;
    }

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
    Rates merged = *held;
    for (auto& [day, values] : fetched->days)
        merged.days.insert_or_assign(day, values);
    if (merged == *held)
        return false;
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
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK)
        return std::unexpected(std::string(curl_easy_strerror(initialised)));
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return std::unexpected(std::string("the HTTP client could not start"));
    const std::string url = query_address(address, day);
    Body body;
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl.get(), CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "Tarsk HUD");
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    if (cancel != nullptr) {
        curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, give_up_when_cancelled);
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    }
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) {
        if (body.too_long)
            return std::unexpected(std::string("the answer is too long"));
        return std::unexpected(message[0] != '\0' ? std::string(message) : std::string(curl_easy_strerror(code)));
    }
    return std::move(body.text);
}

void run(ExchangeRates& rates, const Services& services, support::Channel<bool>& wakes) {
    while (true) {
        if (rates.pass(services) && services.changed)
            services.changed();
        wakes.receive_for(pass_spacing);
        if (wakes.is_closed())
            return;
    }
}

}  // namespace rates
