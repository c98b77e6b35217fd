// A sum of 64-bit amounts held in 128 bits, so that pots, collections and
// rake can be added without wrapping: a hand whose amounts add up beyond 64
// bits can then only fail the comparison with its stated total, never pass it
// by overflow. Plain value, one per calculation.
#pragma once

#include <cstdint>
#include <string>

namespace hands::pokerstars {

class WideSum {
public:
    void add(std::uint64_t amount) { total_ += amount; }

    // Whether the sum is exactly `amount`.
    bool equals(std::uint64_t amount) const { return total_ == amount; }

    // The sum in plain decimal.
    std::string decimal() const {
        if (total_ == 0)
            return "0";
        std::string digits;
        for (Wide rest = total_; rest != 0; rest /= 10)
            digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
        return digits;
    }

private:
    __extension__ typedef unsigned __int128 Wide;
    Wide total_ = 0;
};

}  // namespace hands::pokerstars
