// The benchmark history: every file it makes, whatever the site of its
// template, still reads whole with the site's own reader.
#include <gtest/gtest.h>

#include <map>

#include "corpus/history_corpus.hpp"
#include "hand_texts.hpp"
#include "../hands/fixture_text.hpp"
#include "../hands/partypoker/fixtures.hpp"
#include "../hands/winamax_fixtures.hpp"

namespace {

namespace history = hand_corpus::history;

std::string ggpoker(const std::string& name) {
    return hands_test::read_text(std::filesystem::path(TARSK_SOURCE_DIR) / "tests" / "hands" / "ggpoker" /
                                 "fixtures" / name);
}

TEST(HistoryCorpus, EveryMadeFileOfEverySiteReadsWhole) {
    std::vector<history::Template> cash;
    std::vector<history::Template> others;
    const auto add = [](std::vector<history::Template>& into, sites::SiteId site, std::string text) {
        auto made = history::template_of(site, std::move(text));
        ASSERT_TRUE(made.has_value());
        into.push_back(std::move(*made));
    };
    add(cash, sites::SiteId::pokerstars,
        store_test::cash_hand(7, "2024/01/31 20:00:00") + store_test::cash_hand(8, "2024/01/31 20:01:00"));
    // Each GGPoker sample names the other seats differently: hashes, plain
    // names, a player called like a seat label, a tournament.
    for (const char* name : {"rush_and_cash.txt", "seat_label_names.txt", "tournament.txt", "run_twice.txt"})
        add(others, sites::SiteId::ggpoker, ggpoker(name));
    add(others, sites::SiteId::winamax, winamax_fixtures::cash_game);
    add(others, sites::SiteId::partypoker,
        partypoker_fixtures::session(partypoker_fixtures::cash_general, partypoker_fixtures::cash_game));

    history::Plan plan;
    plan.hands = 3'000;
    plan.days = 60;
    plan.passing = 0.5;  // passers-by in most hands, so their renaming is tried too
    std::map<sites::SiteId, std::size_t> files;
    history::make(plan, cash, others, [&](std::string_view text, sites::SiteId site) {
        ++files[site];
        for (const auto& hand : hands::parse_file(site, text)) {
            ASSERT_TRUE(hand.has_value()) << sites::name(site) << ": " << hand.error().reason << " at \""
                                          << hand.error().text << "\"";
            EXPECT_TRUE(hand->hero.has_value());
        }
    });
    for (sites::SiteId site : {sites::SiteId::pokerstars, sites::SiteId::ggpoker, sites::SiteId::winamax,
                               sites::SiteId::partypoker})
        EXPECT_GT(files[site], 0u) << sites::name(site);
}

}  // namespace
