// The practice hand commands and "count_pots", through the dispatcher as the
// main window calls them.
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "db/fresh_database.hpp"
#include "app/commands/all.hpp"
#include "app/command_fixture.hpp"
#include "app/dispatcher.hpp"
#include "db/backups.hpp"
#include "db/database.hpp"
#include "overlay/fake_processes.hpp"
#include "runtime/recording_shell.hpp"
#include "settings/settings_store.hpp"

namespace {

using json::Value;
namespace fs = std::filesystem;

// The 990 deals fit a flop with two known hands: 52 cards less 3 and 4 leave 45, and 45 * 44 / 2 =
// 990 ways to deal turn and river. The number stays the same for other boards and seats.
Value spot_of(Value seats, Value board = Value::array()) {
    return Value{{"seats", std::move(seats)}, {"board", std::move(board)}, {"exact", true}, {"deals", 990}};
}

// The seats are 0 and 2, so seat numbers need not follow one another. The two win shares add up to
// 1, with no ties.
Value flop_spot() {
    return spot_of(Value::array({Value{{"seat", 0}, {"cards", {"Kc", "Qc"}}, {"win", 0.3283}, {"tie", 0}, {"made", 0}},
                                 Value{{"seat", 2}, {"cards", {"9s", "9d"}}, {"win", 0.6717}, {"tie", 0}, {"made", 3}}}),
                   Value{"Jc", "9c", "2h"});
}

// Keeps a pointer to the database beside the one in the shared state, so a test can ask whether it
// really opened. As the dispatcher is built in start(), that call comes first in each test.
class PracticeAndEquityCommands : public app::testing::CommandFixture {
protected:
    PracticeAndEquityCommands() : CommandFixture("tarsk-practice-commands") {}

    void start(bool database_opens = true) {
        auto state = std::make_shared<runtime::SharedState>();
        state->manage(std::shared_ptr<settings::SettingsStore>(
            settings::SettingsStore::open_sharing(root_ / "config", std::make_shared<std::atomic<bool>>(false))));
        const fs::path file = root_ / "data" / db::database_file_name;
        // Plain text in place of a database has to be there before open_fresh() below gets the
        // path; the result is a database object that is not open.
        if (!database_opens) {
            fs::create_directories(file.parent_path());
            std::ofstream(file) << "not a database, not at all, but long enough to be read as a header...........";
        }
        database_ = std::make_shared<db::Database>(file, db_test::open_fresh(file), db::time::Zone());
        state->manage(database_);
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state, 2);
    }

    // Keeps the order in which the command answers, so comparing the ids also checks the sorting.
    std::vector<std::int64_t> listed_ids() {
        std::vector<std::int64_t> ids;
        for (const Value& hand : answer_of("practice_hands"))
            ids.push_back(hand["id"].get<std::int64_t>());
        return ids;
    }

    std::shared_ptr<db::Database> database_;
    overlay::testing::ProcessesScope processes;
};

TEST_F(PracticeAndEquityCommands, SaveRenameDeleteRestoreAndClear) {
    start();
    EXPECT_EQ(answer_of("practice_hands"), Value::array());

    // Blanks and the line break around the name are cut off, while the spot has to come back
    // exactly as sent.
    Value first = answer_of("save_practice_hand", {{"name", "  Flush draw against a set \n"}, {"spot", flop_spot()}});
    EXPECT_EQ(first["name"], "Flush draw against a set");
    EXPECT_EQ(first["spot"], flop_spot());
    const std::string saved_at = first["savedAt"].get<std::string>();
    // A stored time such as "2026-10-14T19:42:10.000Z" has 24 characters: 10 for the date, the T,
    // 12 for the time with milliseconds, and the Z.
    EXPECT_EQ(saved_at.size(), 24u);
    EXPECT_EQ(saved_at.back(), 'Z');
    // A name that is too long is cut to 80 characters, not refused.
    Value second = answer_of("save_practice_hand", {{"name", std::string(120, 'x')}, {"spot", flop_spot()}});
    EXPECT_EQ(second["name"], std::string(80, 'x'));
    EXPECT_GT(second["id"].get<std::int64_t>(), first["id"].get<std::int64_t>());
    // The hand saved last is listed first.
    EXPECT_EQ(listed_ids(), (std::vector<std::int64_t>{second["id"], first["id"]}));

    // A blank name is trimmed to an empty one and accepted. The saved time stays, so a rename does
    // not move the hand in the list.
    Value renamed = answer_of("rename_practice_hand", {{"id", first["id"]}, {"name", " "}});
    EXPECT_EQ(renamed["name"], "");
    EXPECT_EQ(renamed["savedAt"], saved_at);
    // Renaming an unknown id answers null instead of a hand, without an error; deleting one,
    // below, answers just as a real delete does.
    EXPECT_EQ(answer_of("rename_practice_hand", {{"id", 999}, {"name", "gone"}}), nullptr);

    // The local copy follows the rename, because the whole hand is put back from it and compared
    // with the listed one at the end.
    first["name"] = "";
    EXPECT_EQ(answer_of("delete_practice_hand", {{"id", first["id"]}}), nullptr);
    EXPECT_EQ(answer_of("delete_practice_hand", {{"id", 999}}), nullptr);
    EXPECT_EQ(listed_ids(), (std::vector<std::int64_t>{second["id"]}));
    EXPECT_EQ(answer_of("restore_practice_hand", {{"hand", first}}), nullptr);
    Value listed = answer_of("practice_hands");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1], first);  // back at its old place, with its id and time

    EXPECT_EQ(answer_of("clear_practice_hands"), nullptr);
    EXPECT_EQ(answer_of("practice_hands"), Value::array());
}

