// The label and note tables: what is kept, what is refused, and what the
// readers leave out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/fresh_database.hpp"
#include "db/database.hpp"
#include "db/labels/labels.hpp"
#include "db/notes/notes.hpp"
#include "db_test_support.hpp"
#include "json/json.hpp"

namespace {

using db::labels::LabelColor;
using sites::SiteId;

class PlayerRecords : public ::testing::Test {
protected:
    // A failed read marks the test as failed and gives back empty tables, so the caller's own
    // checks still run instead of reading an error as a value.
    db::labels::PlayerLabels all_labels() {
        auto labels = db::labels::all(connection_);
        EXPECT_TRUE(labels) << labels.error().text();
        return labels.value_or(db::labels::PlayerLabels{});
    }

    // Gives the refusal's text. A save that goes through unexpectedly fails here and gives "",
    // which also differs from the message the caller compares with.
    std::string save_fails(std::optional<std::int64_t> id, std::string_view name, std::string_view color) {
        auto saved = db::labels::save(connection_, id, name, color);
        EXPECT_FALSE(saved) << name << " " << color;
        return saved ? "" : saved.error().text();
    }

    db_test::TempFolder folder_;
    // Declared after the folder, as it needs its path; members are destroyed in reverse order, so
    // the connection goes before the folder.
    db::sqlite::Connection connection_ = db_test::open_fresh(folder_ / "tarsk-hud.sqlite").value();
};

TEST_F(PlayerRecords, NewDatabaseHasTheSevenPresetsAndWritesThemInOrder) {
    const auto labels = all_labels();
    const std::vector<std::string> presets = {"red", "orange", "yellow", "green", "blue", "purple", "gray"};
    ASSERT_EQ(labels.colors.size(), presets.size());
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(labels.colors[i].preset, presets[i]);
        EXPECT_EQ(labels.colors[i].name, std::nullopt);
        // Positions count from 1, like the ids.
        EXPECT_EQ(labels.colors[i].position, i + 1);
    }
    EXPECT_TRUE(labels.players.empty());
    EXPECT_EQ(labels.colors[0], (LabelColor{1, std::nullopt, "red", "#e5484d", 1}));
}

TEST_F(PlayerRecords, SaveTrimsCutsAndRefuses) {
    // The presets hold ids and positions 1 to 7, so the first added label is 8. The color is
    // trimmed and put in lower case.
    auto added = db::labels::save(connection_, std::nullopt, "  Fish  ", " #AABBCC ");
    ASSERT_TRUE(added) << added.error().text();
    EXPECT_EQ(*added, (LabelColor{8, "Fish", std::nullopt, "#aabbcc", 8}));

    // In turn: three digits, no #, a g among the digits, seven digits, a color name, nothing. The
    // name is valid, so the color alone causes the refusal.
    for (std::string_view color : {"#abc", "aabbcc", "#aabbcg", "#aabbccd", "red", ""})
        EXPECT_EQ(save_fails(std::nullopt, "x", color), "the color is not #rrggbb");
    // The color is well formed here, so what is refused is the id.
    EXPECT_EQ(save_fails(99, "x", "#000000"), "there is no such label");

    auto long_name = db::labels::save(connection_, 8, std::string(30, 'n'), "#000000");
    ASSERT_TRUE(long_name);
    EXPECT_EQ(long_name->name, std::string(24, 'n'));
    // A blank name is stored as none, and the color differs from the preset's in case only, so the
    // row ends as it began.
    auto blank_preset = db::labels::save(connection_, 1, "   ", "#E5484D");
    ASSERT_TRUE(blank_preset);
    EXPECT_EQ(*blank_preset, (LabelColor{1, std::nullopt, "red", "#e5484d", 1}));
    // Seven presets and "Fish": neither the refused saves nor the changes to labels 8 and 1 added
    // a row.
    EXPECT_EQ(all_labels().colors.size(), 8u);
}

TEST_F(PlayerRecords, TwelveLabelsAtMostAndIdsAreReused) {
    // Seven presets and these five make twelve.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(db::labels::save(connection_, std::nullopt, "", "#101010"));
    EXPECT_EQ(save_fails(std::nullopt, "one more", "#202020"), "there are 12 labels already");
    // The limit holds for adding only; a label that exists can be changed while the table is full.
    EXPECT_TRUE(db::labels::save(connection_, 12, "still changes", "#202020"));
    ASSERT_TRUE(db::labels::remove(connection_, 12));
    auto again = db::labels::save(connection_, std::nullopt, "again", "#303030");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->id, 12);
    EXPECT_EQ(again->position, 12u);
}

