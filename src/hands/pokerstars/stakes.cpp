#include "hands/pokerstars/stakes.hpp"

namespace hands::pokerstars {

namespace {

// Whether `stakes` ends with a blank and `code`, has at least `before` bytes
// in front of that ending and begins with `sign`.
bool coded(std::string_view stakes, std::string_view code, std::size_t before, std::string_view sign) {
    std::size_t ending = code.size() + 1;
    return stakes.size() >= ending + before && stakes.ends_with(code) &&
           stakes[stakes.size() - ending] == ' ' && stakes.starts_with(sign);
}

}  // namespace

StakesCurrency stakes_currency(std::string_view stakes) {
    std::string_view without_code = stakes.substr(0, stakes.size() >= 4 ? stakes.size() - 4 : 0);
    if (coded(stakes, "EUR", 3, "€"))
        return {without_code, Currency::eur};
    if (coded(stakes, "USD", 1, "$"))
        return {without_code, Currency::usd};
    if (coded(stakes, "GBP", 2, "£"))
        return {without_code, Currency::gbp};
    if (coded(stakes, "CAD", 2, "C$") || coded(stakes, "CAD", 1, "$"))
        return {without_code, Currency::cad};
    if (stakes.starts_with("€"))
        return {stakes, Currency::eur};
    if (stakes.starts_with("£"))
        return {stakes, Currency::gbp};
    if (stakes.starts_with("$"))
        return {stakes, Currency::usd};
    return {stakes, std::nullopt};
}

}  // namespace hands::pokerstars