TEST_F(PracticeAndEquityCommands, RefusedSpotsAndPutBacksLeaveTheTableAsItWas) {
    start();
    Value kept = answer_of("save_practice_hand", {{"name", "kept"}, {"spot", flop_spot()}});
    // This seat has no "made" field and is still read, so the refusal is about the number of
    // players and not about a missing field.
    Value one_seat = spot_of(Value::array({Value{{"seat", 0}, {"cards", {"As", "Ad"}}, {"win", 0.5}, {"tie", 0}}}));
    EXPECT_EQ(error_of("save_practice_hand", {{"name", ""}, {"spot", one_seat}}),
              "Could not save the practice hand: a spot has 2 to 10 players, not 1");

    Value twice = flop_spot();
    // Kc is already in the hand of seat 0, so the search for doubles covers the players' cards and
    // the board together.
    twice["board"] = Value{"Jc", "9c", "Kc"};
    Value hand = {{"id", 40}, {"name", "x"}, {"savedAt", "2026-10-14T19:42:10.000Z"}, {"spot", twice}};
    EXPECT_EQ(error_of("restore_practice_hand", {{"hand", hand}}),
              "Could not put the practice hand back: Kc is there twice");

    // The undo never overwrites a different hand that holds the id now.
    Value taken = kept;
    // With the same id but another saved time, this counts as a different hand, and the kept one
    // must stay.
    taken["savedAt"] = "2026-01-02T03:04:05.006Z";
    EXPECT_EQ(error_of("restore_practice_hand", {{"hand", taken}}),
              "Could not put the practice hand back: another hand has its id now");
    // An undo sent twice finds its own hand there and changes nothing else.
    Value same = kept;
    // The name is not part of what makes it the same hand: id and saved time agree, so the put
    // back is accepted and the new name is stored.
    same["name"] = "kept again";
    EXPECT_EQ(answer_of("restore_practice_hand", {{"hand", same}}), nullptr);

    // Times out of the stored form, or ahead of the clock, would sort the hand out of its place.
    for (const char* when : {"2026-10-14 19:42:10", "2026-10-14T19:42:10Z", "2026-13-14T19:42:10.000Z",
                             "2026-10-14T19:42:10.000z", ""}) {
        // In turn these lack the T, lack the milliseconds, have a month 13, end in a small z, and
        // are empty. The month shows that the values are checked as well as the layout.
        Value odd = {{"id", 41}, {"name", "odd"}, {"savedAt", when}, {"spot", flop_spot()}};
        EXPECT_EQ(error_of("restore_practice_hand", {{"hand", odd}}),
                  "Could not put the practice hand back: its saved time is not in the stored form")
            << when;
    }
    // The form is right here, so this reaches the second check, which compares the time with the
    // clock.
    Value future = {{"id", 41}, {"name", "later"}, {"savedAt", "2999-01-01T00:00:00.000Z"}, {"spot", flop_spot()}};
    EXPECT_EQ(error_of("restore_practice_hand", {{"hand", future}}),
              "Could not put the practice hand back: its saved time is still to come");

    // After all the refusals there is still one hand, changed only in its name by the put back
    // that was accepted.
    Value listed = answer_of("practice_hands");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["name"], "kept again");
    EXPECT_EQ(listed[0]["savedAt"], kept["savedAt"]);
}

