// A command's site argument: one of the four site key texts, or the
// dispatcher's invalid-args error.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/site_argument.hpp"
#include "runtime/shared_state.hpp"

namespace {

using sites::SiteId;

json::Value parsed(std::string_view text) {
    auto value = json::parse(text, json::Duplicates::refuse);
    EXPECT_TRUE(value) << text;
    // Text that does not parse fails the test above and gives a null value, so the empty result is
    // never dereferenced.
    return value ? *value : json::Value();
}

TEST(SiteArgument, NamesOneOfTheFourSites) {
    runtime::SharedState state;
    const app::Context context("delete_site_data", "main", nullptr, state);
    EXPECT_EQ(app::site_from_command(parsed(R"({"site":"partypoker"})"), context, "site"), SiteId::partypoker);
    // Site keys are matched by case, and the error repeats the text as it was given, with the
    // command name taken from the context.
    auto wrong = app::site_from_command(parsed(R"({"site":"PartyPoker"})"), context, "site");
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error(), "invalid args `site` for command `delete_site_data`: unknown variant `PartyPoker`, "
                             "expected one of `pokerstars`, `winamax`, `partypoker`, `ggpoker`");
    // A missing key is an error too, not a default site.
    EXPECT_FALSE(app::site_from_command(parsed("{}"), context, "site"));
}

}  // namespace
