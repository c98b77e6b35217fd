// Real PokerStars files, read in place: every real cash hand reads and its
// pot adds up; every sample file reads or is refused with one of the
// reader's own phrases, never a crash.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "fixture_text.hpp"
#include "hands/pokerstars/hand_text.hpp"
#include "hands/pokerstars/refusals.hpp"

namespace {

namespace fs = std::filesystem;
namespace refusals = hands::pokerstars::refusals;

// The build must define this macro as the path of the fixtures folder. The tests below look for
// their own subfolders in it and skip when those are absent.
const fs::path fixtures_dir = TARSK_FIXTURES_DIR;

// The text files under the folder, sorted.
std::vector<fs::path> files_under(const fs::path& folder) {
    // A recursive_directory_iterator throws when the folder does not exist, which is why both
    // tests check is_directory before they call this.
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    // Directory iteration has no guaranteed order; sorting makes the files come in the same order
    // on each run, so the first failure is repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The match is exact for the listed phrases. The pot refusal is compared by its beginning, because
// more text may follow it. A new refusal in the reader has to be added here, or a sample that
// triggers it fails the test. The refusal expected_one_hand is left out on purpose: the caller
// accepts it for parse_hand alone.
bool stars_own_phrase(const std::string& reason) {
    static const std::set<std::string_view> phrases = {
        refusals::unreadable_cards, refusals::not_at_table, refusals::unknown_line, refusals::no_returned_amount,
        refusals::no_hole_cards, refusals::hero_cash_out, refusals::ends_after_first_line, refusals::not_a_hand_start,
        refusals::not_a_hand, refusals::no_hand_number, refusals::no_tournament_number, refusals::other_game,
        refusals::unknown_buy_in, refusals::no_level, refusals::no_stakes, refusals::unreadable_stakes,
        refusals::unreadable_time, refusals::expected_table, refusals::no_table_name, refusals::no_table_size,
        refusals::no_button_seat, refusals::no_seat_number, refusals::no_bounty, refusals::no_stack,
        refusals::board_does_not_follow, refusals::second_run_does_not_follow, refusals::second_showdown_out_of_place,
        refusals::sections_out_of_order, refusals::unknown_summary_line, refusals::empty_seat,
        refusals::seat_changed_hands, refusals::no_rake, refusals::unknown_pot_line, refusals::side_pots_do_not_add_up,
        refusals::no_total_pot, refusals::run_twice_does_not_add_up, refusals::summary_board_differs,
        refusals::summary_without_board,
    };
    return phrases.contains(reason) || reason.starts_with(refusals::pot_does_not_add_up);
}

TEST(RealCashFiles, EveryHandReadsAndItsPotAddsUp) {
    const fs::path folder = fixtures_dir / "pokerstars-nl2-cash";
    // Missing files skip the test and do not fail it, so the suite can run where the real hands
    // are not present.
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "no real PokerStars cash files at " << folder;
    std::size_t hands_read = 0;
    for (const fs::path& file : files_under(folder)) {
        // The recognisers are checked before parsing: each file must count as a hand history and
        // must not be taken for one in another language.
        std::string text = hands_test::read_text(file);
        ASSERT_TRUE(hands::pokerstars::is_hand_history(text)) << file;
        ASSERT_FALSE(hands::pokerstars::is_in_another_language(text)) << file;
        for (const auto& result : hands::pokerstars::parse_file(text)) {
            ASSERT_TRUE(result) << file << ":" << result.error().line << ": " << result.error().reason << ": "
                                << result.error().text;
            // Payouts and rake together may not exceed the total pot: 120 collected with a rake of
            // 5 needs a pot of at least 125. All three are in cents.
            std::uint64_t collected = 0;
            for (const auto& payout : result->collected)
                collected += payout.amount;
            EXPECT_LE(collected + result->rake, result->totalPot) << file << " hand " << result->id;
            EXPECT_EQ(result->currency, hands::Currency::usd);
            // The folder holds a single stake, so another big blind here means that the stakes
            // were misread.
            EXPECT_EQ(result->bigBlind, 2u);
            ++hands_read;
        }
    }
    // The loops above pass without a single check when the folder is empty or parse_file returns
    // nothing; this count makes such a run fail.
    EXPECT_GT(hands_read, 1000u);
}

TEST(RealSampleFiles, ReadOrGiveTheReadersOwnRefusal) {
    const fs::path folder = fixtures_dir / "unit-samples" / "PokerStars";
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "no PokerStars sample files at " << folder;
    std::size_t hands_read = 0;
    for (const fs::path& file : files_under(folder)) {
        std::string text = hands_test::read_text(file);
        for (const auto& result : hands::pokerstars::parse_file(text)) {
            if (result)
                ++hands_read;
            else
                EXPECT_TRUE(stars_own_phrase(result.error().reason)) << file << ": " << result.error().reason;
        }
        // The same text goes to the single-hand reader, which may also refuse because the file
        // does not hold exactly one hand. That phrase is compared by its beginning.
        auto one = hands::pokerstars::parse_hand(text);
        if (!one) {
            EXPECT_TRUE(stars_own_phrase(one.error().reason) || one.error().reason.starts_with(refusals::expected_one_hand))
                << file << ": " << one.error().reason;
        }
        // Both results are ignored. The calls are here to show that no sample, however odd, makes
        // these functions crash.
        hands::pokerstars::parse_last_hand(text);
        hands::pokerstars::is_in_another_language(text);
    }
    // Most samples are of an older format ("PokerStars Game #") or of other games.
    EXPECT_GT(hands_read, 0u);
}

}  // namespace
