#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "settings/settings_file.hpp"
#include "shell/start_look.hpp"

namespace {

namespace fs = std::filesystem;

// The first frame's theme comes from the settings file, read under the
// settings reader's own size limit: a huge file is never parsed whole.
TEST(StartThemeMode, IsTheSettingsThemeReadUnderTheSettingsLimit) {
    const fs::path folder = fs::path(testing::TempDir()) / "tarsk-start-look";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / settings::file_name;
    std::ofstream(file) << R"({"themeMode": "dark", "screenNames": ["anna"]})";
    EXPECT_EQ(shell::start_theme_mode(folder), settings::ThemeMode::dark);

    // Still JSON that names the theme, but past the limit.
    std::ofstream(file) << R"({"themeMode": "dark"})" << std::string(settings::largest_settings_file, ' ');
    EXPECT_EQ(shell::start_theme_mode(folder), settings::ThemeMode::system);
    fs::remove_all(folder);
}

}  // namespace
