// The label and note commands through the dispatcher as the main window calls
// them: the guards before the database, the events after a change, and a
// database that is not open.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "db/fresh_database.hpp"
#include "app/command_fixture.hpp"
#include "app/commands/all.hpp"
#include "app/dispatcher.hpp"
#include "db/backups.hpp"
#include "db/database.hpp"
#include "runtime/recording_shell.hpp"
#include "settings/settings_store.hpp"

namespace {

using json::Value;
namespace fs = std::filesystem;
using SentEvent = runtime::RecordingShell::SentEvent;

// Each test calls start() before its first command, since that is where the shared state and the
// dispatcher are built.
class PlayerRecordCommands : public app::testing::CommandFixture {
protected:
    PlayerRecordCommands() : CommandFixture("tarsk-player-record-commands") {}

    // With false, the database file is filled with plain text before it is opened, which gives the
    // commands a database object that is present but not open. That differs from leaving the
    // database out of the shared state.
    void start(bool database_opens = true) {
        auto state = std::make_shared<runtime::SharedState>();
        state->manage(std::shared_ptr<settings::SettingsStore>(
            settings::SettingsStore::open_sharing(root_ / "config", std::make_shared<std::atomic<bool>>(false))));
        const fs::path file = root_ / "data" / db::database_file_name;
        if (!database_opens) {
            // An output stream does not create missing folders, so the data folder has to be made
            // before the file can be written.
            fs::create_directories(file.parent_path());
            std::ofstream(file) << "not a database, not at all, but long enough to be read as a header...........";
        }
        // This has to come after the text is written, because open_fresh() works on the same path.
        state->manage(std::make_shared<db::Database>(file, db_test::open_fresh(file), db::time::Zone()));
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state, 2);
    }

    // One label change is told to two windows, main first and then replay, so 4 changes give 8
    // events. The tests compare the whole list, which makes the order count too.
    std::vector<SentEvent> labels_events(std::size_t times) {
        std::vector<SentEvent> events;
        for (std::size_t i = 0; i < times; ++i) {
            events.push_back({"main", "player-labels:changed", "null"});
            events.push_back({"replay", "player-labels:changed", "null"});
        }
        return events;
    }
};

TEST_F(PlayerRecordCommands, LabelsChangeAndAnnounceThemselves) {
    start();
    Value labels = answer_of("player_labels");
    // A fresh database already holds seven colors, which is why the one added below sits at index
    // 7 with id 8 and position 8.
    EXPECT_EQ(labels["colors"].size(), 7u);
    EXPECT_EQ(labels["players"], Value::object());

    labels = answer_of("set_player_label", {{"site", "winamax"}, {"player", "Flop.Hunter"}, {"label", 2}});
    EXPECT_EQ(labels["players"], (Value{{"winamax/Flop.Hunter", 2}}));
    // A null id asks for a new color instead of changing an existing one. The hex digits are
    // stored in lower case, so "#AABBCC" reads back as "#aabbcc".
    labels = answer_of("save_label_color", {{"id", nullptr}, {"name", "Fish"}, {"color", "#AABBCC"}});
    EXPECT_EQ(labels["colors"][7], (Value{{"id", 8}, {"name", "Fish"}, {"preset", nullptr}, {"color", "#aabbcc"},
                                          {"position", 8}}));
    // Deleting a color also takes it off the players who had it, so the label set on "Flop.Hunter"
    // above is gone.
    labels = answer_of("delete_label_color", {{"id", 2}});
    EXPECT_EQ(labels["players"], Value::object());
    // An id that does not exist is no error, and the change is still announced. It is the fourth
    // after one set, one save and one delete.
    answer_of("delete_label_color", {{"id", 77}});
    EXPECT_EQ(shell_->events(), labels_events(4));

    EXPECT_EQ(error_of("save_label_color", {{"id", nullptr}, {"name", "x"}, {"color", "blue"}}),
              "Could not keep the label: the color is not #rrggbb");
    // Label 2 was deleted above, so it can no longer be given to a player.
    EXPECT_EQ(error_of("set_player_label", {{"site", "pokerstars"}, {"player", "Hero"}, {"label", 2}}),
              "Could not keep the label: there is no such label");
    EXPECT_EQ(shell_->events().size(), 8u);  // a refused change tells nobody
}

