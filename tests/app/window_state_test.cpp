/*
 * Checks how the main window's size, place and maximized flag are kept between runs. The first
 * tests cover the parts separately: which labels are kept, the JSON text and back, raising a size
 * to the minimum, and whether a place can still be reached on the monitors. The WindowStateKeeper
 * tests then join them through a real file, where one keeper remembers and saves and a new one
 * restores. Bad or missing input leads to no state, while a failed write is reported as an error.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/main_window.hpp"
#include "app/window_state.hpp"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before a keeper looks at it.
    std::ofstream(file) << text;
}

TEST(WindowState, OnlyTheMainWindowIsKept) {
    EXPECT_TRUE(app::keeps_window_state("main"));
    // The label is compared whole and with its case, so "Main", "main " and "mainx" are other
    // windows.
    for (std::string_view label : {"replay", "hud", "lab", "overlay-1", "Main", "main ", "mainx", ""})
        EXPECT_FALSE(app::keeps_window_state(label)) << label;
}

TEST(WindowState, WrittenStatesReadBack) {
    app::WindowStates states;
    states["main"] = {{1400, 900}, app::Point{-20, 35}, true};
    // Reading and writing do not filter by label: "other" comes back too. Choosing the windows to
    // keep is the keeper's work.
    states["other"] = {{1280, 800}, std::nullopt, false};
    const std::string text = app::write_window_states(states);
    EXPECT_EQ(app::read_window_states(text), states);
    EXPECT_NE(text.find(R"("main": {)"), std::string::npos) << text;
    // The search begins at "other", so the x that belongs to "main", written before it, is not
    // found.
    EXPECT_EQ(text.find(R"("x")", text.find("other")), std::string::npos) << "no position is written as none";
}

// One bad entry costs just itself. Sizes must be whole positive numbers within a limit, and a
// position needs both x and y: a lone x drops the whole entry instead of leaving it without a
// position.
TEST(WindowState, EntriesThatDoNotReadAreLeftOut) {
    const std::string good = R"("good": {"width": 1300, "height": 700})";
    const std::string bad_entries[] = {
        R"("e": 5)",
        R"("e": {"height": 700})",
        R"("e": {"width": 0, "height": 700})",
        R"("e": {"width": -5, "height": 700})",
        R"("e": {"width": 40000, "height": 700})",
        R"("e": {"width": 1300.5, "height": 700})",
        R"("e": {"width": "1300", "height": 700})",
        R"("e": {"width": 1300, "height": 700, "x": 10})",
        R"("e": {"width": 1300, "height": 700, "x": 10, "y": null})",
        R"("e": {"width": 1300, "height": 700, "x": 10, "y": 99999})",
        R"("e": {"width": 1300, "height": 700, "maximized": "yes"})",
    };
    for (const std::string& bad : bad_entries) {
        // The bad entry is put first, so the reader has to go on past it to reach the good one.
        auto states = app::read_window_states("{" + bad + ", " + good + "}");
        EXPECT_FALSE(states.contains("e")) << bad;
        EXPECT_TRUE(states.contains("good")) << bad;
    }
    // Text that is not a complete JSON object gives an empty set of states and no error.
    for (std::string_view text : {"", "not json", "[]", "null", R"({"main": {"width": 1)"})
        EXPECT_TRUE(app::read_window_states(text).empty()) << text;

    // An unknown key does no harm, and a missing "maximized" reads as false.
    auto plain = app::read_window_states(R"({"main": {"width": 1300, "height": 700, "extra": 1}})");
    EXPECT_EQ(plain.at("main"), (app::WindowState{{1300, 700}, std::nullopt, false}));
}

// Width and height are raised separately to the minimum of 1180 by 600: a kept {1000, 900} opens
// as {1180, 900}. Position and the maximized flag pass through unchanged.
TEST(WindowState, KeptSizeIsNeverBelowTheWindowsMinimum) {
    const runtime::WindowOptions main = app::main_window_options();
    struct Case {
        runtime::Size kept;
        runtime::Size opened;
    };
    const Case cases[] = {
        {{1000, 500}, {1180, 600}},
        {{1000, 900}, {1180, 900}},
        {{1500, 400}, {1500, 600}},
        {{1180, 600}, {1180, 600}},
        {{2000, 1200}, {2000, 1200}},
    };
    for (const auto& c : cases) {
        auto state = app::fitted({c.kept, app::Point{5, 6}, true}, main);
        EXPECT_EQ(state.size.width, c.opened.width);
        EXPECT_EQ(state.size.height, c.opened.height);
        EXPECT_EQ(state.position, (app::Point{5, 6}));
        EXPECT_TRUE(state.maximized);
    }
    runtime::WindowOptions unbounded;  // no minimum size
    EXPECT_EQ(app::fitted({{300, 200}}, unbounded).size.width, 300);
}

TEST(WindowState, APlaceIsKeptOnlyWhenItsTitleBarIsOnAMonitor) {
    const app::Area left{{0, 0}, {1920, 1080}};
    const app::Area right{{1920, 0}, {1280, 1024}};
    const runtime::Size size{1280, 800};
    struct Case {
        app::Point position;
        bool reachable;
    };
    // The window is 1280 wide, so at x = -1200 it shows 80 pixels and at -1250 just 30, which is
    // too few; at 1870 it shows 50, also too few. Downwards, y = 1048 leaves 32 rows of the 1080
    // and passes, while 1060 leaves 20 and fails. A top edge above the monitor fails as well.
    const Case one_monitor[] = {
        {{100, 100}, true},   {{0, 0}, true},         {{-1200, 100}, true},  // 80 pixels still show
        {{-1250, 100}, false}, {{1870, 100}, false}, {{100, -10}, false},
        {{100, 1048}, true},  {{100, 1060}, false},   {{5000, 5000}, false},
    };
    for (const auto& c : one_monitor)
        EXPECT_EQ(app::reachable(c.position, size, std::span(&left, 1)), c.reachable)
            << c.position.x << "," << c.position.y;

    const app::Area both[] = {left, right};
    // Refused with the left monitor alone, this place passes now because the other 1230 pixels lie
    // on the right one.
    EXPECT_TRUE(app::reachable({1870, 100}, size, both));
    EXPECT_TRUE(app::reachable({2500, 900}, size, both));
    // The right monitor is 1024 high, so 24 rows remain here, against 124 at y = 900.
    EXPECT_FALSE(app::reachable({2500, 1000}, size, both));
    // With no monitors no place is reachable.
    EXPECT_FALSE(app::reachable({100, 100}, size, {}));
}

class WindowStateKeeper : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        folder_ = fs::path(testing::TempDir()) / ("tarsk-window-state-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        // The "config" folder is not created here, so a first save has to make it.
        file_ = folder_ / "config" / app::window_state_file_name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Each call builds a new keeper on the same file, as a new start would, so a state can pass
    // between two keepers through the disk alone.
    app::WindowStateKeeper keeper() const { return app::WindowStateKeeper(file_, app::keeps_window_state); }

    fs::path folder_;
    fs::path file_;
    const runtime::WindowOptions main_ = app::main_window_options();
};

TEST_F(WindowStateKeeper, FirstStartKeepsNothingAndASavedStateComesBack) {
    auto first = keeper();
    EXPECT_EQ(first.restored(main_), std::nullopt);

    const app::WindowState moved{{1500, 950}, app::Point{40, 60}, true};
    first.remember("main", moved);
    // Accepted without an error but not kept, because the label fails the keeper's test.
    first.remember("replay", {{900, 700}, app::Point{1, 1}, false});
    ASSERT_TRUE(first.save().has_value());
    // += extends a copy, so file_ stays as it is. A finished save must leave no ".tmp" file beside
    // the real one.
    EXPECT_FALSE(fs::exists(fs::path(file_) += ".tmp"));

    auto second = keeper();
    EXPECT_EQ(second.restored(main_), moved);
    runtime::WindowOptions replay;
    replay.label = "replay";
    EXPECT_EQ(second.restored(replay), std::nullopt);
    EXPECT_EQ(read_text(file_).find("replay"), std::string::npos);
}

TEST_F(WindowStateKeeper, StoredStatesOfOtherWindowsAndBadFilesAreIgnored) {
    // The "replay" entry reads well but is still withheld, so the label is tested on restoring
    // too. The size of "main" is below the minimum and comes back as 1180 by 600.
    write_text(file_, R"({"replay": {"width": 900, "height": 700}, "main": {"width": 1000, "height": 500}})");
    auto shrunk = keeper();
    EXPECT_EQ(shrunk.restored(main_), (app::WindowState{{1180, 600}, std::nullopt, false}));
    runtime::WindowOptions replay;
    replay.label = "replay";
    EXPECT_EQ(shrunk.restored(replay), std::nullopt);

    // JSON cut off in the middle counts as nothing stored, and it must not stop the next save from
    // replacing the file.
    write_text(file_, "{\"main\": {\"width\": 14");
    auto broken = keeper();
    EXPECT_EQ(broken.restored(main_), std::nullopt);
    broken.remember("main", {{1280, 800}, std::nullopt, false});
    ASSERT_TRUE(broken.save().has_value());
    EXPECT_EQ(keeper().restored(main_), (app::WindowState{{1280, 800}, std::nullopt, false}));

    // The file has to go first, since a folder cannot be created where a file of that name exists.
    fs::remove(file_);
    fs::create_directories(file_);  // a folder where the file should be
    EXPECT_EQ(keeper().restored(main_), std::nullopt);
}

TEST_F(WindowStateKeeper, ASaveThatCannotWriteIsAnError) {
    // With a plain file named "config", the folder for the state file cannot be made, so the save
    // must fail. remember does not touch the disk's verdict: the error comes from save.
    write_text(folder_ / "config", "a file where the folder should be");
    auto blocked = keeper();
    blocked.remember("main", {{1280, 800}, std::nullopt, false});
    auto saved = blocked.save();
    ASSERT_FALSE(saved.has_value());
    EXPECT_TRUE(saved.error().starts_with("the window state could not be written: ")) << saved.error();
}

}  // namespace
