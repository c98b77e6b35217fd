// The cursor follower: which overlays take the mouse over their panels,
// what each page is told of the pointer, and presses elsewhere.
#include <gtest/gtest.h>

#include <map>

#include "overlay/windows/cursor.hpp"

namespace overlay::windows {
namespace {

using geometry::Point;
using geometry::Rect;

CursorEntry entry(std::string label, std::vector<PanelRect> panels = {{10, 10, 100, 40}}) {
    CursorEntry e;
    e.label = std::move(label);
    e.shown = true;
    e.frame = Rect{100, 100, 800, 552};
    e.panels = std::move(panels);
    return e;
}

class RecordingTargets : public CursorTargets {
public:
    void each_entry(const std::function<void(CursorEntry&)>& visit) override {
        for (auto& e : entries)
            visit(e);
    }
    std::expected<void, std::string> ignore_mouse(const std::string& label, bool ignore) override {
        ignoring[label] = ignore;
        return {};
    }
    void emit(const std::string& label, std::string_view event, std::string payload) override {
        sent.push_back(label + " " + std::string(event) + " " + payload);
    }

    std::vector<CursorEntry> entries;
    std::map<std::string, bool> ignoring;
    std::vector<std::string> sent;
};

TEST(OverAPanel, TheHitAreaReachesSixUnitsAndCoveredPanelsDoNotCount) {
    CursorEntry e = entry("overlay-1", {{10, 10, 100, 40}, {300, 10, 100, 40}});
    struct Case {
        double x, y;
        bool over;
    };
    // The first panel spans x 110..210 and y 110..150 on the screen.
    const Case cases[] = {{150, 130, true}, {105, 130, true}, {103, 130, false}, {215, 130, true},
                          {216, 130, false}, {150, 104, true}, {150, 155, true}, {150, 156, false}};
    for (const auto& c : cases)
        EXPECT_EQ(is_over_a_panel(e, c.x, c.y), c.over) << c.x << "," << c.y;

    e.covered = {Rect{200, 140, 50, 50}};  // overlaps the first panel only
    EXPECT_FALSE(is_over_a_panel(e, 150, 130));
    EXPECT_TRUE(is_over_a_panel(e, 450, 130));
    e.covered = {Rect{200, 140, 0, 50}};  // no size: covers nothing
    EXPECT_TRUE(is_over_a_panel(e, 150, 130));
    EXPECT_FALSE(is_over_a_panel(entry("x", {}), 150, 130));
}

TEST(CursorFollower, PointerEventsAreSentOnChangeOnly) {
    RecordingTargets targets;
    targets.entries = {entry("overlay-1"), entry("overlay-2")};
    targets.entries[1].frame.x = 1000;
    CursorFollower follower;

    follower.cycle(targets, Point{150, 130}, false);
    EXPECT_EQ(targets.sent, (std::vector<std::string>{"overlay-1 overlay:pointer true",
                                                      R"(overlay-1 overlay:cursor {"x":50.0,"y":30.0})"}));
    EXPECT_FALSE(targets.ignoring.at("overlay-1"));
    targets.sent.clear();
    follower.cycle(targets, Point{150, 130}, false);
    EXPECT_TRUE(targets.sent.empty());
    follower.cycle(targets, Point{151, 130}, false);
    EXPECT_EQ(targets.sent, std::vector<std::string>{R"(overlay-1 overlay:cursor {"x":51.0,"y":30.0})"});

    // A press over overlay 1's panel is elsewhere for overlay 2 only, and only once while held.
    targets.sent.clear();
    follower.cycle(targets, Point{151, 130}, true);
    follower.cycle(targets, Point{151, 130}, true);
    EXPECT_EQ(targets.sent, std::vector<std::string>{"overlay-2 overlay:pressed-elsewhere null"});

    // Leaving the panel: the window ignores the mouse again and no position is sent.
    targets.sent.clear();
    follower.cycle(targets, Point{700, 500}, false);
    EXPECT_EQ(targets.sent, std::vector<std::string>{"overlay-1 overlay:pointer false"});
    EXPECT_TRUE(targets.ignoring.at("overlay-1"));
    EXPECT_FALSE(targets.entries[0].cursor);
}

TEST(CursorFollower, APressOverAPanelKeepsTheMouseUntilItIsLetGo) {
    RecordingTargets targets;
    targets.entries = {entry("overlay-1")};
    CursorFollower follower;
    follower.cycle(targets, Point{150, 130}, false);
    follower.cycle(targets, Point{150, 130}, true);
    // Dragged out of the panel's area before the page says it drags.
    follower.cycle(targets, Point{240, 190}, true);
    EXPECT_FALSE(targets.ignoring.at("overlay-1"));
    EXPECT_TRUE(targets.entries[0].pointer);
    follower.cycle(targets, Point{240, 190}, false);
    EXPECT_TRUE(targets.ignoring.at("overlay-1"));

    // A press that began away from every panel does not take the mouse when it passes over one.
    follower.cycle(targets, Point{700, 500}, true);
    follower.cycle(targets, Point{150, 130}, true);
    EXPECT_FALSE(targets.ignoring.at("overlay-1"));
    follower.cycle(targets, Point{700, 500}, true);
    EXPECT_TRUE(targets.ignoring.at("overlay-1"));
}

TEST(CursorFollower, ADraggedPanelKeepsTheMouseWithoutPositionsAndHiddenOverlaysHearNothing) {
    RecordingTargets targets;
    targets.entries = {entry("overlay-1"), entry("overlay-2")};
    targets.entries[0].dragging = true;
    targets.entries[1].shown = false;
    CursorFollower follower;
    follower.cycle(targets, Point{700, 500}, true);
    EXPECT_EQ(targets.sent, std::vector<std::string>{"overlay-1 overlay:pointer true"});
    EXPECT_FALSE(targets.ignoring.at("overlay-1"));
    EXPECT_FALSE(CursorFollower::any_shown(targets) == false);
    targets.entries[0].shown = false;
    EXPECT_FALSE(CursorFollower::any_shown(targets));

    // Without a pointer position a press is elsewhere for every shown overlay that is not dragged.
    RecordingTargets blind;
    blind.entries = {entry("overlay-3")};
    CursorFollower other;
    other.cycle(blind, std::nullopt, true);
    EXPECT_EQ(blind.sent, std::vector<std::string>{"overlay-3 overlay:pressed-elsewhere null"});
}

}  // namespace
}  // namespace overlay::windows
