// The registry of overlay windows over fake windows and fake table data:
// labels, when an overlay shows, covered areas in page units, when a state
// is sent and to whom, what a state holds, and the per-table templates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "overlay/windows/overlays.hpp"

namespace overlay::windows {
namespace {

using geometry::Rect;
using tracker::Command;

// Records the window requests, one line each.
class FakeWindows : public OverlayWindows {
public:
    std::expected<void, std::string> build(const std::string& label, Rect, std::uint64_t table,
                                           std::function<void(std::uint64_t)> known) override {
        // Inserted before the number is made, so the first window built reports 7001 and the
        // second 7002.
        built.insert(label);
        log(fmt::format("build {} over {}", label, table));
        // Answers from inside build, so a test sees the native number as soon as apply returns.
        // Callers that pass no callback are let through.
        if (known)
            known(7000 + built.size());
        return {};
    }
    bool exists(const std::string& label) override { return built.contains(label); }
    std::expected<void, std::string> move(const std::string& label, Rect frame) override {
        log(fmt::format("move {} {},{} {}x{}", label, frame.x, frame.y, frame.width, frame.height));
        return {};
    }
    std::expected<void, std::string> show(const std::string& label) override {
        log("show " + label);
        return {};
    }
    std::expected<void, std::string> hide(const std::string& label) override {
        log("hide " + label);
        return {};
    }
    std::expected<void, std::string> ignore_mouse(const std::string& label, bool ignore) override {
        log(fmt::format("ignore {} {}", label, ignore));
        return {};
    }
    std::expected<void, std::string> surface(const std::string& label, std::vector<PanelRect> panels,
                                             std::vector<PanelRect> covered) override {
        // Logs how many panels and covered areas there are, not where they lie; positions are
        // checked through the covered event sent to the page.
        log(fmt::format("surface {} {} {}", label, panels.size(), covered.size()));
        return {};
    }
    std::expected<void, std::string> take_keyboard(const std::string& label, bool take) override {
        log(fmt::format("keyboard {} {}", label, take));
        return {};
    }
    std::expected<void, std::string> close(const std::string& label) override {
        built.erase(label);
        log("close " + label);
        return {};
    }
    // Events go into a list of their own, with the whole payload, and are not part of what taken
    // returns.
    std::expected<void, std::string> emit(const std::string& label, std::string_view event, std::string payload) override {
        std::lock_guard lock(mutex);
        events.push_back({label, std::string(event), std::move(payload)});
        return {};
    }

    void log(std::string line) {
        std::lock_guard lock(mutex);
        requests.push_back(std::move(line));
    }
    // Hands over the requests and leaves the list empty, so each call sees only what happened
    // since the one before.
    std::vector<std::string> taken() {
        std::lock_guard lock(mutex);
        return std::exchange(requests, {});
    }
    // The payloads of `event` sent, as "label payload".
    std::vector<std::string> sent(std::string_view event) {
        // Unlike taken, this removes nothing. The counts in the tests therefore grow from check to
        // check.
        std::lock_guard lock(mutex);
        std::vector<std::string> found;
        for (const auto& [label, name, payload] : events)
            if (name == event)
                found.push_back(label + " " + payload);
        return found;
    }

    // Guards the requests and events, which are both written by the fake's callbacks and read by
    // the tests.
    std::mutex mutex;
    std::set<std::string> built;
    std::vector<std::string> requests;
    std::vector<std::tuple<std::string, std::string, std::string>> events;
};

// Table data that a test can change between calls. Every answer is read from the public fields at
// the moment of asking, so a change takes effect at the next refresh or state call without any
// notice.
class FakeData : public TableData {
public:
    // Looks up the given names only and ignores site and format. A player without an entry is left
    // out of the result, which is how a seat comes to have null counters.
    stats::CountsByPlayer counters(bool, sites::SiteId, const std::vector<std::string>& players,
                                   stats::GameFormat) override {
        stats::CountsByPlayer found;
        for (const auto& player : players)
            if (auto known = counts.find(player); known != counts.end())
                found.insert_or_assign(player, known->second);
        return found;
    }
    stats::CountsByPlayer tournament_counters(bool simulated, sites::SiteId site, std::uint64_t,
                                              const std::vector<std::string>& players) override {
        return counters(simulated, site, players, stats::GameFormat::tournament);
    }
    std::pair<positions::OverlaySettings, settings::PageValue> settings() override { return {overlay, hud}; }
    std::optional<std::uint8_t> client_hero_seat(bool, sites::SiteId, std::uint8_t) override { return client_seat; }

