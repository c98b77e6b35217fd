// Semantic versions (major.minor.patch, an optional pre-release after "-" and
// an optional build after "+"), read from texts that may carry any number of
// leading "v"s, and their order. Plain values, safe from any thread.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

struct Version {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> pre_release;  // the dot-separated identifiers
    std::vector<std::string> build;
};

// The version `text` names after its leading "v"s are stripped; none when
// the rest is not a semantic version.
std::optional<Version> read_version(std::string_view text);

// Major, minor and patch numerically; then a version with a pre-release part
// below the same one without; pre-release identifiers by semantic-versioning
// precedence; last the build part, compared the same way.
std::strong_ordering compare(const Version& a, const Version& b);

}  // namespace updater
