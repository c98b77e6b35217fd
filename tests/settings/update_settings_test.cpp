/*
 * Follows a settings patch from JSON text to its effects: parsing, the checks on its values, the
 * rule of which window may change what, and the update command that stores it and tells the rest
 * of the program. The patch tests need no store. The command tests share a fixture with a real
 * folder and recorded effects, and compare the answer, the held settings, the file, the log and
 * the list of effects. Effects pile up in one list, so a test that makes several updates clears it
 * between them when only the later ones matter.
 */
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "settings/commands.hpp"
#include "settings/fakes.hpp"
#include "settings/settings_file.hpp"
#include "settings/settings_json.hpp"
#include "settings/test_support.hpp"

namespace settings {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace settings::testing;

// Throws on text that is not JSON, so a slip in a test's literal ends that test instead of passing
// for a refused patch.
json::Value update_json(std::string_view text) {
    return nlohmann::json::parse(text);
}

// Uses EXPECT because ASSERT cannot return from a function with a result. A refused patch is
// reported with its text, and the test goes on with an empty one.
SettingsPatch patch_of(std::string_view text) {
    auto patch = SettingsPatch::from_json(update_json(text));
    EXPECT_TRUE(patch) << text;
    return patch.value_or(SettingsPatch{});
}

// A null or unknown key counts as absent, while an empty time zone is present. In an array the
// position picks the key: index 2 is errorReports, 3 is errorReportsDisclosed and 5 is hud. An
// array may end early, and the keys it does not reach are absent.
TEST(SettingsPatchTest, ReadsObjectsAndArrays) {
    SettingsPatch from_object =
        patch_of(R"({"themeMode": "dark", "timeZone": "", "hud": {"a": 1}, "replayer": null, "unknown": 5})");
    EXPECT_EQ(from_object.theme_mode, ThemeMode::dark);
    EXPECT_EQ(from_object.time_zone, "");
    EXPECT_FALSE(from_object.replayer);
    EXPECT_THAT(from_object.present_keys(), ElementsAre("themeMode", "timeZone", "hud"));

    SettingsPatch from_array = patch_of(R"(["light", null, false, true, null, [1]])");
    EXPECT_EQ(from_array.theme_mode, ThemeMode::light);
    EXPECT_EQ(from_array.error_reports, false);
    EXPECT_EQ(from_array.error_reports_disclosed, true);
    EXPECT_THAT(from_array.present_keys(), ElementsAre("themeMode", "errorReports", "errorReportsDisclosed", "hud"));
    EXPECT_THAT(patch_of("[]").present_keys(), IsEmpty());
}

// Values are not converted: "true" and 1 are no booleans, and "Dark" is not "dark". Nulls are fine
// in a short array, so the long row of them is refused for its length.
TEST(SettingsPatchTest, RefusesWrongTypesAndShapes) {
    const std::string_view refused[] = {
        R"({"errorReports": "true"})",
        R"({"timeZone": 5})",
        R"({"themeMode": "Dark"})",
        R"({"onboarded": 1})",
        R"([null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null])",
        R"({"replayerChanges": "felt"})",
        R"({"replayerChanges": [1]})",
        R"("themeMode")",
        "5",
        "null",
    };
    for (std::string_view text : refused)
        EXPECT_FALSE(SettingsPatch::from_json(update_json(text))) << text;
}

// 64 times "é" is 128 bytes in UTF-8 and still passes, so the limit of 64 counts characters; a
// count of bytes would refuse it.
TEST(SettingsPatchTest, ChecksTimeZoneLengthInCharactersAndPageValueSize) {
    std::string zone_64_multibyte;
    for (int i = 0; i < 64; ++i)
        zone_64_multibyte += "é";
    SettingsPatch patch;
    patch.time_zone = zone_64_multibyte;
    EXPECT_TRUE(patch.check());
    patch.time_zone = std::string(65, 'a');
    EXPECT_EQ(patch.check(), std::unexpected(std::string("that is not a time zone")));

    // A string value of n characters is n + 2 bytes of compact JSON.
    SettingsPatch big;
    // With its two quotes this value lands exactly on the limit, which is allowed; the next one is
    // a single byte over.
    big.dashboard = PageValue(json::Value(std::string(largest_page_value - 2, 'x')));
    EXPECT_TRUE(big.check());
    big.players = PageValue(json::Value(std::string(largest_page_value - 1, 'x')));
    EXPECT_EQ(big.check(), std::unexpected(std::string("a setting is too big")));
    // With both faults present, the time zone's is the one reported.
    big.time_zone = std::string(65, 'a');
    EXPECT_EQ(big.check(), std::unexpected(std::string("that is not a time zone")));
}

// The main window may change everything tried here, the HUD window its own key only, and the other
// windows the replayer's keys only. What counts is whether a key is present, not its value:
// "onboarded": false is refused, "hud": null is not.
TEST(SettingsPatchTest, WindowRules) {
    struct Case {
        std::string_view window;
        std::string_view patch;
        // Empty when the window may make the change.
        std::optional<std::string_view> refusal;
    };
    constexpr std::string_view hud_only = "this window may change the HUD's settings only";
    constexpr std::string_view replayer_only = "this window may change the replayer's settings only";
    const Case cases[] = {
        {"main", R"({"themeMode": "dark", "hud": 1, "replayer": 2, "timeZone": "UTC"})", std::nullopt},
        {"hud", R"({"hud": {}})", std::nullopt},
        {"hud", R"({"hud": {}, "onboarded": true})", hud_only},
        {"hud", R"({"replayer": {}})", hud_only},
        {"hud", R"({"onboarded": false})", hud_only},
        {"replay", R"({"replayer": {}, "replayerHud": {}})", std::nullopt},
        {"replay", R"({"replayerChanges": {"felt": "blue"}})", std::nullopt},
        {"hud", R"({"replayerChanges": {}})", hud_only},
        {"replay", R"({"hud": null})", std::nullopt},
        {"replay", R"({"hud": {}})", replayer_only},
        {"overlay-3", R"({"themeMode": "dark"})", replayer_only},
        {"lab", R"({"replayerHud": []})", std::nullopt},
        {"overlay-1", "{}", std::nullopt},
    };
    for (const Case& c : cases) {
        auto allowed = check_window(c.window, patch_of(c.patch));
        if (c.refusal)
            EXPECT_EQ(allowed, std::unexpected(std::string(*c.refusal))) << c.window << " " << c.patch;
        else
            EXPECT_TRUE(allowed) << c.window << " " << c.patch;
    }
}

// The folder is declared before the store, which opens in it and is destroyed first. Patches pass
// through patch_of, so a test sends JSON text just as a window would.
class UpdateSettingsTest : public ::testing::Test {
protected:
    commands::Answer update(std::string_view window, std::string_view patch) {
        return commands::update_settings(*store, effects, window, commands::UpdateSettingsArgs{patch_of(patch)});
    }
    std::filesystem::path file() const { return folder / "settings.json"; }

