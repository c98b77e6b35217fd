/*
 * Exercises the writing and reading of the settings file against real files in a temporary folder.
 * Two literal texts pin the exact bytes that a default and a filled record must produce, and the
 * same texts are fed back through the reader. Reading tries a strict parse of the whole text
 * first; if that fails on readable text, it keeps a copy beside the file and takes the settings
 * key by key, leaving unreadable ones at their defaults. Files that cannot be read as UTF-8 text
 * at all give plain defaults and no copy. The captured log tells these paths apart, so most checks
 * look at both the record and the warnings.
 */
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "settings/settings_file.hpp"
#include "settings/settings_json.hpp"
#include "settings/test_support.hpp"
#include "text/text.hpp"

namespace settings {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace settings::testing;

// Compared byte for byte with what a default record writes, so a change to a default, a key's
// place or the two-space indent must be made here too. Values that are not set are written as null
// rather than left out. The text ends at the closing brace without a line break.
constexpr std::string_view default_file = R"({
  "themeMode": "system",
  "timeZone": null,
  "errorReports": true,
  "errorReportsDisclosed": false,
  "screenNames": [],
  "removedScreenNames": [],
  "accountSites": {},
  "restoredAccounts": [],
  "onboarded": false,
  "hud": null,
  "replayer": null,
  "replayerHud": null,
  "statistics": null,
  "oddsCalculator": null,
  "money": null,
  "dashboard": null,
  "handList": null,
  "reports": null,
  "country": null,
  "players": null,
  "sites": {},
  "unreadSites": [],
  "overlay": {
    "live": true,
    "hudSites": null,
    "pokerstarsTesting": false,
    "positions": {},
    "heroSeats": {},
    "panelSize": "m",
    "barAt": null,
    "tableOnlyPositions": true
  }
})";

// A record with every kind of value, and its file text byte for byte.
Settings full_record() {
    Settings s;
    s.theme_mode = ThemeMode::dark;
    s.time_zone = "Europe/Paris";
    s.error_reports_disclosed = true;
    s.screen_names = {"Zoé \"Z\"", "bob"};
    s.removed_screen_names = {"old"};
    // The file lists "Zoé" before "bob", since names sort by their bytes and 'Z' comes before 'b'.
    // An account with no sites is kept, as an empty list.
    s.account_sites = {{"bob", {sites::SiteId::winamax, sites::SiteId::partypoker}}, {"Zoé \"Z\"", {}}};
    s.onboarded = true;
    // Page values come out with sorted keys, so "a" is written before "z" although it is parsed
    // second. The 2.0 must stay a float and not shrink to 2, the slash stays bare and the tab is
    // escaped again.
    s.hud = PageValue(nlohmann::json::parse(R"({"z": [1, 2.0, "a/b\tc"], "a": {"empty": {}, "list": []}})"));
    s.money = PageValue(nlohmann::json::parse(R"({"currency": "eur"})"));
    // GGPoker is set first here but stands second in the file: the order comes from the site keys,
    // not from the order of insertion.
    s.sites[sites::SiteId::ggpoker] = {std::nullopt, "/home/u/gg"};
    s.sites[sites::SiteId::pokerstars] = {"/Applications/PS", std::nullopt};
    s.unread_sites = {sites::SiteId::winamax};
    s.overlay.hud_sites = std::set<sites::SiteId>{sites::SiteId::winamax};
    // Table sizes sort as numbers: 9 is written before 10, where an ordering by text would put
    // "10" first. Setting 10 before 9 here makes sure insertion order does not decide it either.
    s.overlay.positions[sites::SiteId::winamax][10][0] = {0.42, 0.9};
    s.overlay.positions[sites::SiteId::winamax][9][1] = {1.0, 0.0};
    s.overlay.hero_seats[sites::SiteId::winamax][6] = 3;
    // The exponent is expected as 1e-7. The JSON library's own output would be 1e-07, which would
    // fail the byte comparison.
    s.overlay.bar_at = overlay::positions::Fraction{0.5, 1e-7};
    s.overlay.table_only_positions = false;
    return s;
}

