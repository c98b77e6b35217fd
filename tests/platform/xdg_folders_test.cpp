/*
 * Checks which config, data, log and cache folders are chosen from a given environment. Each test
 * wraps a small map in a lookup function, so nothing set on the machine can change the result. An
 * absolute XDG variable wins, HOME gives the fallback, and a folder with neither source is an
 * error.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/xdg_folders.hpp"

namespace {

platform::XdgFolders folders_with(std::map<std::string, std::string> environment) {
    return platform::XdgFolders([environment = std::move(environment)](const char* name) -> const char* {
        // The returned pointer refers to this per-thread string, so it outlives the call but is
        // overwritten by the next successful lookup on the same thread. A caller must copy the
        // value before asking for another name.
        static thread_local std::string value;
        auto found = environment.find(name);
        if (found == environment.end())
            return nullptr;
        value = found->second;
        return value.c_str();
    });
}

TEST(XdgFolders, XdgVariablesComeFirst) {
    auto folders = folders_with({{"HOME", "/home/u"},
                                 {"XDG_CONFIG_HOME", "/x/config"},
                                 {"XDG_DATA_HOME", "/x/data"},
                                 {"XDG_STATE_HOME", "/x/state"},
                                 {"XDG_CACHE_HOME", "/x/cache"}});
    EXPECT_EQ(folders.config_folder().value(), "/x/config/app.tarsk.hud");
    EXPECT_EQ(folders.data_folder().value(), "/x/data/app.tarsk.hud");
    EXPECT_EQ(folders.log_folder().value(), "/x/state/app.tarsk.hud/logs");
    EXPECT_EQ(folders.cache_folder().value(), "/x/cache/app.tarsk.hud");
}

TEST(XdgFolders, HomeFallbacksAndRelativeValuesIgnored) {
    // A value that does not start at the root counts as unset, so the config folder falls back to
    // HOME.
    auto folders = folders_with({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "relative/config"}});
    EXPECT_EQ(folders.config_folder().value(), "/home/u/.config/app.tarsk.hud");
    EXPECT_EQ(folders.data_folder().value(), "/home/u/.local/share/app.tarsk.hud");
    EXPECT_EQ(folders.log_folder().value(), "/home/u/.local/state/app.tarsk.hud/logs");
    EXPECT_EQ(folders.cache_folder().value(), "/home/u/.cache/app.tarsk.hud");
}

TEST(XdgFolders, NoHomeIsAnError) {
    auto folders = folders_with({});
    EXPECT_FALSE(folders.log_folder().has_value());
    EXPECT_FALSE(folders.config_folder().has_value());
    // HOME is needed only as a fallback: with XDG_DATA_HOME set, the data folder resolves without
    // it.
    auto data = folders_with({{"XDG_DATA_HOME", "/d"}}).data_folder();
    EXPECT_EQ(data.value(), "/d/app.tarsk.hud");
}

}  // namespace