    TempFolder folder;
    LogCapture log;
    std::unique_ptr<SettingsStore> store =
        SettingsStore::open_sharing(folder.path(), std::make_shared<std::atomic<bool>>(false));
    RecordingEffects effects;
};

// Even windows with narrow rights get the full settings back, and no file is created for a patch
// without keys.
TEST_F(UpdateSettingsTest, AnEmptyPatchChangesNothingAndAnswersTheSettings) {
    for (std::string_view window : {"main", "hud", "replay", "overlay-2"}) {
        auto answer = update(window, "{}");
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, compact_text(Settings{}));
    }
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_THAT(effects.calls, IsEmpty());
}

TEST_F(UpdateSettingsTest, AppliesThePatchAndAnswersTheNewSettings) {
    auto answer = update("main", R"({"themeMode": "light", "timeZone": "Europe/Paris", "errorReports": false,
                                     "onboarded": true, "statistics": {"b": 1.0, "a": [true]}})");
    ASSERT_TRUE(answer);
    Settings held = store->get();
    EXPECT_EQ(*answer, compact_text(held));
    EXPECT_EQ(held.theme_mode, ThemeMode::light);
    EXPECT_EQ(held.time_zone, "Europe/Paris");
    EXPECT_FALSE(held.error_reports);
    EXPECT_TRUE(held.onboarded);
    // The keys were sent as b, a and come back sorted, since the JSON library keeps objects
    // ordered by key; 1.0 stays a fraction.
    EXPECT_THAT(*answer, HasSubstr(R"("statistics":{"a":[true],"b":1.0})"));
    EXPECT_EQ(read(file()), held);
}

// An empty text is the way to remove the time zone, because null means that the key was not sent.
TEST_F(UpdateSettingsTest, EmptyTimeZoneRemovesItAndRebuildsDerivedData) {
    ASSERT_TRUE(update("main", R"({"timeZone": "Europe/Paris"})"));
    effects.calls.clear();
    ASSERT_TRUE(update("main", R"({"timeZone": ""})"));
    EXPECT_FALSE(store->get().time_zone);
    EXPECT_THAT(effects.calls, ElementsAre("watcher check"));
}