    stats::CountsByPlayer counts;
    positions::OverlaySettings overlay;
    settings::PageValue hud;
    std::optional<std::uint8_t> client_seat;
};

// A 6-seat Winamax table with the user in seat 1. The key is made from the name, so two tables
// with different names are different tables, and reusing a name brings the same one back.
tables::LiveTable cash_table(std::string name, std::vector<tables::TableSeat> seats = {{"anna", 1}, {"bob", 2}}) {
    tables::LiveTable table;
    table.site = sites::SiteId::winamax;
    table.table = name;
    table.key = "Winamax/" + name;
    table.max_seats = 6;
    table.hero_seat = 1;
    table.seats = std::move(seats);
    return table;
}

// Only the number of hands varies; vpip stays the same. Two calls with different numbers therefore
// differ in exactly one value, enough to count as a changed state.
stats::PlayerCounters with_hands(std::uint32_t hands) {
    stats::PlayerCounters counters;
    counters.hands = hands;
    counters.vpip = {3, 10};
    return counters;
}

class Registry : public ::testing::Test {
protected:
    // The members are declared in this order too, so the windows and the data exist before the
    // registry that is given them.
    Registry() : windows(std::make_shared<FakeWindows>()), data(std::make_shared<FakeData>()), overlays(windows, data) {}

    // Opens overlay n over table window 700 + n, so a build line names the pair, as in "build
    // overlay-1 over 701". The native number the fake reports is collected in `known`.
    void open(std::uint32_t n, tables::LiveTable table, Rect frame = {100, 30, 800, 552}) {
        overlays.apply({Command::open(std::move(table), frame, n, 700 + n)}, [this](std::uint32_t overlay, std::uint64_t native) {
            known.emplace_back(overlay, native);
        });
    }

