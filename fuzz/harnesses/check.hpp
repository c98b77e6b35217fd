// What every harness shares: the input as text, and the stop that libFuzzer
// records as a crash (with its input) when a property fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Ends the run with a message; libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "property failed: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void check(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds)
        fail(what, detail);
}

// A file named `name` in a temporary folder of its own, made on the first
// call and removed when the run ends: for readers that take a path.
inline const std::filesystem::path& scratch_file(std::string_view name) {
    static const std::filesystem::path* file = [name] {
        std::string folder = (std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/tarsk-fuzz-XXXXXX");
        if (!mkdtemp(folder.data()))
            fail("a temporary folder");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch_file("").parent_path(), ignored);
        });
        return new std::filesystem::path(std::filesystem::path(folder) / std::string(name));
    }();
    return *file;
}

// Screen names the summary seeds use for the user.
inline const std::vector<std::string>& screen_names() {
    static const std::vector<std::string> names = {"Hero", "hero", "bob", "anna", "someone"};
    return names;
}

}  // namespace fuzz