// These two flags only go from false to true; a later false is accepted without an error and has
// no effect.
TEST_F(UpdateSettingsTest, FalseNeverTakesBackDisclosureOrOnboarding) {
    ASSERT_TRUE(update("main", R"({"errorReportsDisclosed": true, "onboarded": true})"));
    ASSERT_TRUE(update("main", R"({"errorReportsDisclosed": false, "onboarded": false})"));
    EXPECT_TRUE(store->get().error_reports_disclosed);
    EXPECT_TRUE(store->get().onboarded);
}

// The text answered to the window is also logged, once, as an error. In the last case both the
// key's window and its value are wrong, and the time zone is named: values are checked before the
// window's rights.
TEST_F(UpdateSettingsTest, RefusalsGoThroughFailedAndChangeNothing) {
    std::string huge = std::string(R"({"players": ")") + std::string(largest_page_value, 'x') + "\"}";
    struct Case {
        std::string_view window;
        std::string patch;
        std::string answer;
    };
    const Case cases[] = {
        {"main", R"({"timeZone": ")" + std::string(65, 'z') + "\"}",
         "Could not save settings: that is not a time zone"},
        {"main", huge, "Could not save settings: a setting is too big"},
        {"hud", R"({"hud": {}, "themeMode": "dark"})",
         "Could not save settings: this window may change the HUD's settings only"},
        {"replay", R"({"hud": {"a": 1}})",
         "Could not save settings: this window may change the replayer's settings only"},
        {"replay", R"({"replayer": {}, "timeZone": ")" + std::string(65, 'z') + "\"}",
         "Could not save settings: that is not a time zone"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that exactly one error must come from this update.
        log.clear();
        EXPECT_EQ(update(c.window, c.patch), std::unexpected(c.answer));
        EXPECT_THAT(log.messages(logging::Level::error), ElementsAre(c.answer));
    }
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_THAT(effects.calls, IsEmpty());
}

TEST_F(UpdateSettingsTest, AFailedWriteIsAFailedTextAndTheSettingsStay) {
    write_file(folder / "blocker", "x");
    store = SettingsStore::open_sharing(folder / "blocker" / "config", std::make_shared<std::atomic<bool>>(false));
    auto answer = update("main", R"({"themeMode": "dark", "money": {"currency": "eur"}})");
    ASSERT_FALSE(answer);
    // The rest of the text depends on the system's own error, so only the start is compared.
    EXPECT_THAT(answer.error(), HasSubstr("Could not save settings: "));
    EXPECT_EQ(store->get(), Settings{});
    // The money key would have caused follow-ups, as the next test shows; they wait for a
    // successful write.
    EXPECT_THAT(effects.calls, IsEmpty());
}

// The second update is equal to the first: it saves nothing, hence one "Settings saved", but its
// follow-ups run again.
TEST_F(UpdateSettingsTest, FollowUpsGoByTheKeysPresentEvenWhenNothingChanged) {
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(update("main", R"({"money": {"currency": "eur"}})"));
    EXPECT_THAT(effects.calls, ElementsAre("wake rates", "hands changed", "wake rates", "hands changed"));
    auto saved = log.messages(logging::Level::info);
    EXPECT_EQ(std::ranges::count(saved, std::string("Settings saved")), 1);
}

// The order is fixed and not taken from the patch: replayer is sent first and its event comes
// last.
TEST_F(UpdateSettingsTest, FollowUpsRunInOrder) {
    ASSERT_TRUE(update("main", R"({"replayer": {"felt": "blue"}, "timeZone": "UTC", "hud": {"dragKey": "alt"},
                                   "money": {"currency": "usd"}})"));
    EXPECT_THAT(effects.calls,
                ElementsAre("wake rates", "hands changed", "refresh overlays", R"(tell hud {"dragKey":"alt"} from main)",
                            "watcher check", R"(emit replay settings:replayer {"felt":"blue"})"));
}

// The sender is left out, as it already knows its change. The lab window is neither main nor
// replay, so both are told, main first. A change to replayerHud is told to nobody.
TEST_F(UpdateSettingsTest, ReplayerChangesAreToldToTheOtherWindows) {
    struct Case {
        std::string_view window;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"main", {R"(emit replay settings:replayer {"v":1})"}},
        {"replay", {R"(emit main settings:replayer {"v":1})"}},
        {"lab", {R"(emit main settings:replayer {"v":1})", R"(emit replay settings:replayer {"v":1})"}},
    };
    for (const Case& c : cases) {
        effects.calls.clear();
        ASSERT_TRUE(update(c.window, R"({"replayer": {"v": 1}})"));
        EXPECT_EQ(effects.calls, c.calls) << c.window;
    }
    effects.calls.clear();
    ASSERT_TRUE(update("replay", R"({"replayerHud": {"v": 2}})"));
    EXPECT_THAT(effects.calls, IsEmpty());
}

