// Rounding a computed amount back into a whole 64-bit number without
// undefined behaviour: a conversion or a quotient may land beyond the range
// or be NaN, and a plain cast of such a double is undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace support {

// Rounds half away from zero into the 64-bit range; NaN gives 0.
inline std::int64_t round_saturated(double value) {
    if (std::isnan(value))
        return 0;
    const double rounded = std::round(value);
    if (rounded >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (rounded <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

}  // namespace support