// Must be kept in step with full_record(): one test writes the record and expects this text,
// others read this text and expect the record. Filled lists and objects take one line per element,
// empty ones stay on one line as [] or {}.
constexpr std::string_view full_file = R"({
  "themeMode": "dark",
  "timeZone": "Europe/Paris",
  "errorReports": true,
  "errorReportsDisclosed": true,
  "screenNames": [
    "Zoé \"Z\"",
    "bob"
  ],
  "removedScreenNames": [
    "old"
  ],
  "accountSites": {
    "Zoé \"Z\"": [],
    "bob": [
      "winamax",
      "partypoker"
    ]
  },
  "restoredAccounts": [],
  "onboarded": true,
  "hud": {
    "a": {
      "empty": {},
      "list": []
    },
    "z": [
      1,
      2.0,
      "a/b\tc"
    ]
  },
  "replayer": null,
  "replayerHud": null,
  "statistics": null,
  "oddsCalculator": null,
  "money": {
    "currency": "eur"
  },
  "dashboard": null,
  "handList": null,
  "reports": null,
  "country": null,
  "players": null,
  "sites": {
    "pokerstars": {
      "client": "/Applications/PS",
      "handHistory": null
    },
    "ggpoker": {
      "client": null,
      "handHistory": "/home/u/gg"
    }
  },
  "unreadSites": [
    "winamax"
  ],
  "overlay": {
    "live": true,
    "hudSites": [
      "winamax"
    ],
    "pokerstarsTesting": false,
    "positions": {
      "winamax": {
        "9": {
          "1": {
            "x": 1.0,
            "y": 0.0
          }
        },
        "10": {
          "0": {
            "x": 0.42,
            "y": 0.9
          }
        }
      }
    },
    "heroSeats": {
      "winamax": {
        "6": 3
      }
    },
    "panelSize": "m",
    "barAt": {
      "x": 0.5,
      "y": 1e-7
    },
    "tableOnlyPositions": false
  }
})";

// GoogleTest builds a new fixture object for each test, so no test sees the files or log lines of
// another. Within one test the log keeps growing, which is why loops over several texts clear it
// each round.
class SettingsFileTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / "settings.json"; }
    // Where the reader puts a text it could read but not parse strictly. Its presence or absence
    // tells a parse failure from a read failure.
    std::filesystem::path bad_copy() const { return folder / "settings.json.bad"; }

    TempFolder folder;
    LogCapture log;
};

// --- Writing ---------------------------------------------------------------

TEST_F(SettingsFileTest, WritesTheDefaultsWithEveryKeyAndNoFinalLineBreak) {
    ASSERT_TRUE(write(file(), Settings{}));
    EXPECT_EQ(read_file(file()), default_file);
    // The text is first written to this sibling and then renamed over the real file, so after a
    // successful save nothing may be left under the partial name.
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.partial"));
}

TEST_F(SettingsFileTest, WritesAFullRecordByteForByteAndReadsItBack) {
    ASSERT_TRUE(write(file(), full_record()));
    EXPECT_EQ(read_file(file()), full_file);
    EXPECT_EQ(read(file()), full_record());
    // The reader falls back to a key-by-key pass with a warning, so an empty list here shows that
    // the strict parse took the text the writer made.
    EXPECT_THAT(log.warnings(), IsEmpty());
}

TEST_F(SettingsFileTest, TheFileHoldsTheKeysInTheirOrder) {
    ASSERT_TRUE(write(file(), full_record()));
    std::string text = read_file(file());
    // Zero works as the starting point because the text opens with a brace: the first key's match
    // begins at index 1, which is already greater.
    std::size_t at = 0;
    for (std::string_view key : keys) {
        // The line break and exactly two spaces match top-level keys alone. Keys inside the
        // overlay or a page value are indented by four spaces or more, so a nested key of the same
        // name cannot match.
        std::size_t found = text.find(fmt::format("\n  \"{}\": ", key));
        // Has to come before the order check: npos is the largest size_t, so a missing key would
        // otherwise pass as being further on.
        ASSERT_NE(found, std::string::npos) << key;
        EXPECT_GT(found, at) << key;
        at = found;
    }
}

