/*
 * Tests for stored practice hands, from checking a spot, through its JSON form, to the table that
 * keeps the newest 500. The tests share one valid spot, built anew for each use, and spoil or save
 * copies of it. The store tests each get a fresh database in a temporary folder and mix calls to
 * the store with raw SQL, which plants rows with times and contents that a normal save would not
 * produce. Faults are compared by their exact text, so rewording a message breaks these tests.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "db/fresh_database.hpp"
#include "db/database.hpp"
#include "db/practice/practice.hpp"
#include "db/practice/store.hpp"
#include "db_test_support.hpp"

namespace {

using db::practice::PracticeSeat;
using db::practice::PracticeSpot;

// The numbers agree with each other: four hole cards and three board cards leave 45 unseen, and 45
// * 44 / 2 = 990 ways to deal the last two. Seat 0 wins 325 of them, 325 / 990 = 0.3283, and seat
// 2 the other 665. The seat numbers 0 and 2 leave a gap, so a message that named the index instead
// of the seat would show up.
PracticeSpot two_seats() {
    return PracticeSpot{{PracticeSeat{0, {"Kc", "Qc"}, 0.3283, 0, 0}, PracticeSeat{2, {"9s", "9d"}, 0.6717, 0, 3}},
                        {"Jc", "9c", "2h"},
                        true,
                        990};
}

TEST(PracticeCheck, FirstFaultInOrder) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each one changes
        // the spot it is handed.
        void (*spoil)(PracticeSpot&);
        std::string fault;
    };
    // Several cases hold two faults to pin which is reported first: player count, board size, then
    // seat by seat its number, card count, chances and hand made, and only after all seats the
    // card texts and repeats. Eleven copies of seat 0 therefore report the count, not the repeated
    // seat. The NaN case matters because NaN is neither below 0 nor above 1, so a test for those
    // two alone would let it through.
    const std::vector<Case> cases = {
        {"one seat", [](PracticeSpot& s) { s.seats.pop_back(); }, "a spot has 2 to 10 players, not 1"},
        {"eleven seats", [](PracticeSpot& s) { s.seats.resize(11, s.seats[0]); }, "a spot has 2 to 10 players, not 11"},
        {"two board cards, before a seat problem",
         [](PracticeSpot& s) { s.board.pop_back(); s.seats[0].seat = 2; }, "a board has 0, 3, 4 or 5 cards, not 2"},
        {"six board cards", [](PracticeSpot& s) { s.board = {"2c", "3c", "4c", "5c", "6c", "7c"}; },
         "a board has 0, 3, 4 or 5 cards, not 6"},
        {"a repeated seat", [](PracticeSpot& s) { s.seats[1].seat = 0; }, "seat 0 is not a seat of its own"},
        {"seat ten", [](PracticeSpot& s) { s.seats[1].seat = 10; }, "seat 10 is not a seat of its own"},
        {"three cards, before the chances",
         [](PracticeSpot& s) { s.seats[0].cards.push_back("2d"); s.seats[0].win = 2; }, "seat 0 has 3 cards, not 2"},
        {"a chance above one", [](PracticeSpot& s) { s.seats[1].win = 1.0001; }, "seat 2's chances are not between 0 and 1"},
        {"a chance below zero", [](PracticeSpot& s) { s.seats[1].tie = -0.0001; }, "seat 2's chances are not between 0 and 1"},
        {"a chance that is no number", [](PracticeSpot& s) { s.seats[1].tie = std::nan(""); },
         "seat 2's chances are not between 0 and 1"},
        {"no kind of hand", [](PracticeSpot& s) { s.seats[1].made = 9; }, "seat 2's hand made is not a kind of hand"},
        {"a seat problem before an earlier seat's bad card",
         [](PracticeSpot& s) { s.seats[0].cards[0] = "kc"; s.seats[1].made = 9; }, "seat 2's hand made is not a kind of hand"},
        {"lower-case rank", [](PracticeSpot& s) { s.seats[0].cards[0] = "kc"; }, "\"kc\" is not a card"},
        {"no suit", [](PracticeSpot& s) { s.seats[0].cards[0] = "Kx"; }, "\"Kx\" is not a card"},
        {"three characters", [](PracticeSpot& s) { s.seats[0].cards[0] = "10c"; }, "\"10c\" is not a card"},
        {"empty, escaped", [](PracticeSpot& s) { s.seats[0].cards[0] = ""; }, "\"\" is not a card"},
        {"quote and line feed", [](PracticeSpot& s) { s.seats[0].cards[0] = "\"\n"; }, "\"\\\"\\n\" is not a card"},
        {"the same card in two seats", [](PracticeSpot& s) { s.seats[1].cards[1] = "Kc"; }, "Kc is there twice"},
        {"a board card that repeats a hole card", [](PracticeSpot& s) { s.board[2] = "9s"; }, "9s is there twice"},
    };
    for (const Case& c : cases) {
        // A new spot per case keeps one case's damage out of the next.
        PracticeSpot spot = two_seats();
        c.spoil(spot);
        EXPECT_EQ(db::practice::check(spot), c.fault) << c.what;
    }
    // The limits themselves pass: a chance of exactly 1 and a hand made of 8, where 9 was refused.
    // A missing hand made is fine too. The chances now add up to 1.6717, so the check looks at
    // each one alone and not at their sum.
    PracticeSpot fine = two_seats();
    fine.seats[0].win = 1.0;
    fine.seats[1].made = 8;
    fine.seats[0].made.reset();
    EXPECT_EQ(db::practice::check(fine), std::nullopt);
}

TEST(PracticeJson, ObjectAndArrayFormsReadAndWriteBack) {
    // The unknown key "x" is ignored and the absent "made" reads as empty. Writing back is not
    // byte for byte: "x" is gone, the integer 0 becomes 0.0 and the empty value is spelled out as
    // null.
    auto seat = db::practice::read_seat(json::parse(R"({"seat": 0, "cards": ["As", "Ad"], "win": 0.5, "tie": 0, "x": 1})").value());
    ASSERT_TRUE(seat);
    EXPECT_FALSE(seat->made);
    json::Writer out;
    db::practice::write_seat(out, *seat);
    EXPECT_EQ(out.take(), R"({"seat":0,"cards":["As","Ad"],"win":0.5,"tie":0.0,"made":null})");
    // The array form goes by position: seat, cards, win, tie, made. Unlike the object form it
    // cannot leave out the last one, as the four-element case below shows.
    auto from_array = db::practice::read_seat(json::parse(R"([3, ["As", "Ad"], 0.5, 0, 2])").value());
    ASSERT_TRUE(from_array);
    EXPECT_EQ(from_array->made, 2);
    struct Refused {
        const char* text;
        std::string error;
    };
    for (const Refused& r : std::vector<Refused>{
             {R"([3, ["As", "Ad"], 0.5, 0])", "invalid length 4, expected struct PracticeSeat with 5 elements"},
             {R"({"seat": 256, "cards": [], "win": 0, "tie": 0})", "invalid value: integer `256`, expected u8"},
             {R"({"cards": [], "win": 0, "tie": 0})", "missing field `seat`"},
         }) {
        auto refused = db::practice::read_seat(json::parse(r.text).value());
        ASSERT_FALSE(refused) << r.text;
        EXPECT_EQ(refused.error().text(), r.error);
    }
    auto spot = db::practice::read_spot(json::parse(R"({"seats": [], "board": [], "exact": false, "deals": -1})").value());
    ASSERT_FALSE(spot);
    EXPECT_EQ(spot.error().text(), "invalid value: integer `-1`, expected u32");
    // The repeated key is refused by the parser itself, before any seat is read. Only the first 22
    // characters, the length of the expected text, are compared.
    EXPECT_EQ(json::parse(R"({"seat": 1, "seat": 2})").error().text().substr(0, 22), "duplicate field `seat`");
}

class PracticeStore : public ::testing::Test {
protected:
    db::sqlite::Connection& connection() { return connection_; }

    // Returns the hand as the store reports it, so tests can compare the name after trimming and
    // reuse its id and time.
    db::practice::PracticeHand save(std::string_view name) {
        auto saved = db::practice::save(connection_, name, two_seats());
        EXPECT_TRUE(saved) << saved.error().text();
        return *saved;
    }

    // Must stay declared before the connection: members are built in order and destroyed in
    // reverse, so the folder exists before the database is opened in it and outlives the
    // connection.
    db_test::TempFolder folder_;
    db::sqlite::Connection connection_ = db_test::open_fresh(folder_ / "tarsk-hud.sqlite").value();
};

TEST_F(PracticeStore, NamesAreTrimmedAndCutByCharacters) {
    EXPECT_EQ(save(" \n Set over set\t").name, "Set over set");
    EXPECT_EQ(save(std::string(100, 'a')).name, std::string(80, 'a'));
    const std::string accented = std::string(80, 'a') + "é";
    // The limit is 80 characters, not bytes. Here 79 letters and "é" make 80 characters but 81
    // bytes in UTF-8, and only the "z" is cut; a cut by bytes would split the "é".
    EXPECT_EQ(save(std::string(79, 'a') + "é" + "z").name, std::string(79, 'a') + "é");
    EXPECT_EQ(save(accented).name, std::string(80, 'a'));
    // No-break space and em space count as blanks, and a name with nothing left is still saved, as
    // an empty one.
    EXPECT_EQ(save("\u00a0\u2003").name, "");
}

TEST_F(PracticeStore, NewestFiveHundredAreKept) {
    // Equal times list the larger id first; the oldest go first.
    db_test::exec(connection(), "BEGIN");
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(connection().execute("INSERT INTO practice_hands (name, saved_at, spot) VALUES (?1, ?2, ?3)",
                                         std::to_string(i), i < 2 ? "2020-01-01T00:00:00.000Z" : "2021-01-01T00:00:00.000Z",
                                         db::practice::spot_json(two_seats())));
    db_test::exec(connection(), "COMMIT");
    // This is hand 501, so one must go. Rows "0" and "1" share the oldest time, and the smaller id
    // loses.
    const auto newest = save("newest");
    auto hands = db::practice::list(connection());
    ASSERT_TRUE(hands);
    ASSERT_EQ(hands->size(), 500u);
    EXPECT_EQ(hands->front().id, newest.id);
    EXPECT_EQ(hands->back().name, "1");  // "0", the smaller id of the two oldest, went
    EXPECT_EQ(db_test::value<std::int64_t>(connection(), "SELECT count(*) FROM practice_hands WHERE name = '0'"), 0);
}

// The planted times lie ahead of the clock, so the new hand sorts last of 501 and is the one
// trimmed. Save reports that as a failure, and the count stays at 500.
TEST_F(PracticeStore, ASaveBehindFiveHundredLaterHandsFailsAndChangesNothing) {
    db_test::exec(connection(), "BEGIN");
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(connection().execute("INSERT INTO practice_hands (name, saved_at, spot) VALUES (?1, ?2, ?3)",
                                         std::to_string(i), "2999-01-01T00:00:00.000Z", db::practice::spot_json(two_seats())));
    db_test::exec(connection(), "COMMIT");
    auto saved = db::practice::save(connection(), "late", two_seats());
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().text(), "Query returned no rows");
    EXPECT_EQ(db_test::value<std::int64_t>(connection(), "SELECT count(*) FROM practice_hands"), 500);
}

TEST_F(PracticeStore, AnUnreadableSpotCostsOneHandWithAWarning) {
    db_test::LogCapture log;
    const auto kept = save("kept");
    db_test::exec(connection(), "INSERT INTO practice_hands (id, name, saved_at, spot) VALUES (7, 'bad', '2020-01-01T00:00:00.000Z', '{')");
    auto hands = db::practice::list(connection());
    ASSERT_TRUE(hands);
    ASSERT_EQ(hands->size(), 1u);
    EXPECT_EQ(hands->front().id, kept.id);
    // An unreadable row gives success with an empty value, not an error. The list and this call
    // each log a warning, which makes the two counted below.
    auto seven = db::practice::get(connection(), 7);
    ASSERT_TRUE(seven);
    EXPECT_FALSE(*seven);
    const auto warnings = log.messages(logging::Level::warn);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(warnings[0].starts_with("Practice hand 7 could not be read: ")) << warnings[0];
    EXPECT_TRUE(db::practice::clear(connection()));
    // Clearing an already empty table succeeds as well.
    EXPECT_TRUE(db::practice::clear(connection()));
}

TEST_F(PracticeStore, PutBackComesBackInPlaceAndIsTrimmedAgainWhenTooOld) {
    const auto older = save("older");
    const auto hand = save("middle");
    const auto newer = save("newer");
    ASSERT_TRUE(db::practice::remove(connection(), hand.id));
    // Removing a hand that is already gone is not an error.
    ASSERT_TRUE(db::practice::remove(connection(), hand.id));
    auto back = db::practice::restore(connection(), hand);
    ASSERT_TRUE(back) << back.error();
    auto hands = db::practice::list(connection());
    ASSERT_TRUE(hands);
    ASSERT_EQ(hands->size(), 3u);
    // The hand returns with its old id and time, so it lands between its neighbours. Saves made
    // within the same millisecond still keep this order, because equal times fall back to the id.
    EXPECT_EQ((*hands)[0].id, newer.id);
    EXPECT_EQ((*hands)[1].id, hand.id);
    EXPECT_EQ((*hands)[1].saved_at, hand.saved_at);
    EXPECT_EQ((*hands)[2].id, older.id);

    // Behind 500 newer hands the put-back succeeds and is trimmed at once.
    ASSERT_TRUE(db::practice::remove(connection(), older.id));
    db_test::exec(connection(), "BEGIN");
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(connection().execute("INSERT INTO practice_hands (name, saved_at, spot) VALUES ('n', ?1, ?2)",
                                         "2026-01-01T00:00:00.000Z", db::practice::spot_json(two_seats())));
    db_test::exec(connection(), "COMMIT");
    db::practice::PracticeHand ancient = older;
    ancient.saved_at = "2000-01-01T00:00:00.000Z";
    // Unlike a save, a restore succeeds even when its own hand is trimmed straight away; only the
    // lookup that follows shows it is gone.
    EXPECT_TRUE(db::practice::restore(connection(), ancient));
    auto gone = db::practice::get(connection(), older.id);
    ASSERT_TRUE(gone);
    EXPECT_FALSE(*gone);
}

TEST(PracticeSavedAt, OnlyTheFixedForm) {
    EXPECT_TRUE(db::practice::is_saved_at("2026-10-14T19:42:10.000Z"));
    EXPECT_TRUE(db::practice::is_saved_at("2026-12-31T23:59:59.999Z"));
    // Each text breaks one rule, such as missing milliseconds, hour 24, month 0, day 32, no
    // closing Z or a leading blank. With a fixed width and zone, comparing two times as text gives
    // their order in time.
    for (const char* odd : {"2026-10-14T19:42:10Z", "2026-10-14T24:00:00.000Z", "2026-00-14T19:42:10.000Z",
                            "2026-10-32T19:42:10.000Z", "2026-10-14T19:42:10.000+", " 2026-10-14T19:42:10.000Z",
                            "yesterday", "2026-1a-14T19:42:10.000Z"})
        EXPECT_FALSE(db::practice::is_saved_at(odd)) << odd;
}

}  // namespace
