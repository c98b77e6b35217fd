/*
 * Drives the exchange-rate fetcher against a local HTTP server, from a single request through the
 * cache file to the thread that waits for wakes. Constructing an ExchangeRates reads the cache;
 * pass() then decides whether to ask, merges the answer, writes the file and returns true when the
 * table gained something. A fixed today and the recorded start days make the choice of request
 * checkable. The last test kills a writing process to see that the file still holds one whole
 * table.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/db_test_support.hpp"
#include "rates/exchange_rates.hpp"
#include "support/files.hpp"

namespace {

using rates::Rates;

constexpr std::string_view header_line = "KEY,FREQ,CURRENCY,CURRENCY_DENOM,EXR_TYPE,EXR_SUFFIX,TIME_PERIOD,OBS_VALUE\n";

// Writes three rows a day, each value being units of the currency for one euro. Days go in
// unchecked, so a test can pass a malformed one.
std::string answer_for(std::initializer_list<std::string_view> days, std::string_view usd = "1.1") {
    std::string body(header_line);
    for (std::string_view day : days)
        for (auto [code, value] : {std::pair{"USD", usd}, {"GBP", std::string_view("0.85")}, {"CAD", std::string_view("1.45")}})
            body += fmt::format("EXR.D.{0}.EUR.SP00.A,D,{0},EUR,SP00,A,{1},{2}\n", code, day, value);
    return body;
}

// A loopback stand-in for the bank: answers what the test sets and keeps
// the start day of every request.
class FakeBank {
public:
    FakeBank() {
        // Routes are regular expressions: the path's dots and pluses are escaped.
        server_.Get(R"(/service/data/EXR/D\.USD\+GBP\+CAD\.EUR\.SP00\.A)", [this](const httplib::Request& request,
                                                                                   httplib::Response& response) {
            {
                // The handler runs on a server thread while the test reads from its own. The lock
                // ends before the delay, so starts() needn't wait out a slow answer.
                std::lock_guard lock(mutex_);
                starts_.push_back(request.get_param_value("startPeriod"));
                formats_ok_ = request.get_param_value("format") == "csvdata" &&
                              request.get_param_value("detail") == "dataonly";
            }
            if (delay_.count() > 0)
                std::this_thread::sleep_for(delay_);
            response.status = status_;
            response.set_content(body_, "text/csv");
        });
        // Binding before the thread starts gives the port at once, and a port picked by the system
        // keeps parallel runs from colliding. The wait below makes sure the server is up before a
        // request or the destructor's stop() comes.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeBank() {
        // stop() has to come first, as it makes listen_after_bind return; otherwise join() would
        // wait forever.
        server_.stop();
        thread_.join();
    }

    std::string address() const { return fmt::format("http://127.0.0.1:{}", port_); }
    // Call this while no request is under way: the handler reads body and status without the
    // mutex. Leaving out the status sets an earlier error back to 200.
    void answer(std::string body, int status = 200) {
        body_ = std::move(body);
        status_ = status;
    }
    void delay(std::chrono::milliseconds delay) { delay_ = delay; }
    std::vector<std::string> starts() {
        std::lock_guard lock(mutex_);
        return starts_;
    }
    bool formats_ok() {
        std::lock_guard lock(mutex_);
        return formats_ok_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> starts_;
    bool formats_ok_ = false;
    std::string body_;
    int status_ = 200;
    std::chrono::milliseconds delay_{0};
};

settings::Settings with_currency(std::string_view currency) {
    settings::Settings settings;
    settings.money = settings::PageValue(json::Value{{"currency", std::string(currency)}});
    return settings;
}

class ExchangeRatesService : public testing::Test {
protected:
    rates::Services services(std::string_view currency = "eur", std::optional<std::string> first_day = std::nullopt) {
        rates::Services out;
        // The lambda owns a copy of the text, because it may be called after the string_view's
        // source is gone.
        out.settings = [currency = std::string(currency)] { return with_currency(currency); };
        out.first_day = [first_day] { return first_day; };
        out.address = bank.address();
        out.timeout = std::chrono::milliseconds(2000);
        out.today = [] { return std::string("2024-01-09"); };
        return out;
    }

    std::filesystem::path cache() const { return folder / "exchange-rates.csv"; }

    db_test::TempFolder folder;
    db_test::LogCapture log;
    FakeBank bank;
};

TEST_F(ExchangeRatesService, BringsTheTableUpToDateAndKeepsIt) {
    bank.answer(answer_for({"2024-01-08", "2024-01-09"}));
    rates::ExchangeRates exchange(cache(), nullptr);
    EXPECT_FALSE(exchange.conversion(with_currency("eur")));
    ASSERT_TRUE(exchange.pass(services())) << testing::PrintToString(log.messages(logging::Level::warn));
    // Nothing is cached and no first day is known, so the request starts at today. The answer also
    // holds the day before, and both are kept.
    EXPECT_EQ(bank.starts(), std::vector<std::string>{"2024-01-09"});
    EXPECT_TRUE(bank.formats_ok());
    EXPECT_EQ(exchange.table()->days.size(), 2u);
    EXPECT_EQ(log.count("Exchange rates brought up to date"), 1u);
    auto kept = support::files::read_file(cache());
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, exchange.table()->to_file());
    EXPECT_FALSE(std::filesystem::exists(support::files::sibling(cache(), "tmp")));
    auto conversion = exchange.conversion(with_currency("usd"));
    ASSERT_TRUE(conversion);
    EXPECT_DOUBLE_EQ(conversion->rate(hands::Currency::eur, "2024-01-09"), 1.1);
    // auto chooses no currency, and codes are matched by case, so EUR chooses none either.
    EXPECT_FALSE(exchange.conversion(with_currency("auto")));
    EXPECT_FALSE(exchange.conversion(with_currency("EUR")));

    // A wake soon after asks nothing.
    EXPECT_FALSE(exchange.pass(services()));
    EXPECT_EQ(bank.starts().size(), 1u);

    // A restart reads the cache.
    rates::ExchangeRates again(cache(), nullptr);
    EXPECT_EQ(*again.table(), *exchange.table());
}

TEST_F(ExchangeRatesService, AsksOnlyForWhatIsMissing) {
    ASSERT_TRUE(support::files::write_synced(cache(), "2024-01-08,1.1,0.85,1.45\n"));
    bank.answer(answer_for({"2024-01-08"}));
    {
        // Five days before the first held day: the latest held day is asked again.
        rates::ExchangeRates exchange(cache(), nullptr);
        // The first day lies five days before the held 2024-01-08 and still counts as covered, so
        // no older days are asked for. The answer repeats the held day, the table stays the same
        // and pass() returns false.
        EXPECT_FALSE(exchange.pass(services("eur", "2024-01-03")));
        EXPECT_EQ(bank.starts(), std::vector<std::string>{"2024-01-08"});
        // Nothing new: no write, no notice.
        EXPECT_EQ(log.count("Exchange rates brought up to date"), 0u);
    }
    {
        rates::ExchangeRates exchange(cache(), nullptr);
        bank.answer(answer_for({"2024-01-02", "2024-01-03"}));
        // Six days before is too wide a gap, so the request starts at the first day itself. Two
        // new days join the held one.
        EXPECT_TRUE(exchange.pass(services("eur", "2024-01-02")));
        ASSERT_FALSE(bank.starts().empty());
        EXPECT_EQ(bank.starts().back(), "2024-01-02");
        EXPECT_EQ(exchange.table()->days.size(), 3u);
    }
    {
        // Up to date: no request at all; nor without a chosen currency.
        auto up_to_date = services("gbp");
        // With today on the latest held day there is nothing to ask for. The auto services keep
        // 2024-01-09, a day not held, so there the missing currency stops the request.
        up_to_date.today = [] { return std::string("2024-01-08"); };
        rates::ExchangeRates exchange(cache(), nullptr);
        EXPECT_FALSE(exchange.pass(up_to_date));
        EXPECT_FALSE(exchange.pass(services("auto")));
        EXPECT_EQ(bank.starts().size(), 2u);
    }
}

TEST_F(ExchangeRatesService, SkipsMalformedDaysWithAWarning) {
    // The second day lacks its leading zeros. Its three rows go with one warning, while the good
    // day gets in and the pass succeeds.
    std::string body = answer_for({"2024-01-09", "2024-1-9"});
    bank.answer(body);
    rates::ExchangeRates exchange(cache(), nullptr);
    ASSERT_TRUE(exchange.pass(services()));
    EXPECT_EQ(exchange.table()->days.size(), 1u);
    EXPECT_EQ(log.count("Skipped exchange rates of malformed days"), 1u);

    // And so does the cache's reader.
    ASSERT_TRUE(support::files::write_synced(cache(), "2024-01-08,1.1,0.85,1.45\n2024-01-32,1.1,0.85,1.45\n"));
    rates::ExchangeRates from_file(cache(), nullptr);
    EXPECT_EQ(from_file.table()->days.size(), 1u);
    EXPECT_EQ(log.count("Skipped exchange rates of malformed days"), 2u);
}

TEST_F(ExchangeRatesService, WarnsOfAFailedOrUselessAnswer) {
    rates::ExchangeRates exchange(cache(), nullptr);
    bank.answer("no rates here", 500);
    EXPECT_FALSE(exchange.pass(services()));
    ASSERT_EQ(log.messages(logging::Level::warn).size(), 1u);
    EXPECT_TRUE(log.messages(logging::Level::warn)[0].starts_with("Could not fetch the exchange rates: "));
    EXPECT_TRUE(exchange.table()->empty());
    EXPECT_FALSE(std::filesystem::exists(cache()));

    rates::ExchangeRates useless(cache(), nullptr);
    // Comes with status 200 but without an OBS_VALUE column, so it fails in the reading, not the
    // fetching, and gets the other warning.
    bank.answer("KEY,CURRENCY,TIME_PERIOD\nx,USD,2024-01-09\n");
    EXPECT_FALSE(useless.pass(services()));
    ASSERT_EQ(log.messages(logging::Level::warn).size(), 2u);
    EXPECT_TRUE(log.messages(logging::Level::warn)[1].starts_with("Could not use the exchange rates: "));
}

TEST_F(ExchangeRatesService, GivesUpAfterItsTimeLimit) {
    rates::ExchangeRates exchange(cache(), nullptr);
    bank.answer(answer_for({"2024-01-09"}));
    // The answer is good but takes 1500 ms against a limit of 200, so time alone can fail the
    // pass.
    bank.delay(std::chrono::milliseconds(1500));
    auto slow = services();
    slow.timeout = std::chrono::milliseconds(200);
    EXPECT_FALSE(exchange.pass(slow));
    ASSERT_EQ(log.messages(logging::Level::warn).size(), 1u);
    EXPECT_TRUE(log.messages(logging::Level::warn)[0].starts_with("Could not fetch the exchange rates: "));
    EXPECT_TRUE(exchange.table()->empty());
}

TEST_F(ExchangeRatesService, AFetchTellsARefusalInLibcurlsWordsAndStopsWhenCancelled) {
    bank.answer("no rates here", 503);
    EXPECT_EQ(rates::fetch(bank.address(), "2024-01-09", std::chrono::milliseconds(2000)).error(),
              "The requested URL returned error: 503");
    // The bank does answer, a second and a half on: an answer means the fetch ran on.
    bank.answer(answer_for({"2024-01-09"}));
    bank.delay(std::chrono::milliseconds(1500));
    // Set before the fetch starts. The limit of 20 seconds is far above the delay, so it can't be
    // what ends the fetch, and the same call without the flag succeeds.
    const std::atomic<bool> cancelled{true};
    EXPECT_FALSE(rates::fetch(bank.address(), "2024-01-09", std::chrono::milliseconds(20000), &cancelled));
    EXPECT_TRUE(rates::fetch(bank.address(), "2024-01-09", std::chrono::milliseconds(20000)));
}

TEST_F(ExchangeRatesService, WakesTheThreadForAPass) {
    bank.answer(answer_for({"2024-01-09"}));
    auto wakes = std::make_shared<support::Channel<bool>>();
    rates::ExchangeRates exchange(cache(), wakes);
    std::atomic<int> changed{0};
    auto with_notice = services();
    with_notice.changed = [&] { ++changed; };
    std::atomic<bool> chosen{false};
    with_notice.settings = [&] { return with_currency(chosen ? "eur" : "auto"); };
    std::thread thread([&] { rates::run(exchange, with_notice, *wakes); });
    // Must come before wake(), or the woken pass could still see auto and the test would wait in
    // vain.
    chosen = true;
    exchange.wake();
    for (int i = 0; i < 200 && changed == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Closing the channel ends run(), so join() can return before the locals that the lambdas
    // capture by reference go away.
    wakes->close();
    thread.join();
    // A second pass with the currency chosen would find today's rates held and give no notice.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(exchange.table()->days.size(), 1u);
}

// Many days, so that a write takes long enough to be cut.
Rates big_table(double usd) {
    // 24 years x 12 months x 28 days make 8064 days, and stopping at 28 keeps every date real.
    // Tables with different dollar rates differ on every day, so a file mixing two of them equals
    // neither.
    Rates table;
    for (int year = 2000; year < 2024; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 28; ++day)
                table.days[fmt::format("{}-{:02}-{:02}", year, month, day)] = {usd, 0.85, 1.45};
    return table;
}

TEST_F(ExchangeRatesService, TheCacheSurvivesAKillMidWrite) {
    const Rates first = big_table(1.1);
    const Rates second = big_table(1.2);
    rates::ExchangeRates exchange(cache(), nullptr);
    exchange.keep(first);
    for (int round = 0; round < 5; ++round) {
        const pid_t child = fork();
        // A failed fork gives -1, and kill(-1) would signal every process it may reach, so the
        // test has to stop here.
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child must not leave this loop: fork copies only the calling thread, so the
            // fixture's teardown would join a server thread that doesn't exist there.
            for (int i = 0;; ++i)
                exchange.keep(i % 2 == 0 ? second : first);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 17 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Read after waitpid, once the child is gone and can't write. Either table will do, as the
        // kill may fall before or after a switch.
        auto text = support::files::read_file(cache());
        ASSERT_TRUE(text);
        const Rates read = Rates::from_file(*text);
        EXPECT_TRUE(read == first || read == second) << "round " << round << ": " << read.days.size() << " days";
    }
}

}  // namespace