TEST_F(PlayerRecords, SetAndDeleteTakeLabelsOffPlayers) {
    // The reader's keys are site/player, and a player's name may hold a slash itself: this one
    // becomes "winamax/a/b".
    EXPECT_EQ(db::labels::set(connection_, SiteId::winamax, "a/b", 3), true);
    EXPECT_EQ(db::labels::set(connection_, SiteId::pokerstars, "Hero", 3), true);
    EXPECT_EQ(db::labels::set(connection_, SiteId::pokerstars, "Villain", 3), true);
    EXPECT_EQ(db::labels::set(connection_, SiteId::pokerstars, "Villain", 2), true);
    // A label that does not exist is answered with false, not an error; taking the label off a
    // player who has none counts as done.
    EXPECT_EQ(db::labels::set(connection_, SiteId::pokerstars, "Nobody", 42), false);
    EXPECT_EQ(db::labels::set(connection_, SiteId::pokerstars, "Nobody", std::nullopt), true);
    // Written past the module's own functions: the site is not spelled "pokerstars", so the reader
    // leaves the row out.
    ASSERT_TRUE(connection_.execute("INSERT INTO player_labels VALUES ('PokerStars', 'Odd', 1, 'x')"));
    EXPECT_EQ(all_labels().players,
              (std::map<std::string, std::int64_t>{{"pokerstars/Hero", 3}, {"pokerstars/Villain", 2},
                                                   {"winamax/a/b", 3}}));
    EXPECT_EQ(connection_.query_value<std::int64_t>("SELECT count(*) FROM player_labels WHERE player = 'Villain'"),
              1);

    // Label 3 goes together with its two players' rows; Villain, moved to label 2 before, stays.
    ASSERT_TRUE(db::labels::remove(connection_, 3));
    ASSERT_TRUE(db::labels::remove(connection_, 3));  // no such label any more: nothing changes
    const auto labels = all_labels();
    EXPECT_EQ(labels.players, (std::map<std::string, std::int64_t>{{"pokerstars/Villain", 2}}));
    EXPECT_EQ(labels.colors.size(), 6u);
}

TEST_F(PlayerRecords, NotesAreTrimmedCutAndClearedWhenBlank) {
    auto stored = db::notes::set(connection_, SiteId::pokerstars, "Villain", " \n Calls wide\n\nFolds rivers \n ");
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->note, "Calls wide\n\nFolds rivers");
    const std::string& at = (*stored)->updated_at;
    // As in 2024-01-31T20:00:00Z: ten characters of date, then T at index 10, eight of time and
    // the Z make 20.
    ASSERT_EQ(at.size(), 20u) << at;
    EXPECT_EQ(at[10], 'T');
    EXPECT_EQ(at.back(), 'Z');

    auto long_note = db::notes::set(connection_, SiteId::winamax, "Villain", std::string(2500, 'x'));
    ASSERT_TRUE(long_note && *long_note);
    EXPECT_EQ((*long_note)->note, std::string(2000, 'x'));
    // Each é takes two bytes in UTF-8, so this note has 4000 bytes but 2000 characters. It must
    // come back whole: the limit counts characters, and a cut by bytes would lose half of it.
    std::string letters;
    for (int i = 0; i < 2000; ++i)
        letters += "é";
    auto wide = db::notes::set(connection_, SiteId::winamax, "Wide", letters);
    ASSERT_TRUE(wide && *wide);
    EXPECT_EQ((*wide)->note, letters);

    // Another site name in the wrong spelling: the reader skips it, which leaves three notes,
    // Villain on two sites and Wide.
    ASSERT_TRUE(connection_.execute("INSERT INTO player_notes VALUES ('Winamax', 'Odd', 'n', 'x')"));
    auto notes = db::notes::all(connection_);
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->size(), 3u);
    EXPECT_EQ(notes->at("pokerstars/Villain").note, "Calls wide\n\nFolds rivers");
    EXPECT_EQ(notes->at("winamax/Villain").note.size(), 2000u);

    // A note of blanks removes the stored row and answers none; the same on a player without a
    // note is no error.
    auto cleared = db::notes::set(connection_, SiteId::pokerstars, "Villain", " \n\t ");
    ASSERT_TRUE(cleared);
    EXPECT_EQ(*cleared, std::nullopt);
    auto never_there = db::notes::set(connection_, SiteId::pokerstars, "Nobody", "");
    ASSERT_TRUE(never_there);
    EXPECT_EQ(*never_there, std::nullopt);
    EXPECT_EQ(db::notes::all(connection_)->count("pokerstars/Villain"), 0u);
}

}  // namespace
