// Whole-state properties of the hand store over real and hand-written
// hands: removing what was stored gives back every table as it was, and a
// full rebuild gives the same counters and sessions as storing hand by hand,
// whatever the order the hands came in.
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "db/hands/remove.hpp"
#include "db/rebuild/rebuild.hpp"
#include "hand_texts.hpp"
#include "hands/pokerstars/hand_text.hpp"
#include "store_support.hpp"

namespace {

using store_test::cash_hand;
using store_test::tournament_hand;

class StoreProperties : public store_test::StoreFixture {
protected:
    void rebuild_all() {
        auto done = db::rebuild::rebuild(connection, zone, nullptr);
        ASSERT_TRUE(done) << done.error().text();
    }
};

// Hand-written hands that exercise every kind of session: cash in two
// moneys and play money, a tournament, and breaks around the gap.
std::vector<std::string> written_hands() {
    return {
        cash_hand(1, "2024/01/01 20:00:00", "T1"),           cash_hand(2, "2024/01/01 20:40:00", "T2"),
        cash_hand(3, "2024/01/01 20:20:00", "T1"),           cash_hand(4, "2024/01/01 22:00:00", "T1", "anna", "EUR"),
        cash_hand(5, "2024/01/01 22:00:00", "T3", "anna", ""), tournament_hand(6, 77, "2024/01/01 23:00:00", "II"),
        tournament_hand(7, 77, "2024/01/02 09:00:00", "IX"), cash_hand(8, "2024/01/02 01:00:00", "T1", "bob", "USD", "anna"),
        cash_hand(9, "2024/01/01 21:10:00", "T4"),
    };
}

// Every hand of the real files as its own text, shuffled.
std::vector<std::string> real_hands_shuffled() {
    std::vector<std::string> hands;
    for (const std::string& file : store_test::real_texts())
        for (auto& [text, result] : hands::pokerstars::parse_file_with_text(file))
            hands.push_back(text + "\n\n\n");
    std::mt19937 random(7);
    std::ranges::shuffle(hands, random);
    return hands;
}

TEST_F(StoreProperties, RemovingStoredHandsGivesBackEveryTable) {
    add_import(1);
    add_import(2);
    std::vector<std::string> hands = written_hands();
    for (std::size_t i = 0; i < hands.size(); i += 2)
        store(hands[i], {"anna", "bob"}, 1);
    auto before = everything();
    const std::string counter = version();

    for (std::size_t i = 1; i < hands.size(); i += 2)
        store(hands[i], {"anna", "bob"}, 2);
    ASSERT_NE(everything(), before);

    auto removed = db::hands::remove_hands(connection, "import_id = ?1", {std::int64_t{2}}, zone);
    ASSERT_TRUE(removed) << removed.error().text();
    EXPECT_EQ(*removed, hands.size() / 2);
    EXPECT_EQ(store_test::differences(before, everything()), "");
    EXPECT_NE(version(), counter);
}

TEST_F(StoreProperties, RemovingRealHandsGivesBackEveryTable) {
    auto files = store_test::real_texts();
    if (files.empty())
        GTEST_SKIP() << "the real sample files are not there";
    add_import(1);
    add_import(2);
    for (std::size_t i = 0; i < files.size(); i += 2)
        store(files[i], {store_test::real_hero}, 1);
    auto before = everything();
    for (std::size_t i = 1; i < files.size(); i += 2)
        store(files[i], {store_test::real_hero}, 2);
    ASSERT_TRUE(db::hands::remove_hands(connection, "import_id = ?1", {std::int64_t{2}}, zone));
    EXPECT_EQ(store_test::differences(before, everything()), "");
}

TEST_F(StoreProperties, ARebuildEqualsStoringHandByHand) {
    for (const std::string& hand : written_hands())
        store(hand, {"anna", "bob"});
    auto stored = everything();
    rebuild_all();
    EXPECT_EQ(store_test::differences(stored, everything()), "");
}

TEST_F(StoreProperties, ARebuildOfRealHandsStoredOutOfOrderEqualsStoringThem) {
    auto hands = real_hands_shuffled();
    if (hands.empty())
        GTEST_SKIP() << "the real sample files are not there";
    // Several hands per text, so that a text's counters are summed in one batch.
    for (std::size_t i = 0; i < hands.size(); i += 50) {
        std::string text;
        for (std::size_t j = i; j < std::min(i + 50, hands.size()); ++j)
            text += hands[j];
        store(text, {store_test::real_hero});
    }
    ASSERT_GT(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM hands"), 1000);
    auto stored = everything();
    rebuild_all();
    EXPECT_EQ(store_test::differences(stored, everything()), "");
}

}  // namespace