// Only the keys sent are replaced: deck changes, speed is added and felt stays. The event carries
// the whole merged record rather than the changes, so a listener need not merge anything.
TEST_F(UpdateSettingsTest, ReplayerChangesAreLaidOverTheStoredReplayer) {
    ASSERT_TRUE(update("main", R"({"replayer": {"felt": "green", "deck": "classic"}})"));
    effects.calls.clear();
    ASSERT_TRUE(update("replay", R"({"replayerChanges": {"deck": "solid", "speed": "fast"}})"));
    EXPECT_EQ(*store->get().replayer, update_json(R"({"felt": "green", "deck": "solid", "speed": "fast"})"));
    EXPECT_THAT(effects.calls, ElementsAre(R"(emit main settings:replayer {"deck":"solid","felt":"green","speed":"fast"})"));

    // Over a stored value that is no object, the changes are the whole record.
    ASSERT_TRUE(update("main", R"({"replayer": 7})"));
    ASSERT_TRUE(update("main", R"({"replayerChanges": {"shape": "stadium"}})"));
    EXPECT_EQ(*store->get().replayer, update_json(R"({"shape": "stadium"})"));
}

// Calls the store directly, so the threads share no recorded effects. The two patches touch
// different keys, which makes the result the same whichever thread comes first.
TEST_F(UpdateSettingsTest, TwoWindowsChangingTheReplayerAtOnceBothKeepTheirChange) {
    // Each window sends only what it changed; the store lays each over the
    // record as the other left it, under its lock.
    const SettingsPatch felt = patch_of(R"({"replayerChanges": {"felt": "blue"}})");
    const SettingsPatch deck = patch_of(R"({"replayerChanges": {"deck": "solid"}})");
    for (int round = 0; round < 20; ++round) {
        // Puts both keys back each round; a lost change would then show as "green" or "classic".
        ASSERT_TRUE(update("main", R"({"replayer": {"felt": "green", "deck": "classic"}})"));
        std::thread main_window([&] { EXPECT_TRUE(store->update(felt)); });
        std::thread replay_window([&] { EXPECT_TRUE(store->update(deck)); });
        main_window.join();
        replay_window.join();
        EXPECT_EQ(*store->get().replayer, update_json(R"({"felt": "blue", "deck": "solid"})")) << "round " << round;
        // The file must hold both changes too, so the write that lands last has to contain the
        // other thread's.
        EXPECT_EQ(*read(file()).replayer, update_json(R"({"felt": "blue", "deck": "solid"})")) << "round " << round;
    }
}

// The update still succeeds. Both calls are recorded, so the failure for main does not keep the
// replay window from being told.
TEST_F(UpdateSettingsTest, AFailedReplayerEventIsOnlyAWarning) {
    effects.failing_windows = {"main"};
    ASSERT_TRUE(update("lab", R"({"replayer": {"v": 1}})"));
    EXPECT_THAT(log.warnings(),
                ElementsAre("Could not tell the main window the replayer settings changed: the window is gone"));
    EXPECT_EQ(effects.calls.size(), 2u);
}

// Unlike a replayer event, this one also goes out when the HUD window itself made the change, with
// the sender's name beside the value.
TEST_F(UpdateSettingsTest, TheHudWindowChangesTheHud) {
    ASSERT_TRUE(update("hud", R"({"hud": {"look": 1}})"));
    EXPECT_THAT(effects.calls, ElementsAre("refresh overlays", R"(tell hud {"look":1} from hud)"));
    EXPECT_EQ(store->get().hud->at("look"), 1);
}

// The file is written before the store opens, since its content is read from there. A time zone
// missing from the file is answered as null, not left out.
TEST(GetSettingsTest, AnswersTheSettingsCompactly) {
    TempFolder folder;
    write_file(folder / "settings.json", R"({"themeMode": "dark"})");
    auto store = SettingsStore::open_sharing(folder.path(), nullptr);
    EXPECT_EQ(commands::get_settings(*store), compact_text(store->get()));
    EXPECT_THAT(*commands::get_settings(*store), HasSubstr(R"({"themeMode":"dark","timeZone":null,)"));
}

}  // namespace
}  // namespace settings