    std::shared_ptr<FakeWindows> windows;
    std::shared_ptr<FakeData> data;
    Overlays overlays;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> known;
};

TEST(OverlayLabels, OnlyOverlayDashAndAnUnsignedThirtyTwoBitNumberNameAnOverlay) {
    // A plus sign before the digits is accepted and a minus is not. 4294967295 is the largest
    // 32-bit number and one more is refused, not wrapped to 0. The prefix is case-sensitive and
    // nothing may follow the digits.
    const std::pair<std::string_view, std::optional<std::uint32_t>> cases[] = {
        {"overlay-3", 3u},          {"overlay-+3", 3u},       {"overlay-4294967295", 4294967295u},
        {"overlay-", std::nullopt}, {"overlay--3", std::nullopt}, {"overlay-4294967296", std::nullopt},
        {"overlay-3a", std::nullopt}, {"overlay-+", std::nullopt}, {"main", std::nullopt},
        {"Overlay-3", std::nullopt}};
    for (const auto& [label, number] : cases)
        EXPECT_EQ(overlay_of(label), number) << label;
    EXPECT_EQ(overlay_label(12), "overlay-12");
}

TEST_F(Registry, AnOverlayShowsOnlyOnceItsPageHasLaidOutItsPanelsAndTheTrackerSaidShow) {
    open(1, cash_table("Kepler"));
    EXPECT_EQ(known, (std::vector<std::pair<std::uint32_t, std::uint64_t>>{{1, 7001}}));
    // Told to show before the page has reported its panels: the overlay stays hidden, but the
    // table window 555 is already remembered.
    overlays.apply({Command::show(555, 1)}, {});
    auto requests = windows->taken();
    EXPECT_EQ(std::ranges::count(requests, "show overlay-1"), 0);
    EXPECT_EQ(requests.front(), "build overlay-1 over 701");
    EXPECT_EQ(overlays.table_window_of("overlay-1"), 555u);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first rectangle has a negative width and the second a left edge that is not a number;
    // both are thrown out and two remain. This first report also carries out the show that was
    // held back.
    overlays.panels_laid_out("overlay-1", {{0, 0, -1, 10}, {nan, 0, 5, 5}, {1, 2, 3, 4}, {10, 20, 30, 40}});
    requests = windows->taken();
    EXPECT_EQ(std::ranges::count(requests, "show overlay-1"), 1);
    EXPECT_EQ(std::ranges::count(requests, "surface overlay-1 2 0"), 1);
    bool two = false;
    // Reads the cursor entry, the record the registry keeps for each overlay, to see that it holds
    // the filtered panels and the shown flag together.
    overlays.each_entry([&](CursorEntry& entry) { two = entry.panels.size() == 2 && entry.shown; });
    EXPECT_TRUE(two);

    // A later report only replaces the panels.
    overlays.panels_laid_out("overlay-1", {});
    EXPECT_EQ(std::ranges::count(windows->taken(), "show overlay-1"), 0);
    // A ready overlay shows at once, each time it is told.
    overlays.apply({Command::hide(1), Command::show(556, 1), Command::show(556, 1)}, {});
    requests = windows->taken();
    EXPECT_EQ(std::ranges::count(requests, "hide overlay-1"), 1);
    EXPECT_EQ(std::ranges::count(requests, "ignore overlay-1 true"), 1);
    EXPECT_EQ(std::ranges::count(requests, "show overlay-1"), 2);
    EXPECT_EQ(windows->sent("overlay:pointer"), std::vector<std::string>{"overlay-1 false"});
}

TEST_F(Registry, AnEmptyReportMakesTheOverlayReadyAndAMainWindowReportChangesNothing) {
    open(2, cash_table("Kepler"));
    // Neither label belongs to an open overlay: "main" is not an overlay name and no overlay 9 was
    // opened. Their panels must not make overlay 2 ready.
    overlays.panels_laid_out("main", {{1, 2, 3, 4}});
    overlays.panels_laid_out("overlay-9", {{1, 2, 3, 4}});
    overlays.apply({Command::show(555, 2)}, {});
    EXPECT_EQ(std::ranges::count(windows->taken(), "show overlay-2"), 0);
    // Zero panels still count as a finished layout, so the waiting show goes through now.
    overlays.panels_laid_out("overlay-2", {});
    EXPECT_EQ(std::ranges::count(windows->taken(), "show overlay-2"), 1);
}

TEST_F(Registry, CoveredAreasGoToThePageInItsOwnUnitsUnclipped) {
    open(1, cash_table("Kepler"), {100, 30, 800, 552});
    // The area is in screen coordinates and becomes relative to the frame: 90 - 100 = -10 and 40 -
    // 30 = 10. The negative left edge is kept, so the page learns of the part that sticks out.
    overlays.apply({Command::cover({Rect{90, 40, 50, 20}}, 1)}, {});
    auto covered = windows->sent("overlay:covered");
    ASSERT_FALSE(covered.empty());
    EXPECT_EQ(covered.front(), "overlay-1 []");  // told at open, before anything covered it
    EXPECT_EQ(covered.back(), R"(overlay-1 [{"left":-10.0,"top":10.0,"width":50.0,"height":20.0}])");
    // A move keeps the covered areas relative to the new frame.
    overlays.apply({Command::move({80, 30, 800, 552}, 1)}, {});
    EXPECT_EQ(windows->sent("overlay:covered").back(), R"(overlay-1 [{"left":10.0,"top":10.0,"width":50.0,"height":20.0}])");
    // The window side is told again as well, after the move: no panels yet and one covered area.
    EXPECT_EQ(windows->taken().back(), "surface overlay-1 0 1");
}

TEST_F(Registry, AStateGoesToItsOwnOverlayOnlyWhenItChanged) {
    data->counts = {{"anna", with_hands(10)}};
    open(1, cash_table("Kepler"));
    open(2, cash_table("Halley"));
    overlays.refresh();
    auto sent = windows->sent("overlay:state");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].starts_with("overlay-1 {\"site\":\"winamax\",\"table\":\"Kepler\""));
    EXPECT_TRUE(sent[1].starts_with("overlay-2 {\"site\":\"winamax\",\"table\":\"Halley\""));

    // Nothing changed since the last refresh, so the count stays at two.
    overlays.refresh();
    EXPECT_EQ(windows->sent("overlay:state").size(), 2u);

    // Anna sits at both tables, so one changed counter alters both states and the total goes from
    // 2 to 4.
    data->counts = {{"anna", with_hands(11)}};
    overlays.refresh();
    EXPECT_EQ(windows->sent("overlay:state").size(), 4u);

    // A new player at one table sends that table alone.
    overlays.apply({Command::retarget(2, cash_table("Halley", {{"anna", 1}, {"bob", 2}, {"cy", 3}}))}, {});
    sent = windows->sent("overlay:state");
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_TRUE(sent[4].starts_with("overlay-2 "));
    // A closed overlay is never sent its state again.
    overlays.apply({Command::close(1)}, {});
    data->counts = {};
    overlays.refresh();
    EXPECT_EQ(windows->sent("overlay:state").size(), 6u);
    EXPECT_EQ(windows->taken().back(), "close overlay-1");
    EXPECT_EQ(overlays.state("main"), std::nullopt);
}