TEST_F(SettingsFileTest, CompactFormHasTheSameMembersWithoutWhiteSpace) {
    std::string compact = compact_text(Settings{});
    // No default value contains a space or a line break, so one found here could come only from
    // the formatting.
    EXPECT_EQ(compact.find_first_of(" \n"), std::string::npos);
    EXPECT_TRUE(compact.starts_with(R"({"themeMode":"system","timeZone":null,"errorReports":true,)"));
    EXPECT_TRUE(compact.ends_with(R"("barAt":null,"tableOnlyPositions":true}})"));
}

TEST_F(SettingsFileTest, WriteCreatesAMissingConfigFolder) {
    // Two levels are missing, so creating just the direct parent would not be enough.
    std::filesystem::path nested = folder / "a" / "b" / "settings.json";
    ASSERT_TRUE(write(nested, Settings{}));
    EXPECT_EQ(read_file(nested), default_file);
}

TEST_F(SettingsFileTest, WriteFailsWhenTheFolderCannotBeMadeAndWritesNothing) {
    // A plain file stands where a folder is needed. This makes the folder creation fail whatever
    // rights the test runs with, which removing write permission would not do for root.
    write_file(folder / "not-a-folder", "x");
    std::filesystem::path inside = folder / "not-a-folder" / "config" / "settings.json";
    auto written = write(inside, Settings{});
    ASSERT_FALSE(written);
    EXPECT_EQ(read_file(folder / "not-a-folder"), "x");
}

TEST_F(SettingsFileTest, WriteFailsWhenTheRenameFailsAndLeavesTheFileAlone) {
    // A file cannot be renamed over a folder, so the save gets as far as its partial file and
    // fails at the last step. That partial file must then be cleaned up, and the folder with its
    // content must survive.
    std::filesystem::create_directories(file() / "occupied");
    auto written = write(file(), Settings{});
    ASSERT_FALSE(written);
    EXPECT_TRUE(std::filesystem::is_directory(file() / "occupied"));
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.partial")) << "a failed save leaves its partial file";
}

TEST_F(SettingsFileTest, WriteRefusesAFolderPathThatIsNotUtf8) {
    write_file(file(), default_file);
    Settings s;
    // The byte 0xff occurs nowhere in valid UTF-8, so this path cannot be put into JSON text. The
    // write reports that instead of replacing the byte, and the earlier file stays whole.
    s.sites[sites::SiteId::winamax].hand_history = std::string("/home/\xff");
    auto written = write(file(), s);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), std::errc::illegal_byte_sequence);
    EXPECT_EQ(read_file(file()), default_file);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.partial"));
}

// --- Reading ---------------------------------------------------------------