TEST_F(PracticeAndEquityCommands, ArgumentsThatDoNotReadAreRefusedByTheBridge) {
    start();
    Value spot = flop_spot();
    // 256 is one more than an unsigned byte can hold. The refusal comes while the arguments are
    // read, so it names the argument and lacks the "Could not save" prefix of the later checks.
    spot["seats"][0]["seat"] = 256;
    EXPECT_EQ(error_of("save_practice_hand", {{"name", ""}, {"spot", spot}}),
              "invalid args `spot` for command `save_practice_hand`: invalid value: integer `256`, expected u8");
    Value no_deals = flop_spot();
    // Unlike "made" in a seat, "deals" is required.
    no_deals.erase("deals");
    EXPECT_EQ(error_of("save_practice_hand", {{"name", ""}, {"spot", no_deals}}),
              "invalid args `spot` for command `save_practice_hand`: missing field `deals`");
    EXPECT_EQ(answer_of("practice_hands"), Value::array());
}

TEST_F(PracticeAndEquityCommands, WithoutTheDatabaseOnlyTheListAnswers) {
    start(false);
    // Stops the test if the text file opened after all, as the answers below would then mean
    // nothing.
    ASSERT_FALSE(database_->is_open());
    EXPECT_EQ(answer_of("practice_hands"), Value::array());
    const std::string cause = ": the database is not open";
    EXPECT_EQ(error_of("save_practice_hand", {{"name", ""}, {"spot", flop_spot()}}),
              "Could not save the practice hand" + cause);
    EXPECT_EQ(error_of("rename_practice_hand", {{"id", 1}, {"name", ""}}), "Could not rename the practice hand" + cause);
    EXPECT_EQ(error_of("delete_practice_hand", {{"id", 1}}), "Could not delete the practice hand" + cause);
    // The hand is well formed in every part, so the closed database is the only cause left for the
    // refusal.
    Value hand = {{"id", 1}, {"name", ""}, {"savedAt", "2026-10-14T19:42:10.000Z"}, {"spot", flop_spot()}};
    EXPECT_EQ(error_of("restore_practice_hand", {{"hand", hand}}), "Could not put the practice hand back" + cause);
    EXPECT_EQ(error_of("clear_practice_hands"), "Could not clear the practice hands" + cause);
}

TEST_F(PracticeAndEquityCommands, CountPotsAnswersSharesOrTheEnginesRefusal) {
    start();
    // Only a shell is running, so no poker client can make "count_pots" refuse before it looks at
    // the cards.
    processes.running({"/usr/bin/bash"});
    // Each pot lists the players who can win it by index. Both hands make ace-king high on this
    // board and would tie, yet player 0 gets the whole first pot as its only contender. The second
    // pot has none, so both shares are 0.
    Value args = Value::parse(R"({"holdings": [["Ah", "Kh"], ["Ad", "Kd"]], "board": ["2c", "7d", "9s", "Js", "3c"],
                                  "pots": [[0], []]})");
    EXPECT_EQ(*call("count_pots", args), "[[1.0,0.0],[0.0,0.0]]");
    // A ten written with two digits is not a card here, and the message repeats the text as it was
    // sent.
    args["holdings"][1][0] = "10h";
    EXPECT_EQ(error_of("count_pots", args), "Not a card: 10h");
    EXPECT_EQ(error_of("count_pots", {{"holdings", Value::array()}, {"board", Value::array()}}),
              "invalid args `pots` for command `count_pots`: command count_pots missing required key pots");
}

TEST_F(PracticeAndEquityCommands, CountPotsSleepsWhileAClientThatBansEquityRuns) {
    start();
    // One player with a single card is wrong on purpose: whichever message comes back tells which
    // check ran first. While a banning client runs, its refusal hides the bad hand.
    Value refused = {{"holdings", {{"Ah"}}}, {"board", Value::array()}, {"pots", Value::array()}};
    for (const char* client : {"/opt/winamax/client", "/home/u/.wine/drive_c/GGPoker/GGPoker.exe",
                               "/opt/PartyPoker/PartyPoker.exe"}) {
        processes.running({client});
        EXPECT_EQ(error_of("count_pots", refused), "No equity while Winamax, Party Poker or GGPoker is open") << client;
    }
    // This replaces the list set in the loop. PokerStars does not ban equity, so the same
    // arguments now get as far as the check of the cards.
    processes.running({"/opt/PokerStars/PokerStars.exe"});
    EXPECT_EQ(error_of("count_pots", refused), "Each player holds two cards");
}

}  // namespace
