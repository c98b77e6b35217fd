// Reading the hand-written fixture files of the hands tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hands_test {

inline std::filesystem::path fixture_path(const std::string& name) {
    return std::filesystem::path(TARSK_SOURCE_DIR) / "tests" / "hands" / "fixtures" / name;
}

// The whole file as bytes; empty when it cannot be read.
inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

inline std::string fixture(const std::string& name) {
    return read_text(fixture_path(name));
}

}  // namespace hands_test