TEST_F(SettingsFileTest, MissingFileGivesTheDefaultsSilentlyAndCreatesNothing) {
    EXPECT_EQ(read(file()), Settings{});
    // Looks at events of all levels, not just warnings: a first start without a file is normal and
    // logs nothing.
    EXPECT_THAT(log.events(), IsEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(SettingsFileTest, ByteOrderMarkIsSkippedOnce) {
    // The mark is not part of JSON, so the reader has to step over it before the strict parse. No
    // warning and no copy show that the strict parse then succeeded.
    write_file(file(), std::string(text::utf8_bom) + std::string(full_file));
    EXPECT_EQ(read(file()), full_record());
    EXPECT_THAT(log.warnings(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(bad_copy()));
}

TEST_F(SettingsFileTest, TextThatIsNoObjectIsCopiedAsideAndGivesTheDefaults) {
    for (std::string_view text : {"", "  \n ", "5", "\"x\"", "true", "null", "[1]", "{\"themeMode\": "}) {
        SCOPED_TRACE(text);
        // The log and the copy from the round before are removed, so that the count of one warning
        // and the copy's text belong to this text alone.
        log.clear();
        std::filesystem::remove(bad_copy());
        write_file(file(), text);
        EXPECT_EQ(read(file()), Settings{});
        // Just one warning: with no complete object there are no keys to go through, so no setting
        // is named as left at its default.
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_THAT(log.warnings()[0], HasSubstr("Could not parse settings.json: "));
        EXPECT_THAT(log.warnings()[0], HasSubstr(". Reading it a setting at a time."));
        EXPECT_EQ(read_file(bad_copy()), text);
        EXPECT_EQ(read_file(file()), text);  // reading never changes the file
    }
}

TEST_F(SettingsFileTest, BytesThatAreNotUtf8GiveTheDefaultsWithoutACopy) {
    write_file(file(), "{\"screenNames\": [\"\xff\"]}");
    EXPECT_EQ(read(file()), Settings{});
    // Text that is not UTF-8 counts as a failed read, not a failed parse. The key-by-key pass is
    // skipped, so the warning ends differently and no copy is made.
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr("Could not read settings.json: "));
    EXPECT_THAT(log.warnings()[0], HasSubstr(". Using default settings."));
    EXPECT_FALSE(std::filesystem::exists(bad_copy()));
}

TEST_F(SettingsFileTest, AFileOverTheLimitGivesTheDefaultsAndIsLeftAlone) {
    write_file(file(), "{}");
    // One byte over is the smallest size that must be refused. The size is checked before the
    // content counts, so the valid "{}" at the start does not help.
    std::filesystem::resize_file(file(), largest_settings_file + 1);  // sparse: nothing is written
    EXPECT_EQ(read(file()), Settings{});
    EXPECT_THAT(log.warnings(),
                ElementsAre("Could not read settings.json: File too large. Using default settings."));
    EXPECT_FALSE(std::filesystem::exists(bad_copy()));
    EXPECT_EQ(std::filesystem::file_size(file()), largest_settings_file + 1);
    EXPECT_FALSE(is_settings_file(file()));
}

// A device in the file's place (whose size says nothing, and which may never
// end or never answer) is refused before a byte is read.
TEST_F(SettingsFileTest, ADeviceInTheFilesPlaceIsNeverRead) {
    // A link stands in for a device, since making a device node needs special rights. The check
    // must therefore look at what the link leads to, not at the link itself.
    std::filesystem::create_symlink("/dev/zero", file());
    EXPECT_EQ(read(file()), Settings{});
    EXPECT_THAT(log.warnings(),
                ElementsAre("Could not read settings.json: Not a regular file. Using default settings."));
    EXPECT_FALSE(std::filesystem::exists(bad_copy()));
}

TEST_F(SettingsFileTest, HostileTextsGiveTheReadersOwnRefusal) {
    struct Case {
        std::string name;
        std::string text;
        std::string warning;  // the first one
        bool copied;          // kept as "settings.json.bad"
    };
    // The recursion limit strikes at depth 128. With bare brackets that is column 128. In the
    // second text the 8 characters of {"hud": come first and the object is already one level, so
    // 127 brackets follow and the column is 8 + 127 = 135. Texts with a NUL byte are built with a
    // length, because a plain C string would end at the NUL.
    const std::vector<Case> cases = {
        {"a million brackets", std::string(1'000'000, '['),
         "Could not parse settings.json: recursion limit exceeded at line 1 column 128. Reading it a setting at a "
         "time.",
         true},
        {"deep inside a key", R"({"hud": )" + std::string(500'000, '[') + std::string(500'000, ']') + "}",
         "Could not parse settings.json: recursion limit exceeded at line 1 column 135. Reading it a setting at a "
         "time.",
         true},
        {"a NUL byte in a value", std::string("{\"timeZone\": \"a\0b\"}", 20),
         "Could not parse settings.json: control character (\\u0000-\\u001F) found while parsing a string at line 1 "
         "column 16. Reading it a setting at a time.",
         true},
        {"a NUL byte after the object", std::string("{}\0{}", 5),
         "Could not parse settings.json: trailing characters at line 1 column 3. Reading it a setting at a time.", true},
        {"invalid UTF-8 in a key", "{\"\xc3\x28\": 1}",
         "Could not read settings.json: stream did not contain valid UTF-8. Using default settings.", false},
        {"a lone surrogate", "{\"timeZone\": \"\xed\xa0\x80\"}",
         "Could not read settings.json: stream did not contain valid UTF-8. Using default settings.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::filesystem::remove(bad_copy());
        write_file(file(), c.text);
        EXPECT_EQ(read(file()), Settings{});
        // The comparison below indexes the list, so an empty one has to stop the test here. Only
        // the first warning is compared, since the key-by-key pass may add its own after it.
        ASSERT_FALSE(log.warnings().empty());
        EXPECT_EQ(log.warnings()[0], c.warning);
        EXPECT_EQ(std::filesystem::exists(bad_copy()), c.copied);
        EXPECT_FALSE(is_settings_file(file()));
        EXPECT_EQ(read_file(file()), c.text);
    }
}

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileGivesTheDefaultsWithTheReadWarning) {
    // A folder can be neither read nor copied as text, so this takes the read-failure path: one
    // warning and the defaults.
    std::filesystem::create_directory(file());
    EXPECT_EQ(read(file()), Settings{});
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr("Could not read settings.json: "));
}

TEST_F(SettingsFileTest, WarningsNameTheFileNotItsFolder) {
    write_file(file(), "{\"themeMode\": \"Dark\"}");
    read(file());
    // The first read left a plain file as the copy. It is swapped for a folder with content, which
    // cannot be overwritten, so the second read also logs the warning for a failed copy. The loop
    // then covers the warnings of both reads.
    std::filesystem::remove(bad_copy());
    std::filesystem::create_directories(bad_copy() / "occupied");
    read(file());
    ASSERT_FALSE(log.warnings().empty());
    for (const std::string& warning : log.warnings())
        EXPECT_THAT(warning, ::testing::Not(HasSubstr(folder.path().string())));
    EXPECT_THAT(log.warnings(), ::testing::Contains(HasSubstr("Could not keep a copy of settings.json: ")));
}

TEST_F(SettingsFileTest, ThemeInAnotherCaseIsLeftAtItsDefaultAndTheRestKept) {
    std::string text(full_file);
    // The 6 characters are the word with its two quotes. Theme names match exactly, so "Dark"
    // fails the strict read, and the key-by-key pass then saves all the other settings.
    text.replace(text.find("\"dark\""), 6, "\"Dark\"");
    write_file(file(), text);
    Settings expected = full_record();
    expected.theme_mode = ThemeMode::system;
    EXPECT_EQ(read(file()), expected);
    auto warnings = log.warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[0], HasSubstr("Could not parse settings.json"));
    EXPECT_EQ(warnings[1], "Left the setting themeMode at its default: this version cannot read it");
    EXPECT_EQ(read_file(bad_copy()), text);
}

TEST_F(SettingsFileTest, NullForAKeyThatCannotBeEmptyKeepsItsDefault) {
    // Null is a proper value for "hud", where it means nothing is stored, but not for a flag. The
    // bad flag sends the read down the key-by-key path, which still picks up "onboarded".
    write_file(file(), R"({"errorReports": null, "hud": null, "onboarded": true})");
    Settings s = read(file());
    EXPECT_TRUE(s.error_reports);
    EXPECT_TRUE(s.onboarded);
    EXPECT_FALSE(s.hud);
    EXPECT_EQ(log.warnings().back(), "Left the setting errorReports at its default: this version cannot read it");
}

TEST_F(SettingsFileTest, NullPageValueReadsAsNoValueWithoutALogLine) {
    write_file(file(), R"({"hud": null, "money": {"currency": "usd"}})");
    Settings s = read(file());
    EXPECT_FALSE(s.hud);
    EXPECT_EQ(s.money->at("currency"), "usd");
    // Unlike the flag in the test above, null here passes the strict read, so not even an
    // informational line is logged.
    EXPECT_THAT(log.events(), IsEmpty());
}

TEST_F(SettingsFileTest, AnUnknownSiteMakesTheWholeKeyUnreadable) {
    // A list with one unknown site is dropped whole, including the valid "winamax" entries beside
    // it. Keeping half a list would look like a choice the user made.
    write_file(file(),
               R"({"screenNames": ["a"], "accountSites": {"a": ["winamax"], "b": ["fulltilt"]},
                   "unreadSites": ["winamax", "fulltilt"], "sites": {"fulltilt": {}}})");
    Settings s = read(file());
    EXPECT_EQ(s.screen_names, std::vector<std::string>{"a"});
    EXPECT_THAT(s.account_sites, IsEmpty());
    EXPECT_THAT(s.unread_sites, IsEmpty());
    EXPECT_THAT(s.sites, IsEmpty());
    auto warnings = log.warnings();
    // One warning for the failed strict read and one for each of the three unreadable keys. They
    // follow the record's order and not the file's: "sites" is reported before "unreadSites"
    // although it comes later in this text.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(warnings[1], "Left the setting accountSites at its default: this version cannot read it");
    EXPECT_EQ(warnings[2], "Left the setting sites at its default: this version cannot read it");
    EXPECT_EQ(warnings[3], "Left the setting unreadSites at its default: this version cannot read it");
}

