/*
 * Converts amounts between currencies by the rates of a day and offers the same conversion inside
 * SQL statements. register_functions gives each SQL function its own heap copy of the Conversion
 * as user data, and the callbacks read it back through sqlite3_user_data. A null pointer there
 * means no conversion, and values then pass through unchanged.
 */
#include "rates/conversion.hpp"

#include <cmath>
#include <limits>
#include <string>

#include <sqlite3.h>

#include "support/rounding.hpp"

namespace rates {

namespace {

// Index of a currency in a day's rates; euros are the base.
int rate_slot(hands::Currency currency) {
    switch (currency) {
    case hands::Currency::usd:
        return 0;
    case hands::Currency::gbp:
        return 1;
    case hands::Currency::cad:
        return 2;
    case hands::Currency::eur:
        break;
    }
    // Euros have no slot of their own; rate() reads a negative slot as a rate of 1.0.
    return -1;
}

// The view points into memory SQLite owns, so it must not outlive the callback. The text is asked
// for before its length, so that the byte count is that of the UTF-8 form.
std::string_view text_of(sqlite3_value* value) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes == nullptr ? std::string_view() : std::string_view(bytes, static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

void shown_money_function(sqlite3_context* context, int, sqlite3_value** arguments) {
    const int type = sqlite3_value_type(arguments[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    if (type != SQLITE_TEXT) {
        sqlite3_result_error(context, "shown_money takes a text or NULL", -1);
        return;
    }
    const auto* conversion = static_cast<const Conversion*>(sqlite3_user_data(context));
    if (conversion == nullptr) {
        sqlite3_result_value(context, arguments[0]);
        return;
    }
    const std::string_view code = hands::currency_key(conversion->shown);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so this relies on currency_key
    // returning characters that outlive the statement.
    sqlite3_result_text(context, code.data(), static_cast<int>(code.size()), SQLITE_STATIC);
}

void shown_cents_function(sqlite3_context* context, int, sqlite3_value** arguments) {
    const int cents_type = sqlite3_value_type(arguments[0]);
    const int currency_type = sqlite3_value_type(arguments[1]);
    const int day_type = sqlite3_value_type(arguments[2]);
    // Types are checked before the NULL case, so a wrongly typed currency or day is an error even
    // when the cents are NULL.
    if ((cents_type != SQLITE_INTEGER && cents_type != SQLITE_NULL) ||
        (currency_type != SQLITE_TEXT && currency_type != SQLITE_NULL) ||
        (day_type != SQLITE_TEXT && day_type != SQLITE_NULL)) {
        sqlite3_result_error(context, "shown_cents takes integer cents, a currency text and a day text", -1);
        return;
    }
    if (cents_type == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::int64_t cents = sqlite3_value_int64(arguments[0]);
    const auto* conversion = static_cast<const Conversion*>(sqlite3_user_data(context));
    std::optional<hands::Currency> currency;
    if (currency_type == SQLITE_TEXT)
        currency = hands::currency_from_key(text_of(arguments[1]));
    // Without a known currency or a day there is no rate to look up, so the cents are returned as
    // they are.
    if (conversion == nullptr || !currency || day_type == SQLITE_NULL || *currency == conversion->shown) {
        sqlite3_result_int64(context, cents);
        return;
    }
    sqlite3_result_int64(context, conversion->convert(cents, *currency, text_of(arguments[2])));
}

void delete_conversion(void* data) {
    delete static_cast<Conversion*>(data);
}

}  // namespace

double Conversion::rate(hands::Currency currency, std::string_view day) const {
    if (currency == shown)
        return 1.0;
    if (!table || table->days.empty())
        return 1.0;
    // The latest held day not after `day`, else the earliest held day.
    auto after = table->days.upper_bound(day);
    // With 2024-01-05 and 2024-01-08 held, 2024-01-07 finds the 8th and steps back to the 5th. For
    // 2024-01-02 the search stops at begin(), where stepping back would be invalid, so the 5th is
    // used directly. The check for an empty table above keeps both dereferences valid.
    const DayRates& entry = after == table->days.begin() ? after->second : std::prev(after)->second;
    const int shown_slot = rate_slot(shown);
    const int given_slot = rate_slot(currency);
    const double numerator = shown_slot < 0 ? 1.0 : entry[static_cast<std::size_t>(shown_slot)];
    const double denominator = given_slot < 0 ? 1.0 : entry[static_cast<std::size_t>(given_slot)];
    // Rates are units per euro, so dividing goes through the euro. With 1.10 for the shown dollar
    // and 0.85 for the pound the factor is about 1.294, and 1000 pence become 1294 cents.
    return numerator / denominator;
}

std::int64_t Conversion::convert(std::int64_t cents, hands::Currency currency, std::string_view day) const {
    // Returning early keeps the amount exact; a double holds whole numbers exactly only up to
    // 2^53.
    if (currency == shown)
        return cents;
    return support::round_saturated(static_cast<double>(cents) * rate(currency, day));
}

std::string Conversion::day_of(std::int64_t utc_ms) const {
    return db::time::local_parts(utc_ms, zone).day;
}

std::expected<void, db::sqlite::Error> register_functions(db::sqlite::Connection& connection,
                                                          const std::optional<Conversion>& conversion) {
    sqlite3* handle = connection.handle();
    // SQLITE_DETERMINISTIC promises the same result for the same arguments, which holds because
    // each function's copy stays fixed while it is registered.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    auto failure = [&](int code) {
        return std::unexpected(db::sqlite::Error{code, sqlite3_errmsg(handle)});
    };
    // Each function owns a copy, freed by SQLite when it is replaced or the
    // connection closes.
    Conversion* for_money = conversion ? new Conversion(*conversion) : nullptr;
    int code = sqlite3_create_function_v2(handle, "shown_money", 1, flags, for_money, shown_money_function, nullptr,
                                          nullptr, for_money ? delete_conversion : nullptr);
    // Nothing is freed here on failure, because sqlite3_create_function_v2 calls the destructor
    // itself when the registration fails.
    if (code != SQLITE_OK)
        return failure(code);
    Conversion* for_cents = conversion ? new Conversion(*conversion) : nullptr;
    code = sqlite3_create_function_v2(handle, "shown_cents", 3, flags, for_cents, shown_cents_function, nullptr,
                                      nullptr, for_cents ? delete_conversion : nullptr);
    if (code != SQLITE_OK)
        return failure(code);
    return {};
}

}  // namespace rates
