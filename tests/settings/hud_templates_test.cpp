/*
 * Checks switching, saving and resizing HUD templates, mostly through a SettingsStore in a
 * temporary folder and partly on the plain functions that change the HUD's JSON. The look in use
 * lies at the top level of that JSON, while the templates keep their own copies under "settings".
 * Results are two-layered: the outer one says whether the call worked, the inner one whether there
 * was anything to change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "settings/hud_templates.hpp"
#include "settings/settings_store.hpp"
#include "settings/test_support.hpp"

namespace settings {
namespace {

using namespace settings::testing;

// Throws on malformed text, which fails the test that passed it.
json::Value parse(std::string_view text) {
    return nlohmann::json::parse(text);
}

// Two templates, "t1" active and showing a small font.
constexpr std::string_view two_templates = R"({
    "font": "small", "widths": {"classic": 40},
    "dragKey": "alt", "savedColors": ["red"], "hiddenPresets": [], "compactWhenCrowded": true,
    "activeHudTemplate": "t1",
    "hudTemplates": [
        {"id": "t1", "name": "One", "settings": {"font": "old"}},
        {"id": "t2", "name": "Two", "settings": {"font": "big", "dragKey": "ctrl", "savedColors": []}}
    ]
})";

class HudTemplatesTest : public ::testing::Test {
protected:
    // Stores the HUD as the starting point and clears the log, so that saves() counts only what
    // comes afterwards.
    void hold_hud(std::string_view hud) {
        ASSERT_TRUE(store->change([&](Settings& s) { s.hud = PageValue(parse(hud)); }));
        log.clear();
    }
    // Returns a reference into the held copy, which the next call replaces, so fetch it again
    // after each change. A HUD must be stored already.
    const json::Value& hud() {
        held = store->get();
        return *held.hud;
    }
    std::size_t saves() const {
        auto infos = log.messages(logging::Level::info);
        return static_cast<std::size_t>(std::ranges::count(infos, std::string("Settings saved")));
    }

    TempFolder folder;
    LogCapture log;
    std::unique_ptr<SettingsStore> store = SettingsStore::open_sharing(folder.path(), nullptr);
    Settings held;
};

TEST_F(HudTemplatesTest, SwitchingToTheActiveTemplateAnswersNothing) {
    hold_hud(two_templates);
    auto result = store->set_hud_template("t1");
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_EQ(saves(), 0u);
    // An unknown id is treated like the active one: success, no result and no save.
    EXPECT_FALSE(*store->set_hud_template("t9"));
    EXPECT_EQ(saves(), 0u);
}

TEST_F(HudTemplatesTest, WithoutAHudThereIsNothingToSwitch) {
    auto result = store->set_hud_template("t1");
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_FALSE(std::filesystem::exists(store->path()));
}

// The look shown is first written back into "t1", replacing its outdated "old" font with "small"
// and the widths. Then the look of "t2" takes its place, and the widths vanish because "t2" has
// none. The drag key, saved colors, hidden presets and crowding flag belong to no template and
// stay.
TEST_F(HudTemplatesTest, SwitchingKeepsTheLookShownAndTheGlobalKeys) {
    hold_hud(two_templates);
    auto result = store->set_hud_template("t2");
    ASSERT_TRUE(result);
    ASSERT_TRUE(*result);
    EXPECT_EQ(saves(), 1u);
    const json::Value& now = hud();
    EXPECT_EQ(now["font"], "big");
    EXPECT_FALSE(now.contains("widths"));
    EXPECT_EQ(now["dragKey"], "alt");  // the template's own global keys never win
    EXPECT_EQ(now["savedColors"], parse(R"(["red"])"));
    EXPECT_EQ(now["hiddenPresets"], parse("[]"));
    EXPECT_EQ(now["compactWhenCrowded"], true);
    EXPECT_EQ(now["activeHudTemplate"], "t2");
    EXPECT_EQ(now["hudTemplates"][0]["settings"], parse(R"({"font": "small", "widths": {"classic": 40}})"));
    EXPECT_EQ(now["hudTemplates"][1], parse(two_templates)["hudTemplates"][1]);
}

TEST(HudWithTemplateTest, RefusesWhatCannotTakeTheTemplate) {
    // In order: the HUD is no object, the templates are no list, the settings of the template are
    // no object, and no template has the id.
    const std::string_view refused[] = {
        R"([])",
        R"({"hudTemplates": {}})",
        R"({"hudTemplates": [{"id": "t2", "settings": []}]})",
        R"({"hudTemplates": [{"id": "t3", "settings": {}}]})",
    };
    for (std::string_view hud : refused)
        EXPECT_FALSE(hud_with_template(parse(hud), "t2")) << hud;
    EXPECT_TRUE(hud_with_template(parse(R"({"hudTemplates": [{"id": "t2", "settings": {}}]})"), "t2"));
}

TEST_F(HudTemplatesTest, SavingWithoutAHudMakesTheFirstTemplateActive) {
    auto saved = store->save_hud_template("  Mine  ", std::nullopt);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(*saved);
    EXPECT_EQ((*saved)->id, "t1");
    EXPECT_EQ(*(*saved)->settings.hud,
              parse(R"({"activeHudTemplate": "t1", "hudTemplates": [{"id": "t1", "name": "Mine", "settings": {}}]})"));
}

// "t1" is free, yet the new id is "t4", so gaps below the taken ids are not filled.
TEST_F(HudTemplatesTest, NewIdsSkipThoseTaken) {
    hold_hud(R"({"hudTemplates": [{"id": "t2", "name": "a", "settings": {}}, {"id": "t3", "name": "b", "settings": {}}]})");
    auto saved = store->save_hud_template("c", std::nullopt);
    ASSERT_TRUE(saved && *saved);
    EXPECT_EQ((*saved)->id, "t4");
    EXPECT_EQ(hud()["activeHudTemplate"], "t4");
}

// Two templates are held, so the third save works and the fourth is turned away without an error.
TEST_F(HudTemplatesTest, NoFourthTemplateAndNoEmptyName) {
    hold_hud(two_templates);
    ASSERT_TRUE(*store->save_hud_template("Three", std::nullopt));
    log.clear();
    auto fourth = store->save_hud_template("Four", std::nullopt);
    ASSERT_TRUE(fourth);
    EXPECT_FALSE(*fourth);
    auto blank = store->save_hud_template(" \t\u00a0", std::nullopt);
    ASSERT_TRUE(blank);
    EXPECT_FALSE(*blank);
    EXPECT_EQ(saves(), 0u);
    EXPECT_FALSE(hud_with_new_template(parse(R"({"hudTemplates": 5})"), "x"));
}

TEST_F(HudTemplatesTest, LongNamesAreCutToThirtyCharacters) {
    std::string name;
    for (int i = 0; i < 40; ++i)
        name += "é";
    auto saved = store->save_hud_template(name, std::nullopt);
    ASSERT_TRUE(saved && *saved);
    // Cut by characters, not bytes: 30 times "é" at two bytes each is 60, so no letter is split.
    EXPECT_EQ(hud()["hudTemplates"][0]["name"].get<std::string>().size(), 60u);
}

TEST_F(HudTemplatesTest, SavingFromATableKeepsTheActiveTemplate) {
    hold_hud(two_templates);
    auto saved = store->save_hud_template("From table", "t2");
    ASSERT_TRUE(saved && *saved);
    EXPECT_EQ((*saved)->id, "t3");
    const json::Value& now = hud();
    EXPECT_EQ(now["activeHudTemplate"], "t1");
    EXPECT_EQ(now["font"], "small");
    // The copy of "t2" drops its drag key and saved colors, as those are not part of a look.
    EXPECT_EQ(now["hudTemplates"][2]["settings"], parse(R"({"font": "big"})"));
    EXPECT_EQ(now["hudTemplates"][2]["name"], "From table");
}

// A table on an inactive template changes that template alone. For the active "t1", and for the
// unknown "t9", the width goes to the look shown at the top level.
TEST_F(HudTemplatesTest, WidthGoesToTheTablesTemplate) {
    hold_hud(two_templates);
    ASSERT_TRUE(store->set_hud_width("classic", 55.5, "t2"));
    EXPECT_EQ(hud()["widths"], parse(R"({"classic": 40})"));
    EXPECT_EQ(hud()["hudTemplates"][1]["settings"]["widths"], parse(R"({"classic": 55.5})"));

    ASSERT_TRUE(store->set_hud_width("classic", 12.0, "t1"));
    EXPECT_EQ(hud()["widths"]["classic"], 12.0);
    ASSERT_TRUE(store->set_hud_width("compact", 30.0, "t9"));
    EXPECT_EQ(hud()["widths"]["compact"], 30.0);
}

TEST_F(HudTemplatesTest, WidthAndDragKeyStartFromAnEmptyObject) {
    ASSERT_TRUE(store->set_drag_key("shift"));
    EXPECT_EQ(hud(), parse(R"({"dragKey": "shift"})"));
    // A HUD that is a list cannot hold widths, so it is replaced by a fresh object.
    hold_hud("[1]");
    ASSERT_TRUE(store->set_hud_width("classic", 40.0, std::nullopt));
    EXPECT_EQ(hud(), parse(R"({"widths": {"classic": 40.0}})"));
    // The JSON comparison treats 40 and 40.0 as equal, so the number type needs its own check.
    EXPECT_TRUE(hud()["widths"]["classic"].is_number_float());
}

}  // namespace
}  // namespace settings