TEST_F(Registry, AStateHoldsTheSeatsCountersPlacesAndSeatsOfItsOwnSiteAndSize) {
    data->counts = {{"anna", with_hands(10)}};
    // Entries for two table sizes are set, and only those for 6 may reach this table: hero seat 3
    // and not 4, and the place of seat 0 and not that of seat 1.
    data->overlay.hero_seats[sites::SiteId::winamax] = {{6, 3}, {9, 4}};
    data->overlay.positions[sites::SiteId::winamax][6] = {{0, {0.25, 0.5}}};
    data->overlay.positions[sites::SiteId::winamax][9] = {{1, {0.5, 0.5}}};
    data->client_seat = 6;  // beyond a 6-seat table
    open(1, cash_table("Kepler"));
    auto state = overlays.state("overlay-1");
    ASSERT_TRUE(state);
    const auto written = nlohmann::json::parse(state_json(*state));
    EXPECT_EQ(written["heroScreenSeat"], 3);
    EXPECT_TRUE(written["clientHeroScreenSeat"].is_null());
    EXPECT_EQ(written["positions"], nlohmann::json::parse(R"({"0": {"x": 0.25, "y": 0.5}})"));
    EXPECT_EQ(written["seats"][0]["counters"]["hands"], 10);
    // Bob has no counters and gets null, so a page can tell an unknown player from one with zero
    // hands.
    EXPECT_TRUE(written["seats"][1]["counters"].is_null());
    EXPECT_TRUE(written["hud"].is_null());
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items())
        keys.push_back(key);
    // Ties the number of keys in the state to what the page is written for; adding or dropping one
    // has to be done on purpose here too.
    EXPECT_EQ(keys.size(), 15u);

    // Seats count from 0, so 5 is the last one of a 6-seat table and is let through, where 6 came
    // out as null.
    data->client_seat = 5;
    data->overlay.hero_seats.clear();
    state = overlays.state("overlay-1");
    EXPECT_EQ(state->client_hero_screen_seat, 5);
    EXPECT_EQ(state->hero_screen_seat, std::nullopt);

    tables::LiveTable waiting = cash_table("", {});
    waiting.waiting = true;
    open(2, waiting);
    // A placeholder has no players, and its seats are still written as an empty list, so the page
    // can go through them without a check for null.
    EXPECT_EQ(state_json(*overlays.state("overlay-2")).find(R"("seats":[])") != std::string::npos, true);
}

TEST_F(Registry, TheCommandsOfTheCallingWindowFindItsTable) {
    open(4, cash_table("Kepler"));
    EXPECT_EQ(overlays.table_of("overlay-4"), (std::pair{sites::SiteId::winamax, std::uint8_t{6}}));
    EXPECT_EQ(overlays.table_of("main"), std::nullopt);
    // Opening over window 704 is not enough: the table window is known only after a show command
    // has named it.
    EXPECT_EQ(overlays.table_window_of("overlay-4"), std::nullopt);
    overlays.dragging("overlay-4", true);
    bool dragging = false;
    overlays.each_entry([&](CursorEntry& entry) { dragging = entry.dragging; });
    EXPECT_TRUE(dragging);
    overlays.take_keyboard("overlay-4", true);
    // Ignored, because the main window is no overlay; the last request is still the one for
    // overlay-4.
    overlays.take_keyboard("main", true);
    EXPECT_EQ(windows->taken().back(), "keyboard overlay-4 true");
    // Hiding ends the drag by itself. Nothing reported the drag as finished, and an overlay that
    // came back with the flag still set would act as if it were being dragged.
    overlays.apply({Command::hide(4)}, {});
    overlays.each_entry([&](CursorEntry& entry) { dragging = entry.dragging; });
    EXPECT_FALSE(dragging);
}

// The look's own keys are the active template's.
json::Value hud_with_templates(std::string active) {
    const std::string format = active == "t1" ? "a" : "b";
    return nlohmann::json::parse(R"({"format": ")" + format + R"(", "activeHudTemplate": ")" + active +
                                 R"(", "hudTemplates": [
        {"id": "t1", "name": "One", "settings": {"format": "a"}},
        {"id": "t2", "name": "Two", "settings": {"format": "b"}}]})");
}

