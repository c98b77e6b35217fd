// A running sum of pot amounts that notices when it leaves 64 bits: the sum
// is there while it fits, and its exact decimal always, for the refusal that
// names it. A hand whose amounts overflow is refused, never read with a
// wrapped total. Plain value, one per calculation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hands/pokerstars/wide_sum.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

class PotSum {
public:
    void add(std::uint64_t amount) {
        exact_.add(amount);
        if (value_)
            value_ = text::checked_add<std::uint64_t>(*value_, amount);
    }

    // The sum; nothing once it has gone beyond 64 bits.
    std::optional<std::uint64_t> value() const { return value_; }

    // The exact sum in plain decimal, however large.
    std::string decimal() const { return exact_.decimal(); }

private:
    std::optional<std::uint64_t> value_ = 0;
    pokerstars::WideSum exact_;
};

}  // namespace hands::ggpoker
