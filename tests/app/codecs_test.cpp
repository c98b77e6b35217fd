// The codecs that read the commands' arguments and write their answers: the
// shapes a record reads from, the reader's wording for what does not read,
// and the TypeScript the front end is checked against.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/commands/query_codecs.hpp"
#include "app/commands/shared_codecs.hpp"
#include "app/commands/overlay_codecs.hpp"
#include "app/record_codec.hpp"

namespace {

using json::Value;
namespace q = db::queries;

// The wording of a read that must fail. If the value reads after all, the test fails with the
// value shown and an empty text is returned, so that `error()` is not called on a success.
template <typename T>
std::string read_error(const Value& value) {
    auto read = app::Codec<T>::read(value);
    EXPECT_FALSE(read.has_value()) << value.dump();
    return read ? std::string() : read.error().text();
}

// The JSON text the codec writes for a value; the tests compare it whole, so the order of the
// members counts as well.
template <typename T>
std::string written(const T& value) {
    json::Writer out;
    app::Codec<T>::write(out, value);
    return out.take();
}

TEST(SiteCodec, NamesOneOfTheFourSites) {
    EXPECT_EQ(app::Codec<sites::SiteId>::read(Value("partypoker")), sites::SiteId::partypoker);
    // Sites match by exact lower-case word. A wrong word is an unknown variant and the message
    // lists the choices; a value that is no string is a type error instead.
    EXPECT_EQ(read_error<sites::SiteId>(Value("PartyPoker")),
              "unknown variant `PartyPoker`, expected one of `pokerstars`, `winamax`, `partypoker`, `ggpoker`");
    EXPECT_EQ(read_error<sites::SiteId>(Value(3)), "invalid type: integer `3`, expected a string");
}

TEST(RecordCodec, ReadsObjectsByKeyAndArraysInOrder) {
    struct Case {
        const char* text;
        std::string error;  // empty: reads
    };
    // Both forms fill the same record, the array in the order `nowMs`, `today`. An unknown key
    // such as "x" is ignored in an object, but an extra element in an array is refused. Numbers
    // are not rounded: 1.5 does not read as an integer.
    const Case cases[] = {
        {R"({"nowMs": 1772600000000, "today": "2026-03-04", "x": 1})", ""},
        {R"([1772600000000, "2026-03-04"])", ""},
        {R"([1772600000000])", "invalid length 1, expected struct Clock with 2 elements"},
        {R"([1772600000000, "2026-03-04", 3])", "invalid length 3, expected fewer elements in array"},
        {R"({"nowMs": 1})", "missing field `today`"},
        {R"({"nowMs": 1.5, "today": "x"})", "invalid type: floating point `1.5`, expected i64"},
        {R"({"nowMs": 1, "today": null})", "invalid type: null, expected a string"},
        {R"("now")", "invalid type: string \"now\", expected struct Clock"},
    };
    for (const Case& c : cases) {
        auto read = app::Codec<q::Clock>::read(Value::parse(c.text));
        if (c.error.empty()) {
            ASSERT_TRUE(read) << c.text << ": " << read.error().text();
            // Every row that reads is compared with this one value, so a new readable row has to
            // hold the same time and day.
            EXPECT_EQ(*read, (q::Clock{1772600000000, "2026-03-04"})) << c.text;
        } else {
            EXPECT_EQ(read ? "" : read.error().text(), c.error) << c.text;
        }
    }
}

TEST(RecordCodec, OptionalFieldsMayBeLeftOffUnlessTheRecordNeedsThemPlaced) {
    // The player query needs its first four fields; the rest are optional.
    auto query = app::Codec<q::PlayerQuery>::read(Value::parse(R"(["an", 5, "vpip", false])"));
    // Four elements are enough here, and the fields after them stay empty. One fewer is refused,
    // and the message then gives the full count of 9, not the 4 that are needed.
    ASSERT_TRUE(query) << query.error().text();
    EXPECT_EQ(query->min_hands, 5u);
    EXPECT_FALSE(query->label);
    EXPECT_EQ(read_error<q::PlayerQuery>(Value::parse(R"(["an", 5, "vpip"])")),
              "invalid length 3, expected struct PlayerQuery with 9 elements");
    // A report scope places its seats and money even when they are null.
    EXPECT_EQ(read_error<q::ReportScope>(Value::parse(R"(["cash", "all", null])")),
              "invalid length 3, expected struct ReportScope with 6 elements");
    // Null in the third and fourth places reads as nothing chosen, but the places themselves must
    // be there: the same array cut to three elements was refused just above.
    auto scope = app::Codec<q::ReportScope>::read(Value::parse(R"(["cash", "all", null, null])"));
    ASSERT_TRUE(scope) << scope.error().text();
    EXPECT_FALSE(scope->seats);
    // 300 is an integer but does not fit the 0 to 255 of a u8, so the message speaks of an invalid
    // value, not of an invalid type.
    EXPECT_EQ(read_error<q::ReportScope>(Value::parse(R"(["cash", "all", 300, null])")),
              "invalid value: integer `300`, expected u8");
}

TEST(WordsCodec, NamesEveryWordWhenRefusing) {
    // The wording depends on how many words there are: three are listed after "expected one of",
    // two are joined by "or". A value that is no string gets "expected one of" even with two
    // words.
    EXPECT_EQ(read_error<q::GameFilter>(Value("Cash")),
              "unknown variant `Cash`, expected one of `all`, `cash`, `tournament`");
    EXPECT_EQ(read_error<q::ReportGame>(Value("mtt")), "unknown variant `mtt`, expected `cash` or `tournament`");
    EXPECT_EQ(read_error<q::ReportGame>(Value(1)), "invalid type: integer `1`, expected one of `cash` or `tournament`");
    // Only the start is compared, so orders listed after `newest` can change without touching this
    // test.
    EXPECT_TRUE(read_error<q::HandOrder>(Value("random")).starts_with("unknown variant `random`, expected one of `newest`"));
    // The words are in camel case in JSON and in snake case in C++: `riverLowest` is
    // `river_lowest`, and writing turns `tournament_format` into `tournamentFormat`.
    EXPECT_EQ(app::Codec<q::HandOrder>::read(Value("riverLowest")), q::HandOrder::river_lowest);
    EXPECT_EQ(written(q::ReportGrouping::tournament_format), R"("tournamentFormat")");
}

TEST(GameFormatCodec, ReadsAWordOrAnObjectWithThatKey) {
    EXPECT_EQ(app::Codec<stats::GameFormat>::read(Value("cash")), stats::GameFormat::cash);
    // In the object form the key is the word and its value must be null: {"tournament": null}
    // reads like "tournament", while {"cash": 1} is refused below.
    EXPECT_EQ(app::Codec<stats::GameFormat>::read(Value{{"tournament", nullptr}}), stats::GameFormat::tournament);
    struct Refused {
        Value value;
        std::string message;
    };
    // A wrong word is refused as in the other word codecs, but a wrong type gets its own wording,
    // because a map would do as well as a string. No key and two keys give the same message.
    const std::vector<Refused> refused = {
        {Value("Cash"), "unknown variant `Cash`, expected `cash` or `tournament`"},
        {Value(""), "unknown variant ``, expected `cash` or `tournament`"},
        {Value(0), "invalid type: integer `0`, expected string or map"},
        {Value::array({"cash"}), "invalid type: sequence, expected string or map"},
        {Value::object(), "invalid value: map, expected map with a single key"},
        {Value{{"cash", nullptr}, {"tournament", nullptr}}, "invalid value: map, expected map with a single key"},
        {Value{{"cash", 1}}, "invalid type: integer `1`, expected unit variant"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(read_error<stats::GameFormat>(r.value), r.message) << r.value.dump();
}

TEST(PeriodCodec, ReadsANamedSpanOrADayRangeOnly) {
    EXPECT_EQ(app::Codec<q::Period>::read(Value("30d")), q::Period(q::Period::Named::last_30_days));
    // The days are taken as text and not checked to be dates, so "soon" reads. Code that uses a
    // period cannot rely on this codec for valid days.
    EXPECT_EQ(app::Codec<q::Period>::read(Value::parse(R"({"from": "2026-03-01", "to": "soon", "x": 1})")),
              q::Period(q::Period::Days{"2026-03-01", "soon"}));
    // Whatever is wrong, the message is the same and does not say which form came closest. Unlike
    // a record such as `Clock`, the range has no array form, so two days in a list are refused.
    for (const char* text : {R"("week")", R"({"from": "2026-01-01"})", R"(["2026-01-01", "2026-01-02"])", "5"})
        EXPECT_EQ(read_error<q::Period>(Value::parse(text)), "data did not match any variant of untagged enum Period")
            << text;
}

TEST(AllInWorthCodec, ReadsPairsWithAnOptionalSite) {
    using Worth = std::vector<q::AllInWorth>;
    // The site may be left off or null. The worth may be written as an integer, as the 2 and the 1
    // are here, or as a fraction.
    auto worth = app::Codec<Worth>::read(Value::parse(R"([[5, -1.5], [6, 2, "winamax"], [7, 1, null]])"));
    ASSERT_TRUE(worth) << worth.error().text();
    ASSERT_EQ(worth->size(), 3u);
    EXPECT_EQ((*worth)[0].ev, -1.5);
    EXPECT_FALSE((*worth)[0].site);
    EXPECT_EQ((*worth)[1].site, sites::SiteId::winamax);
    // A pair that is too short is reported as a wrong type rather than a wrong length, and the
    // size named is 2 although a third element may follow.
    EXPECT_EQ(read_error<Worth>(Value::parse(R"([[5]])")), "invalid type: sequence, expected a tuple of size 2");
    // The first number of a pair is unsigned, so a minus sign makes it an invalid value.
    EXPECT_EQ(read_error<Worth>(Value::parse(R"([[-5, 1.0]])")), "invalid value: integer `-5`, expected u64");
    EXPECT_EQ(read_error<Worth>(Value::parse(R"({})")), "invalid type: map, expected a sequence");
}

// These shapes are stricter than the records above: a panel takes exactly four numbers when it is
// an array, and a point has no array form at all.
TEST(OverlayCodecs, PanelsAreFourKeyObjectsOrFourNumberArraysAndPointsObjects) {
    using overlay::windows::PanelRect;
    EXPECT_EQ(app::Codec<PanelRect>::read(Value::parse(R"({"left": 1, "top": 2.5, "width": 3, "height": 4, "x": 9})")),
              (PanelRect{1, 2.5, 3, 4}));
    EXPECT_EQ(app::Codec<PanelRect>::read(Value::parse("[1, 2, 3, 4]")), (PanelRect{1, 2, 3, 4}));
    EXPECT_EQ(read_error<PanelRect>(Value::parse(R"({"left": 1, "top": 2, "width": 3})")), "missing field `height`");
    EXPECT_EQ(read_error<PanelRect>(Value::parse("[1, 2, 3]")), "invalid length 3, expected struct PanelRect with 4 elements");
    // Too many elements give the same wording as too few, unlike `Clock`, where an extra element
    // has a message of its own.
    EXPECT_EQ(read_error<PanelRect>(Value::parse("[1, 2, 3, 4, 5]")),
              "invalid length 5, expected struct PanelRect with 4 elements");
    // Text is not converted to a number, even when it holds one.
    EXPECT_EQ(read_error<PanelRect>(Value::parse(R"([1, 2, 3, "4"])")), "invalid type: string \"4\", expected f64");
    EXPECT_EQ(read_error<PanelRect>(Value(7)), "invalid type: integer `7`, expected struct PanelRect");
    EXPECT_EQ(read_error<std::vector<PanelRect>>(Value::object()), "invalid type: map, expected a sequence");

    using overlay::positions::Fraction;
    EXPECT_EQ(app::Codec<Fraction>::read(Value::parse(R"({"x": 1, "y": 0.5})")), (Fraction{1.0, 0.5}));
    EXPECT_EQ(read_error<Fraction>(Value::parse(R"({"x": 0.5})")), "missing field `y`");
    EXPECT_EQ(read_error<Fraction>(Value::parse("[0.5, 0.5]")), "invalid type: sequence, expected struct Fraction");
    // "xxl" is not refused as an unknown word but reads as `xl`.
    EXPECT_EQ(app::Codec<overlay::positions::PanelSize>::read(Value("xxl")), overlay::positions::PanelSize::xl);
}

TEST(RecordCodec, LeavesOutWhatIsWrittenOnlyWhenItHoldsSomething) {
    // Only the site is set: the three checks start as "actionNeeded" and are written even so,
    // while the empty path and the two false flags leave no key behind.
    sites::SiteCheck nothing_found{.site = sites::SiteId::winamax};
    EXPECT_EQ(written(nothing_found), R"({"site":"winamax","status":"actionNeeded","handHistory":"actionNeeded",)"
                                      R"("tournamentSummaries":"actionNeeded"})");
    sites::SiteCheck found{.site = sites::SiteId::pokerstars,
                           .status = sites::CheckStatus::ok,
                           .hand_history = sites::CheckStatus::ok,
                           .hand_history_path = "/hh/anna",
                           .tournament_summaries = sites::CheckStatus::ok,
                           .other_language = true,
                           .summaries_other_language = true};
    EXPECT_EQ(written(found), R"({"site":"pokerstars","status":"ok","handHistory":"ok","handHistoryPath":"/hh/anna",)"
                              R"("tournamentSummaries":"ok","otherLanguage":true,"summariesOtherLanguage":true})");
    app::TypeScript ts;
    app::Codec<sites::SiteCheck>::type(ts);
    // Declared with "?" and without "| null", because a missing path is left out and not written
    // as null. The front end has to test for undefined here.
    EXPECT_NE(ts.declarations().find("  handHistoryPath?: string;\n"), std::string::npos) << ts.declarations();

    // The opposite rule to the record above: an open table keeps every key, and what is not known
    // is written as null.
    overlay::tables::OpenTable table{.site = sites::SiteId::winamax, .name = "Kepler"};
    EXPECT_EQ(written(table),
              R"({"site":"winamax","name":"Kepler","tournamentId":null,"table":null,"buyIn":null,"level":null,)"
              R"("smallBlind":0,"bigBlind":0,"currency":null,"players":0,"maxSeats":0,"heroStack":null})");
}

TEST(RecordCodec, WritesMembersInOrderWithComputedOnesAndNullsForNothing) {
    q::TournamentResult result;
    result.session_id = 4;
    result.tournament_id = 77;
    result.buy_in = "$1";
    result.started_ms = 0;
    result.title = db::summaries::TournamentTitle{std::nullopt, "NL", 9};
    // Some members are computed: `id` is made from the tournament's number, 77, and not from the
    // session's, 4, and `startedAt` is the text form of `startedMs`, where 0 is the start of 1970.
    // An empty name is null inside the title as well.
    EXPECT_EQ(written(result),
              R"({"id":"tournament:77","sessionId":4,"tournamentId":77,"site":"pokerstars","buyIn":"$1",)"
              R"("buyInCents":null,"currency":null,"entries":1,"costCents":null,"startedAt":"1970-01-01T00:00:00.000Z",)"
              R"("startedMs":0,"durationMinutes":0,"hands":0,"place":null,"finished":false,"prizeCents":null,)"
              R"("bountiesCents":0,"prizeUnknown":false,"netCents":null,"title":{"name":null,"game":"NL","players":9},)"
              R"("fromSummary":false})");
    q::ResultPoint point;
    // 300,000,000,000,000 ms is about 9,500 years, which lands past the year 11,000. Such a time
    // is written as the start of 1970, so the text keeps its four-digit year.
    point.at_ms = 300'000'000'000'000;  // beyond the year 9999
    EXPECT_EQ(written(std::vector<q::ResultPoint>{point}),
              R"([{"hands":0,"net":0.0,"ev":0.0,"showdown":0.0,"nonShowdown":0.0,"at":"1970-01-01T00:00:00.000Z",)"
              R"("session":null,"evByPosition":[0.0,0.0,0.0,0.0,0.0,0.0]}])");
}

TEST(RecordCodec, DeclaresItsTypeScriptOnceWithTheTypesItUses) {
    // One collector takes all three calls: `type` returns the expression to use for a type and
    // adds the declarations that it needs to the shared text.
    app::TypeScript ts;
    EXPECT_EQ(app::Codec<std::vector<q::MatrixCell>>::type(ts), "MatrixCell[]");
    EXPECT_EQ(app::Codec<std::optional<q::SessionRow>>::type(ts), "SessionRow | null");
    EXPECT_EQ(app::Codec<q::HandFilter>::type(ts), "HandFilter");
    const std::string& declared = ts.declarations();
    EXPECT_NE(declared.find("export interface MatrixCell {\n  hand: string;\n  dealt: number;\n  netBb: number;\n"
                            "  won: number;\n}"),
              std::string::npos)
        << declared;
    EXPECT_NE(declared.find("  tournament: SessionTournament | null;\n"), std::string::npos);
    // `SiteId` was not asked for by itself; it is declared because the records asked for use it.
    EXPECT_NE(declared.find("export type SiteId = \"pokerstars\" | \"winamax\" | \"partypoker\" | \"ggpoker\";"),
              std::string::npos);
    // A record the pages send may leave its optional members out.
    EXPECT_NE(declared.find("  importId?: number | null;\n"), std::string::npos);
    EXPECT_NE(declared.find("  period: Period;\n"), std::string::npos);
    // The first and the last place found are the same, so the record is declared no more than
    // once.
    EXPECT_EQ(declared.find("export interface SessionRow"), declared.rfind("export interface SessionRow"));
    EXPECT_TRUE(ts.faults().empty()) << ts.faults();
}

}  // namespace
