// The operating system's name and version as every board request reports it
// in "X-OS": worked out once per process and kept. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace ideas {

struct NumericVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
};

// No version, a numeric one, or one the system writes as text.
using OsVersion = std::variant<std::monostate, NumericVersion, std::string>;

// The text for a system named `kind` ("macOS", "Windows", "Debian GNU/Linux").
std::string system_name(std::string_view kind, const OsVersion& version);

// The name and version of a Linux distribution from the text of
// /etc/os-release ("NAME" and "VERSION_ID"); an empty name when it gives none.
std::pair<std::string, OsVersion> os_release(std::string_view text);

// The running system's text, computed on the first call: the distribution's
// name and version from /etc/os-release, the kernel's name alone when that
// file is missing.
const std::string& os_name();

}  // namespace ideas