// An empty text stands for a state without a look, which equals neither format and so fails the
// comparison.
std::string format_of(const OverlayState& state) {
    return state.hud ? (*state.hud)["format"].get<std::string>() : "";
}

TEST_F(Registry, ATableKeepsTheTemplateItWasFirstDrawnWith) {
    data->hud = settings::PageValue(hud_with_templates("t1"));
    auto first = cash_table("Kepler");
    // Both tables get tournament 77, which makes them share one remembered template although their
    // names differ.
    first.tournament = 77;
    auto second = cash_table("Halley");
    second.tournament = 77;
    open(1, first);
    open(2, second);
    EXPECT_EQ(format_of(*overlays.state("overlay-1")), "a");

    // Another active template changes only tables opened later.
    overlays.keep_templates();
    data->hud = settings::PageValue(hud_with_templates("t2"));
    EXPECT_EQ(format_of(*overlays.state("overlay-1")), "a");
    open(3, cash_table("Vega"));
    EXPECT_EQ(format_of(*overlays.state("overlay-3")), "b");

    // Picking on one table of a tournament picks for every table of it.
    EXPECT_TRUE(overlays.pick_template("overlay-1", "t2"));
    EXPECT_EQ(overlays.template_of("overlay-2"), "t2");
    // No template has the id t9. The pick is refused, and the check after it shows that the
    // earlier choice of t2 is left alone.
    EXPECT_FALSE(overlays.pick_template("overlay-1", "t9"));
    EXPECT_EQ(overlays.template_of("overlay-1"), "t2");

    // A cash table that closes and comes back keeps its template.
    EXPECT_TRUE(overlays.pick_template("overlay-3", "t1"));
    overlays.apply({Command::close(3)}, {});
    open(4, cash_table("Vega"));
    EXPECT_EQ(overlays.template_of("overlay-4"), "t1");

    // The simulator's table of the same name is another table.
    auto simulated = cash_table("Vega");
    simulated.simulated = true;
    open(5, simulated);
    EXPECT_EQ(overlays.template_of("overlay-5"), "t2");
}

TEST(TableTemplates, ADeletedTemplateGivesWayToTheActiveOneAndNoneLeavesTheLookUnchanged) {
    TableTemplates templates;
    auto table = cash_table("Kepler");
    auto hud = settings::PageValue(hud_with_templates("t1"));
    // Picks the template that is not active, so the format b below can only come from the pick and
    // not from the look's own keys.
    ASSERT_TRUE(templates.pick(table, hud, "t2"));
    EXPECT_EQ((*templates.hud_for(table, hud))["format"], "b");

    // t2 deleted: the table shows the active template and remembers it.
    json::Value without = hud_with_templates("t1");
    // Index 1 is t2, the template just picked. The look that is left has t1 active and t1's format
    // in its own keys, so it comes back unchanged.
    without["hudTemplates"].erase(1);
    EXPECT_EQ(templates.hud_for(table, settings::PageValue(without)), settings::PageValue(without));
    EXPECT_EQ(templates.chosen().at("Winamax/Kepler"), "t1");

    // No active template and none remembered: unchanged, and forgotten.
    json::Value plain = nlohmann::json::parse(R"({"format": "c", "hudTemplates": []})");
    EXPECT_EQ(templates.hud_for(table, settings::PageValue(plain)), settings::PageValue(plain));
    // The remembered t1 is no longer in the list and there is no active template to replace it, so
    // the entry is removed and not left pointing at nothing.
    EXPECT_TRUE(templates.chosen().empty());

    // A waiting placeholder never takes part, but is drawn with the active template.
    tables::LiveTable waiting;
    waiting.waiting = true;
    EXPECT_FALSE(templates.pick(waiting, hud, "t1"));
    EXPECT_EQ(templates.drawn(waiting, *hud), "t1");
    EXPECT_EQ(template_key(waiting), std::nullopt);
    tables::LiveTable in_tournament = cash_table("Kepler");
    in_tournament.tournament = 12;
    in_tournament.simulated = true;
    // Within a tournament the key holds its number in place of the table name, so being moved to
    // another table keeps the template. The "sim/" in front keeps simulated tables apart from real
    // ones.
    EXPECT_EQ(template_key(in_tournament), "sim/Winamax/tournament/12");
}

}  // namespace
}  // namespace overlay::windows