TEST_F(SettingsFileTest, AKeyTwiceFailsTheStrictReadAndTheLaterValueIsKept) {
    write_file(file(), R"({"themeMode": "light", "onboarded": true, "themeMode": "dark"})");
    Settings s = read(file());
    EXPECT_EQ(s.theme_mode, ThemeMode::dark);
    EXPECT_TRUE(s.onboarded);
    // Neither value of the repeated key is unreadable by itself, so the key-by-key pass adds no
    // warning of its own. It meets "light" and then "dark", and the later one stays.
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_THAT(log.warnings()[0], HasSubstr("duplicate field `themeMode`"));
    EXPECT_TRUE(std::filesystem::exists(bad_copy()));
}

TEST_F(SettingsFileTest, UnknownKeysAreIgnoredAndDroppedByTheNextWrite) {
    write_file(file(), R"({"themeMode": "light", "future": {"anything": [1, 2]}})");
    Settings s = read(file());
    EXPECT_EQ(s.theme_mode, ThemeMode::light);
    EXPECT_THAT(log.events(), IsEmpty());
    ASSERT_TRUE(write(file(), s));
    // The record has no place for a key it does not know, so reading and then writing loses it for
    // good.
    EXPECT_EQ(read_file(file()).find("future"), std::string::npos);
}

