// Reads the hand-written GGPoker texts kept next to these tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ggpoker_test {

inline std::string fixture(const std::string& name) {
    std::filesystem::path path = std::filesystem::path(TARSK_SOURCE_DIR) / "tests/hands/ggpoker/fixtures" / name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

}  // namespace ggpoker_test
