// The blind level of a PokerStars tournament hand, printed as a Roman
// numeral (Level XIV). Pure function, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hands::pokerstars {

// The value of upper-case numerals I, V, X, L and C, each numeral smaller
// than the next counted negative (IV 4, XIV 14, IC 99); nothing for any other
// character or an empty text.
std::optional<std::uint32_t> roman(std::string_view numerals);

}  // namespace hands::pokerstars
