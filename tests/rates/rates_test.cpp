#include <gtest/gtest.h>

#include "db/sqlite.hpp"
#include "rates/conversion.hpp"
#include "rates/rates.hpp"

namespace {

using rates::Rates;

TEST(RatesFile, ReadsGoodLinesAndSkipsTheRest) {
    std::size_t malformed = 0;
    const Rates table = Rates::from_file("2024-01-02,1.0956,0.8634,1.4565\r\n"
                                         "2024-01-03,1.09,0.86\n"             // three fields
                                         "2024-01-04,1.1,0.9,1.5,extra\n"     // five: the first four
                                         "2024-01-05,0,0.9,1.5\n"             // a rate of 0
                                         "2024-01-06,-1,0.9,1.5\n"            // negative
                                         "2024-01-07,inf,0.9,1.5\n"           // not finite
                                         "2024-01-08, 1.1,0.9,1.5\n"          // a blank
                                         "2024-02-30,1.1,0.9,1.5\n"           // no such day
                                         "'2024-01-09',1.1,0.9,1.5\n"         // quoted
                                         "2024-01-02,1.2,0.8,1.4\n",          // later line wins
                                         &malformed);
    ASSERT_EQ(table.days.size(), 2u);
    EXPECT_EQ(table.days.at("2024-01-02"), (rates::DayRates{1.2, 0.8, 1.4}));
    EXPECT_EQ(table.days.at("2024-01-04"), (rates::DayRates{1.1, 0.9, 1.5}));
    EXPECT_EQ(malformed, 2u);
}

TEST(RatesFile, WritesTheShortestPlainNumbersAndReadsThemBack) {
    EXPECT_EQ(rates::plain_number(1.0), "1");
    EXPECT_EQ(rates::plain_number(1.0956), "1.0956");
    EXPECT_EQ(rates::plain_number(0.00001), "0.00001");
    EXPECT_EQ(rates::plain_number(123456789012.5), "123456789012.5");
    EXPECT_EQ(rates::plain_number(1e21), "1000000000000000000000");
    EXPECT_EQ(rates::plain_number(0.1 + 0.2), "0.30000000000000004");
    Rates table;
    table.days["2024-01-03"] = {1.0, 0.86341, 1.4565};
    table.days["2024-01-02"] = {1.0956, 1e-7, 150.25};
    EXPECT_EQ(table.to_file(), "2024-01-02,1.0956,0.0000001,150.25\n2024-01-03,1,0.86341,1.4565\n");
    EXPECT_EQ(Rates::from_file(table.to_file()), table);
    EXPECT_TRUE(Rates::from_file("").empty());
}

constexpr std::string_view ecb_header = "KEY,FREQ,CURRENCY,CURRENCY_DENOM,EXR_TYPE,EXR_SUFFIX,TIME_PERIOD,OBS_VALUE\n";

std::string ecb_line(std::string_view currency, std::string_view day, std::string_view value) {
    return "EXR.D." + std::string(currency) + ".EUR.SP00.A,D," + std::string(currency) + ",EUR,SP00,A," +
           std::string(day) + "," + std::string(value) + "\n";
}

TEST(RatesAnswer, TakesDaysWithAllThreeRates) {
    std::string body(ecb_header);
    for (std::string_view day : {"2024-01-02", "2024-01-03"}) {
        body += ecb_line("USD", day, "1.0956");
        body += ecb_line("GBP", day, "0.8634");
    }
    body += ecb_line("CAD", "2024-01-02", "1.4565");
    body += ecb_line("JPY", "2024-01-02", "155.1");
    body += ecb_line("USD", "2024-13-01", "1.1");
    body += ecb_line("GBP", "2024-13-01", "0.8");
    body += ecb_line("CAD", "2024-13-01", "1.4");
    std::size_t malformed = 0;
    auto table = Rates::from_ecb(body, &malformed);
    ASSERT_TRUE(table) << table.error();
    ASSERT_EQ(table->days.size(), 1u);
    EXPECT_EQ(table->days.at("2024-01-02"), (rates::DayRates{1.0956, 0.8634, 1.4565}));
    EXPECT_EQ(malformed, 3u);
}

TEST(RatesAnswer, SaysWhyItGivesNothing) {
    auto no_column = Rates::from_ecb("KEY,CURRENCY,TIME_PERIOD\nx,USD,2024-01-02\n");
    ASSERT_FALSE(no_column);
    EXPECT_NE(no_column.error().find("OBS_VALUE"), std::string::npos);
    auto incomplete = Rates::from_ecb(std::string(ecb_header) + ecb_line("USD", "2024-01-02", "1.1"));
    ASSERT_FALSE(incomplete);
    EXPECT_FALSE(Rates::from_ecb(""));
}

std::shared_ptr<Rates> sample_table() {
    auto table = std::make_shared<Rates>();
    table->days["2024-01-05"] = {1.25, 0.8, 1.5};  // a Friday
    table->days["2024-01-08"] = {1.1, 0.85, 1.45};
    return table;
}

TEST(Conversion, FactorsAndRounding) {
    const rates::Conversion to_euros{sample_table(), db::time::Zone::named("UTC"), hands::Currency::eur};
    EXPECT_EQ(to_euros.rate(hands::Currency::eur, "2024-01-05"), 1.0);
    EXPECT_DOUBLE_EQ(to_euros.rate(hands::Currency::usd, "2024-01-05"), 0.8);
    EXPECT_EQ(to_euros.convert(1000, hands::Currency::usd, "2024-01-05"), 800);
    // A weekend day takes the Friday; days outside take the nearest end.
    EXPECT_DOUBLE_EQ(to_euros.rate(hands::Currency::usd, "2024-01-06"), 0.8);
    EXPECT_DOUBLE_EQ(to_euros.rate(hands::Currency::usd, "2023-12-01"), 0.8);
    EXPECT_DOUBLE_EQ(to_euros.rate(hands::Currency::usd, "2025-01-01"), 1 / 1.1);
    const rates::Conversion to_dollars{sample_table(), db::time::Zone::named("UTC"), hands::Currency::usd};
    EXPECT_DOUBLE_EQ(to_dollars.rate(hands::Currency::gbp, "2024-01-05"), 1.25 / 0.8);
    EXPECT_EQ(to_dollars.convert(1000, hands::Currency::usd, "2024-01-05"), 1000);

    auto halves = std::make_shared<Rates>();
    halves->days["2024-01-01"] = {2.0, 0.5, 10.0 / 3.0};
    const rates::Conversion half{halves, db::time::Zone::named("UTC"), hands::Currency::eur};
    EXPECT_EQ(half.convert(3, hands::Currency::usd, "2024-01-01"), 2);
    EXPECT_EQ(half.convert(-3, hands::Currency::usd, "2024-01-01"), -2);
    auto tenths = std::make_shared<Rates>();
    tenths->days["2024-01-01"] = {1.0, 1.0, 0.3};
    const rates::Conversion to_cad_tenths{tenths, db::time::Zone::named("UTC"), hands::Currency::cad};
    EXPECT_EQ(to_cad_tenths.convert(5, hands::Currency::eur, "2024-01-01"), 2);  // 1.5 rounds away from zero
    EXPECT_EQ(half.convert(INT64_MAX, hands::Currency::gbp, "2024-01-01"), INT64_MAX);

    const rates::Conversion empty{std::make_shared<Rates>(), db::time::Zone::named("UTC"), hands::Currency::eur};
    EXPECT_EQ(empty.rate(hands::Currency::usd, "2024-01-05"), 1.0);
}

class SqlFunctions : public testing::Test {
protected:
    SqlFunctions() : connection(*db::sqlite::Connection::open(":memory:", db::sqlite::open_read_write)) {}

