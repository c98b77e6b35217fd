/*
 * Parses version texts and orders the results. read_version cuts from the back: first the build
 * after "+", then the pre-release after "-", and last the three numbers, so a "-" inside the build
 * does not start a pre-release. compare walks the parts from the most to the least significant and
 * stops at the first difference.
 */
#include "updater/version.hpp"

#include <algorithm>
#include <charconv>

namespace updater {

namespace {

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A numeric part: digits without a leading zero (0 itself is fine).
std::optional<std::uint64_t> read_number(std::string_view text) {
    if (!all_digits(text) || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number past 64 bits, such as 18446744073709551616, is reported as out of range and
    // refused, not wrapped.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool identifier_character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Dot-separated identifiers, none empty; numeric pre-release identifiers
// carry no leading zero.
std::optional<std::vector<std::string>> read_identifiers(std::string_view text, bool numbers_strict) {
    std::vector<std::string> identifiers;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view piece = text.substr(0, dot);
        // A trailing dot leaves an empty last piece, so "rc." is refused.
        if (piece.empty() || !std::all_of(piece.begin(), piece.end(), identifier_character))
            return std::nullopt;
        // Applies to the pre-release alone: "1.0.0-01" is refused, while "1.0.0+01" reads.
        if (numbers_strict && all_digits(piece) && !read_number(piece))
            return std::nullopt;
        identifiers.emplace_back(piece);
        if (dot == std::string_view::npos)
            return identifiers;
        text.remove_prefix(dot + 1);
    }
}

std::strong_ordering compare_identifier(const std::string& a, const std::string& b) {
    const bool a_number = all_digits(a);
    const bool b_number = all_digits(b);
    if (a_number && b_number) {
        if (a.size() != b.size())  // no leading zeros: the longer is the larger
            return a.size() <=> b.size();
        // At equal length, text order is numeric order: "12" is above "11".
        return a <=> b;
    }
    // A numeric identifier ranks below one with other characters, so 1.0.0-1 comes before
    // 1.0.0-rc.
    if (a_number != b_number)
        return a_number ? std::strong_ordering::less : std::strong_ordering::greater;
    return a <=> b;
}

std::strong_ordering compare_identifiers(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (auto order = compare_identifier(a[i], b[i]); order != 0)
            return order;
    // When the shared identifiers are equal the longer list is larger: "rc" comes before "rc.1".
    return a.size() <=> b.size();
}

}  // namespace

std::optional<Version> read_version(std::string_view text) {
    while (text.starts_with('v'))
        text.remove_prefix(1);
    Version version;
    if (const std::size_t plus = text.find('+'); plus != std::string_view::npos) {
        auto build = read_identifiers(text.substr(plus + 1), false);
        if (!build)
            return std::nullopt;
        version.build = std::move(*build);
        text = text.substr(0, plus);
    }
    // Only the first dash separates; later ones belong to the identifiers, so "1.0.0-a-b" has the
    // single identifier "a-b".
    if (const std::size_t dash = text.find('-'); dash != std::string_view::npos) {
        auto pre = read_identifiers(text.substr(dash + 1), true);
        if (!pre)
            return std::nullopt;
        version.pre_release = std::move(*pre);
        text = text.substr(0, dash);
    }
    std::uint64_t* parts[] = {&version.major, &version.minor, &version.patch};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t dot = text.find('.');
        if ((i < 2) == (dot == std::string_view::npos))
            return std::nullopt;
        auto number = read_number(text.substr(0, dot));
        if (!number)
            return std::nullopt;
        *parts[i] = *number;
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    }
    return version;
}

std::strong_ordering compare(const Version& a, const Version& b) {
    if (auto order = std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch); order != 0)
        return order;
    // An empty list means no pre-release, since read_identifiers does not return an empty list:
    // 1.0.0-rc.1 is below 1.0.0.
    if (a.pre_release.empty() != b.pre_release.empty())
        return a.pre_release.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
    if (auto order = compare_identifiers(a.pre_release, b.pre_release); order != 0)
        return order;
    // Semantic versioning gives the build no precedence, but here it breaks ties, so 1.0.0+2 is
    // above 1.0.0+1 and Updater::check would offer it.
    return compare_identifiers(a.build, b.build);
}

}  // namespace updater
