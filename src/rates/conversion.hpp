// One command's view of the exchange rates: the table current when it
// asked, the user's time zone and the currency money is shown in, with the
// factor between two currencies on a day, and the SQL functions through
// which queries convert inside statements ("shown_money", "shown_cents").
// A Conversion is an immutable value; share and copy it freely.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string_view>

#include "db/sqlite.hpp"
#include "db/time.hpp"
#include "hands/hand.hpp"
#include "rates/rates.hpp"

namespace rates {

struct Conversion {
    std::shared_ptr<const Rates> table;
    db::time::Zone zone;
    hands::Currency shown = hands::Currency::eur;

    // The factor that turns an amount in `currency` on `day` into the shown
    // currency: 1 for the shown currency itself; the day's rates are those
    // of the latest held day not after it, else the earliest held day.
    double rate(hands::Currency currency, std::string_view day) const;

    // The amount in the shown currency, rounded half away from zero into
    // the 64-bit range; unchanged in the shown currency.
    std::int64_t convert(std::int64_t cents, hands::Currency currency, std::string_view day) const;

    // The day of a moment on the conversion's clock.
    std::string day_of(std::int64_t utc_ms) const;
};

// Registers "shown_money" and "shown_cents" on the connection, carrying the
// conversion or none.
std::expected<void, db::sqlite::Error> register_functions(db::sqlite::Connection& connection,
                                                          const std::optional<Conversion>& conversion);

}  // namespace rates
