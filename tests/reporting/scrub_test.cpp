/*
 * Pins how user names are cut out of report text. The first three tests call scrub on plain
 * strings with different home folders; the last runs scrub_strings over a JSON value in place, and
 * all compare the whole result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "reporting/scrub/scrub.hpp"
#include "reporting/scrub_strings.hpp"

namespace {

using reporting::scrub::scrub;

struct Case {
    std::string_view input;
    std::string_view output;
};

TEST(Scrub, RewritesEveryPathPartThatNamesTheUser) {
    // Home is /Users/jane, yet /Users/janet/x gives ~/x and not ~t/x, so the home folder does not
    // match inside a longer name and the general rule takes over. An empty name, as in /Users///,
    // leaves the text alone.
    const Case cases[] = {
        {"open /Users/jane/Library/Logs failed", "open ~/Library/Logs failed"},
        {"/Users/janet/x", "~/x"},
        {R"(C:\Users\Bob\AppData\Roaming)", R"(~/AppData\Roaming)"},
        {"/home/bob", "~"},
        {"see /Users/", "see /Users/"},
        {"see /Users///", "see /Users///"},
        {R"(...\winamax\documents\accounts\Bob\history\x)", R"(...\winamax/documents/accounts/<player>/history\x)"},
        {".../PokerStars/HandHistory/Bob/HH1.txt", ".../PokerStars/HandHistory/<player>/HH1.txt"},
        {".../GG/bob/History/Data/file", ".../GG/<player>/History/Data/file"},
        {"MyHandHistory/Bob", "MyHandHistory/Bob"},
        {"x/Winamax Poker/accounts/Bob/history", "x/Winamax Poker/accounts/<player>/history"},
        {"x/online poker/Bob/y", "x/Online Poker/<player>/y"},
        {"xonline poker/Bob/y", "xOnline Poker/<player>/y"},
        {R"(C:\\GG\\bob\\History\\Data)", R"(C:\\GG\\<player>\\History\\Data)"},
        {"a /HOME/bob/x and /USERS/ann/y", "a ~/x and ~/y"},
        {"/home/bob\nnext line", "~\nnext line"},
        {"nothing to see here", "nothing to see here"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrub(c.input, "/Users/jane"), c.output) << c.input;
}

TEST(Scrub, TheHomeFolderAloneNeedsAWholeName) {
    // Nothing under /opt falls to the general rule, so janet stays because only the given home
    // folder could match.
    EXPECT_EQ(scrub("/opt/jane/file and /opt/janet", "/opt/jane"), "~/file and /opt/janet");
    // The home folder is also found with its backslashes doubled, as in quoted JSON text.
    EXPECT_EQ(scrub(R"(at C:\Users\jane\x and "C:\\Users\\jane\\y")", R"(C:\Users\jane)"), R"(at ~\x and "~\\y")");
    // A home folder of one byte, or none, skips only the first step.
    EXPECT_EQ(scrub("/ x /home/bob/y", "/"), "/ x ~/y");
    EXPECT_EQ(scrub("/home/bob/y", std::nullopt), "~/y");
}

// Scrubbing twice must equal scrubbing once, so placeholders must not match again.
TEST(Scrub, ScrubbedTextStaysAsItIs) {
    for (std::string_view text : {"~/x", ".../GG/<player>/History/Data/file", ".../HandHistory/<player>/HH1.txt"})
        EXPECT_EQ(scrub(text, "/home/jane"), text);
}

TEST(Scrub, EveryTextValueButNoKey) {
    nlohmann::json value = {{"/home/bob/key", "/home/bob/value"},
                            {"list", {"/Users/ann/a", 5, true, nullptr, {{"deep", "/home/cy/z"}}}}};
    reporting::scrub_strings(value, std::nullopt);
    EXPECT_EQ(value, (nlohmann::json{{"/home/bob/key", "~/value"}, {"list", {"~/a", 5, true, nullptr, {{"deep", "~/z"}}}}}));
}

}  // namespace