    template <typename T>
    std::optional<T> value(std::string_view sql) {
        auto got = connection.query_value<std::optional<T>>(sql);
        EXPECT_TRUE(got) << got.error().text();
        return got && *got ? **got : std::nullopt;
    }

    db::sqlite::Connection connection;
};

TEST_F(SqlFunctions, ConvertWithAConversion) {
    const rates::Conversion to_euros{sample_table(), db::time::Zone::named("UTC"), hands::Currency::eur};
    ASSERT_TRUE(rates::register_functions(connection, to_euros));
    EXPECT_EQ(value<std::string>("SELECT shown_money('play')"), "eur");
    EXPECT_FALSE(value<std::string>("SELECT shown_money(NULL)"));
    EXPECT_EQ(value<std::int64_t>("SELECT shown_cents(1000, 'usd', '2024-01-05')"), 800);
    EXPECT_EQ(value<std::int64_t>("SELECT shown_cents(1000, 'USD', '2024-01-05')"), 1000);
    EXPECT_EQ(value<std::int64_t>("SELECT shown_cents(1000, 'play', '2024-01-05')"), 1000);
    EXPECT_EQ(value<std::int64_t>("SELECT shown_cents(1000, 'usd', NULL)"), 1000);
    EXPECT_FALSE(value<std::int64_t>("SELECT shown_cents(NULL, 'usd', '2024-01-05')"));
    EXPECT_FALSE(connection.query_value<std::int64_t>("SELECT shown_cents(12.5, 'usd', '2024-01-05')"));
    EXPECT_FALSE(connection.query_value<std::string>("SELECT shown_money(5)"));
}

TEST_F(SqlFunctions, LeaveMoneyAsPlayedWithout) {
    ASSERT_TRUE(rates::register_functions(connection, std::nullopt));
    EXPECT_EQ(value<std::string>("SELECT shown_money('play')"), "play");
    EXPECT_EQ(value<std::int64_t>("SELECT shown_cents(1000, 'usd', '2024-01-05')"), 1000);
}

}  // namespace
