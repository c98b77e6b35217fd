// The version a Windows program carries in its version resource (the
// VS_FIXEDFILEINFO record of its RT_VERSION resource), read from the
// program file by following its PE headers to the resource section: a few
// small reads, never the whole file. A file that is not a PE program, or
// whose headers point outside it, has no version. Safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sites::wine {

// Reads `size` bytes at `offset` of the program; nothing when the program
// is shorter.
using ReadAt = std::function<std::optional<std::string>(std::uint64_t offset, std::size_t size)>;

// The product version as "major.minor[.build[.revision]]", trailing zero
// parts after the minor one dropped ("7.46.0.0" is "7.46"); nothing when
// the program has no version resource.
std::optional<std::string> product_version(const ReadAt& read);

// product_version of the program file.
std::optional<std::string> product_version_of(const std::filesystem::path& program);

}  // namespace sites::wine