TEST_F(SettingsFileTest, AnUnreadableOverlayDoesNotMakeTheFileUnreadable) {
    write_file(file(), R"({"onboarded": true, "overlay": 5})");
    Settings s = read(file());
    EXPECT_TRUE(s.onboarded);
    // An overlay that cannot be read turns the live overlay off, which is not the default of true.
    // The overlay part handles its own failure and logs it, so the strict read of the file still
    // succeeds and no copy is made.
    EXPECT_FALSE(s.overlay.live);
    EXPECT_FALSE(std::filesystem::exists(bad_copy()));
    EXPECT_THAT(log.warnings(), ElementsAre(HasSubstr("Could not read the overlay's settings: ")));
}

TEST_F(SettingsFileTest, TheCopyIsReplacedAtEveryReadWhileTheFileStaysUnreadable) {
    write_file(file(), "{\"onboarded\": 1}");
    read(file());
    write_file(file(), "{\"onboarded\": 2}");
    read(file());
    // The second read must overwrite the copy of the first, so the copy always matches the latest
    // unreadable text.
    EXPECT_EQ(read_file(bad_copy()), "{\"onboarded\": 2}");
}

TEST_F(SettingsFileTest, TheCopyKeepsTheByteOrderMark) {
    // The reader skips the mark for parsing only; the copy is made from the file's raw bytes.
    std::string text = std::string(text::utf8_bom) + "{\"onboarded\": 1}";
    write_file(file(), text);
    read(file());
    EXPECT_EQ(read_file(bad_copy()), text);
}

