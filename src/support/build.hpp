// The operating system and processor architecture this executable was built
// for, as the application's start line and its error reports name them.
#pragma once

#include <string_view>

namespace support {

inline constexpr std::string_view build_os = "linux";
#if defined(__x86_64__)
inline constexpr std::string_view build_arch = "x86_64";
#elif defined(__aarch64__)
inline constexpr std::string_view build_arch = "aarch64";
#else
inline constexpr std::string_view build_arch = "unknown";
#endif

}  // namespace support
