#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "app/bridge.hpp"
#include "app/command_types.hpp"
#include "app/commands/all.hpp"
#include "app/event_types.hpp"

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

namespace {

// Every event name the back end's sources send, in code rather than comments:
// a quoted name with a colon (and the two without), the shell's own
// operations and addresses aside.
TEST(CommandTypes, DeclareEveryEventTheSourcesSend) {
    const std::set<std::string> not_events = {"event:emit", "event:emit_to", "window:close", "window:set_title",
                                              "window:ask_before_close", "window:bring_forward", "app:version",
                                              "menu:set", "about:blank"};
    std::set<std::string> declared;
    for (const app::EventType& event : app::event_types())
        declared.insert(std::string(event.name));
    const std::regex named_event(R"re("([a-z][a-z-]*:[a-z][a-z-]*|import-progress|drag-drop)")re");
    std::set<std::string> sent;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(TARSK_SOURCE_DIR) / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp")
            continue;
        // The code alone: a comment may show an example name.
        std::string text;
        std::istringstream lines(read(entry.path()));
        for (std::string line; std::getline(lines, line);)
            text += line.substr(0, line.find("//")) + "\n";
        for (auto match = std::sregex_iterator(text.begin(), text.end(), named_event); match != std::sregex_iterator(); ++match)
            sent.insert((*match)[1]);
    }
    for (const std::string& name : sent) {
        if (!not_events.contains(name)) {
            EXPECT_TRUE(declared.contains(name)) << name << " is sent but not declared in app/event_types.cpp";
        }
    }
    for (const std::string name : {"hands:changed", "import-progress", "overlay:state"})
        EXPECT_TRUE(sent.contains(name)) << name;
}

}  // namespace