TEST_F(PlayerRecordCommands, SitesThatKeepNoOpponentsOnlyLoseLabelsAndNotes) {
    start();
    EXPECT_EQ(error_of("set_player_label", {{"site", "ggpoker"}, {"player", "Somebody"}, {"label", 1}}),
              "Could not keep the label: nothing of another player is kept on this site");
    // The site is refused only when something would be stored. A null label takes one away, so it
    // passes even where nothing was ever kept.
    EXPECT_EQ(answer_of("set_player_label", {{"site", "ggpoker"}, {"player", "Somebody"}, {"label", nullptr}})
                  ["players"],
              Value::object());
    EXPECT_EQ(error_of("set_player_note", {{"site", "partypoker"}, {"player", "Somebody"}, {"note", "tight"}}),
              "Could not keep the note: nothing of another player is kept on this site");
    // A note of blanks counts as empty and therefore as a removal, which this site allows; the
    // answer is null because no note is left.
    EXPECT_EQ(answer_of("set_player_note", {{"site", "partypoker"}, {"player", "Somebody"}, {"note", "  "}}),
              Value(nullptr));
}

TEST_F(PlayerRecordCommands, PlayerNamesAreChecked) {
    start();
    struct Case {
        std::string name;
        std::string cause;
    };
    // The first name is one character over the limit of 64, and three blanks do not count as a
    // name. The bytes c2 85 are the UTF-8 form of the control character U+0085, so the check for
    // line breaks reaches beyond ASCII.
    const std::vector<Case> cases = {
        {std::string(65, 'a'), "that is not a player's name"},
        {"   ", "that is not a player's name"},
        {"tab\there", "a player's name holds no line breaks or tabs"},
        {"line\nbreak", "a player's name holds no line breaks or tabs"},
        {"c1\xc2\x85", "a player's name holds no line breaks or tabs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(error_of("set_player_note", {{"site", "pokerstars"}, {"player", c.name}, {"note", "n"}}),
                  "Could not keep the note: " + c.cause)
            << c.name;
    // Exactly 64 characters still pass.
    EXPECT_TRUE(call("set_player_note", {{"site", "pokerstars"}, {"player", std::string(64, 'a')}, {"note", "n"}}));
    // The check returns the cause of a refusal, so nullopt means the name is fine. Letters outside
    // ASCII, spaces and slashes are allowed.
    EXPECT_TRUE(app::check_player_name("Jöns Ü/2") == std::nullopt);
}

TEST_F(PlayerRecordCommands, NotesAreKeptReadAndAnnounced) {
    start();
    EXPECT_EQ(answer_of("get_player_notes"), Value::object());
    // Blanks around the note are cut off before it is stored.
    Value note = answer_of("set_player_note", {{"site", "pokerstars"}, {"player", "Villain"}, {"note", " 3-bets light "}});
    EXPECT_EQ(note["note"], "3-bets light");
    // The list is keyed by site and player joined with a slash, and each value equals the answer
    // given when the note was set.
    EXPECT_EQ(answer_of("get_player_notes"), (Value{{"pokerstars/Villain", note}}));
    EXPECT_EQ(answer_of("set_player_note", {{"site", "pokerstars"}, {"player", "Nobody"}, {"note", ""}}),
              Value(nullptr));
    // Note events carry an empty window label, one per change, where a label change names main and
    // replay. Removing a note that "Nobody" never had is announced as well, hence two.
    const SentEvent changed{"", "player-notes:changed", "null"};
    EXPECT_EQ(shell_->events(), (std::vector<SentEvent>{changed, changed}));
}

TEST_F(PlayerRecordCommands, ADatabaseNotOpenReadsEmptyAndRefusesWrites) {
    start(false);
    // The empty answer keeps its usual shape, with both keys there. The colors are empty too, as
    // the seven of a fresh database cannot be read.
    EXPECT_EQ(answer_of("player_labels"), (Value{{"colors", Value::array()}, {"players", Value::object()}}));
    EXPECT_EQ(answer_of("get_player_notes"), Value::object());
    const std::string not_open = "the database is not open";
    // Each command puts its own prefix before the shared cause: saving a label or a color says
    // "keep", deleting says "delete".
    EXPECT_EQ(error_of("set_player_label", {{"site", "pokerstars"}, {"player", "V"}, {"label", 1}}),
              "Could not keep the label: " + not_open);
    EXPECT_EQ(error_of("save_label_color", {{"id", 1}, {"name", ""}, {"color", "#000000"}}),
              "Could not keep the label: " + not_open);
    EXPECT_EQ(error_of("delete_label_color", {{"id", 1}}), "Could not delete the label: " + not_open);
    EXPECT_EQ(error_of("set_player_note", {{"site", "pokerstars"}, {"player", "V"}, {"note", "x"}}),
              "Could not keep the note: " + not_open);
    // Events follow only a change that went through, so four refused writes leave the list empty.
    EXPECT_TRUE(shell_->events().empty());
}

}  // namespace
