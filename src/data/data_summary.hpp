// How much the user keeps: the number of stored hands and the database's
// size on disk, as the Settings page and the "Your data" screen show them.
// A plain value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace data {

struct DataSummary {
    std::optional<std::uint32_t> hands;  // none when the database is not open
    std::uint64_t bytes = 0;

    friend bool operator==(const DataSummary&, const DataSummary&) = default;
};

}  // namespace data