// --- Checking a backup's file ------------------------------------------------

TEST_F(SettingsFileTest, SettingsFileCheckAcceptsUpToEightMebibytes) {
    std::string text(default_file);
    // Trailing spaces are valid after a JSON object, so the padded text still parses and its size
    // alone decides. The limit itself passes, one more space does not.
    text.resize(largest_settings_file, ' ');
    write_file(file(), text);
    EXPECT_TRUE(is_settings_file(file()));
    write_file(file(), text + " ");
    EXPECT_FALSE(is_settings_file(file()));
}

TEST_F(SettingsFileTest, SettingsFileCheckRefusesAnythingThatDoesNotReadStrictly) {
    struct Case {
        std::string name;
        std::string text;
        bool passes;
    };
    // This check is stricter than reading: a byte-order mark or a key given twice is refused here,
    // although read() gets settings out of both. An unreadable overlay passes, because the overlay
    // part falls back by itself and does not fail the strict read.
    std::vector<Case> cases = {
        {"valid", std::string(default_file), true},
        {"empty object", "{}", true},
        {"byte-order mark", std::string(text::utf8_bom) + "{}", false},
        {"one unreadable key", R"({"themeMode": "Dark"})", false},
        {"key twice", R"({"onboarded": true, "onboarded": true})", false},
        {"not utf-8", "{\"timeZone\": \"\xfe\"}", false},
        {"empty", "", false},
        {"not an object", "[]", false},
        {"unreadable overlay", R"({"overlay": null})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(file(), c.text);
        EXPECT_EQ(is_settings_file(file()), c.passes);
    }
    EXPECT_FALSE(is_settings_file(folder / "missing.json"));
}

// The theme the first frame is drawn in is read without the rest of the
// file, under the same limit as the settings.
TEST_F(SettingsFileTest, TheThemeIsReadAloneAndUnderTheLimit) {
    // Two failures are kept apart. A whole object whose theme is unknown or of the wrong type
    // gives the system theme, while broken JSON, a non-object or a missing key gives no answer.
    // Only the top-level key counts, not one inside the overlay, and of two the later wins. A text
    // cut off after "dark" gives nothing, even though the theme was already passed.
    const std::pair<std::string, std::optional<ThemeMode>> cases[] = {
        {R"({"themeMode": "dark", "screenNames": ["anna"]})", ThemeMode::dark},
        {std::string(text::utf8_bom) + R"({"themeMode": "light"})", ThemeMode::light},
        {R"({"themeMode": "light", "themeMode": "dark"})", ThemeMode::dark},
        {R"({"overlay": {"themeMode": "dark"}, "themeMode": "light"})", ThemeMode::light},
        {R"({"overlay": {"themeMode": "dark"}})", std::nullopt},
        {R"({"themeMode": "Dark"})", ThemeMode::system},
        {R"({"themeMode": 1})", ThemeMode::system},
        {R"({"themeMode": "dark", )", std::nullopt},
        {R"(["themeMode", "dark"])", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, theme] : cases) {
        SCOPED_TRACE(text);
        write_file(file(), text);
        EXPECT_EQ(theme_mode_in(file()), theme);
    }
    std::filesystem::remove(file());
    EXPECT_EQ(theme_mode_in(file()), std::nullopt);

    // Still JSON that names the theme, but past the limit.
    write_file(file(), R"({"themeMode": "dark"})" + std::string(largest_settings_file, ' '));
    EXPECT_EQ(theme_mode_in(file()), std::nullopt);
    // The log is not cleared in this test, so this covers all the cases above: reading the theme
    // alone never warns, even about a broken file.
    EXPECT_THAT(log.warnings(), IsEmpty());
}

}  // namespace
}  // namespace settings
