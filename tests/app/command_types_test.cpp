#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/bridge.hpp"
#include "app/command_types.hpp"
#include "app/commands/all.hpp"

namespace {

const std::filesystem::path file = std::filesystem::path(TARSK_SOURCE_DIR) / app::command_types_path;

std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The front end's build checks its calls against this file, so the file must
// be exactly what the declarations give.
TEST(CommandTypes, MatchTheFrontEndsFile) {
    const std::string written = app::command_types(*app::all_commands(), app::shell_operations());
    EXPECT_EQ(written.find("Faults of the declarations"), std::string::npos) << written;
    if (std::getenv("TARSK_WRITE_COMMAND_TYPES") != nullptr) {
        std::ofstream(file, std::ios::binary) << written;
        GTEST_SKIP() << "wrote " << file;
    }
    EXPECT_EQ(read(file), written) << file << " is not what the command declarations give; write it again with\n"
                                   << "  TARSK_WRITE_COMMAND_TYPES=1 build/test/tests_app --gtest_filter='CommandTypes.*'";
}

}  // namespace
