// The front-end counts pot shares with its own engine; both engines must give
// the shares of the deals that the front-end's test also checks.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "equity/count_pots.hpp"

namespace {

// Each deal in the JSON file holds the input of count_pots and the shares expected from it, so
// both engines are held to the same numbers.
TEST(CountPots, AgreesWithTheFrontEndsEngineOnRandomDeals) {
    // The path is joined from two string literals at compile time, so the macro has to be a quoted
    // string.
    std::ifstream file(TARSK_SOURCE_DIR "/frontend/src/equity/crossCheckDeals.json");
    ASSERT_TRUE(file) << "the cross-check deals are missing";
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json deals = nlohmann::json::parse(text.str());
    // A fixed count keeps an empty or shortened file from passing with few deals checked, or none.
    ASSERT_EQ(deals.size(), 300u);
    for (const nlohmann::json& deal : deals) {
        auto shares = equity::count_pots(deal["holdings"].get<std::vector<std::vector<std::string>>>(),
                                         deal["board"].get<std::vector<std::string>>(),
                                         deal["pots"].get<std::vector<std::vector<std::uint64_t>>>());
        ASSERT_TRUE(shares) << shares.error();
        const auto wanted = deal["shares"].get<std::vector<std::vector<double>>>();
        ASSERT_EQ(shares->size(), wanted.size());
        // The first share off by more than 1e-9 ends the test and prints its whole deal.
        for (std::size_t pot = 0; pot < wanted.size(); ++pot)
            for (std::size_t player = 0; player < wanted[pot].size(); ++player)
                ASSERT_NEAR((*shares)[pot][player], wanted[pot][player], 1e-9) << deal.dump();
    }
}

}  // namespace
