/*
 * Checks how the overlay's settings are read from JSON, written back, logged and turned into the
 * answer whether the HUD is on for a site. Reading has three outcomes: broken syntax is an error,
 * a value of the wrong shape falls back with a warning, and a well-formed value out of range is
 * dropped without one. The fixture hangs a log capture on the logger for the length of each test,
 * which is how the last two are told apart. Two sets of defaults are in play: a freshly made
 * settings object has the HUD on, while the defaults used for reading have it off.
 */
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "logging/log.hpp"
#include "overlay/positions/overlay_json.hpp"

namespace overlay::positions {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using sites::SiteId;

class OverlayJsonTest : public ::testing::Test {
protected:
    // The capture comes from its member initializer and so exists before this body runs. The
    // destructor takes it off again, so later tests do not log into it.
    OverlayJsonTest() { logging::add_sink(capture); }
    ~OverlayJsonTest() override { logging::remove_sink(capture); }

    // Reads text that is expected to parse. On an error the test is marked as failed and goes on
    // with a fresh settings object, whose HUD switch is on, unlike that of settings read from
    // "{}".
    OverlaySettings read(std::string_view text) {
        auto read = lenient(text);
        EXPECT_TRUE(read) << text;
        return read.value_or(OverlaySettings{});
    }

    // Collects the messages of warning level alone, in the order they were logged; events of other
    // levels do not disturb the counts.
    std::vector<std::string> warnings() const {
        std::vector<std::string> found;
        for (const auto& event : capture->events())
            if (event.level == logging::Level::warn)
                found.push_back(event.message);
        return found;
    }

    static std::string written(const OverlaySettings& settings) {
        json::Writer writer;
        write_overlay_settings(writer, settings);
        return writer.take();
    }

    std::shared_ptr<logging::Capture> capture = std::make_shared<logging::Capture>();
};

TEST_F(OverlayJsonTest, EmptyObjectGivesTheFieldDefaultsWithTheHudOff) {
    OverlaySettings read_settings = read("{}");
    EXPECT_EQ(read_settings, OverlaySettings::field_defaults());
    // A file that does not mention the switch leaves the HUD off, although a newly made
    // OverlaySettings has it on.
    EXPECT_FALSE(read_settings.live);
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(OverlayJsonTest, ValueThatIsNoObjectGivesTheFieldDefaultsWithTheWarning) {
    for (std::string_view text : {"null", "5", "[]", "\"m\""}) {
        // Without this the warnings of earlier texts would add up and the count of one would hold
        // only for the first.
        capture->clear();
        EXPECT_EQ(read(text), OverlaySettings::field_defaults()) << text;
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_THAT(warnings()[0], HasSubstr("Could not read the overlay's settings: "));
        EXPECT_THAT(warnings()[0], HasSubstr(". Panels are at their defaults."));
    }
}

TEST_F(OverlayJsonTest, ASyntaxFaultOfTheTextIsAnError) {
    // The text breaks off after the colon. This is the one kind of input here for which lenient
    // gives no settings at all.
    EXPECT_FALSE(lenient(std::string_view("{\"live\": ")));
}

TEST_F(OverlayJsonTest, PanelSizeReadsLeniently) {
    struct Case {
        std::string_view value;
        PanelSize size;
    };
    // "xxl" is accepted as another spelling of xl. Names are case-sensitive, so "XL" falls to m
    // like a number, null or an object does.
    const Case cases[] = {{"\"xs\"", PanelSize::xs}, {"\"s\"", PanelSize::s},   {"\"m\"", PanelSize::m},
                          {"\"l\"", PanelSize::l},   {"\"xl\"", PanelSize::xl}, {"\"xxl\"", PanelSize::xl},
                          {"\"XL\"", PanelSize::m},  {"3", PanelSize::m},       {"null", PanelSize::m},
                          {"{}", PanelSize::m},      {"true", PanelSize::m}};
    for (const Case& c : cases)
        EXPECT_EQ(lenient_panel_size(nlohmann::json::parse(c.value)), c.size) << c.value;
    EXPECT_THAT(warnings(), IsEmpty());
    // The strict reader refuses what the lenient one would turn into m, yet it also knows "xxl".
    EXPECT_FALSE(read_panel_size(nlohmann::json::parse("\"huge\"")));
    EXPECT_EQ(read_panel_size(nlohmann::json::parse("\"xxl\"")), PanelSize::xl);
}

TEST_F(OverlayJsonTest, ExtraLargeIsWrittenBackAsXl) {
    OverlaySettings read_settings = read(R"({"live": true, "panelSize": "xxl"})");
    // Both spellings end up as the same value in memory, so the longer one cannot survive a round
    // trip.
    EXPECT_THAT(written(read_settings), HasSubstr(R"("panelSize":"xl")"));
}

// An entry that does not read loses only itself; the rest, the HUD switch
// included, stays as the file has it.
TEST_F(OverlayJsonTest, AnUnreadableEntryIsLeftOutOnItsOwn) {
    // Ten entries fail, one warning each: "fulltilt" in hudSites and again in positions, seat "0"
    // without y, the seat key "one", table size "256", the text "nine", the list for pokerstars,
    // the hero seat "3" given as text, barAt without y, and the text for tableOnlyPositions.
    OverlaySettings read_settings = read(R"({
        "live": true,
        "hudSites": ["winamax", "fulltilt"],
        "positions": {
            "fulltilt": {"6": {"0": {"x": 0.5, "y": 0.5}}},
            "winamax": {"6": {"0": {"x": 0.5}, "1": {"x": 0.25, "y": 0.5}, "one": {"x": 0, "y": 0}},
                        "256": {"0": {"x": 0, "y": 0}}, "9": "nine"},
            "pokerstars": []
        },
        "heroSeats": {"winamax": {"6": "3", "9": 8}},
        "barAt": {"x": 0.5},
        "tableOnlyPositions": "no",
        "pokerstarsTesting": true
    })");
    EXPECT_TRUE(read_settings.live);
    EXPECT_TRUE(read_settings.pokerstars_testing);
    EXPECT_EQ(read_settings.hud_sites, std::set<SiteId>{SiteId::winamax});
    ASSERT_EQ(read_settings.positions.size(), 1u);
    // Seat 1 survives between two unreadable neighbours. Table size 256 is lost because sizes are
    // eight-bit numbers, which end at 255.
    EXPECT_EQ(read_settings.positions.at(SiteId::winamax),
              (std::map<std::uint8_t, SeatPlaces>{{6, {{1, Fraction{0.25, 0.5}}}}}));
    EXPECT_EQ(read_settings.hero_seats.at(SiteId::winamax), (std::map<std::uint8_t, std::uint8_t>{{9, 8}}));
    EXPECT_FALSE(read_settings.bar_at);
    // True is the default for this field, so the unreadable "no" does not switch it off.
    EXPECT_TRUE(read_settings.table_only_positions);
    EXPECT_EQ(warnings().size(), 10u);
    for (const std::string& warning : warnings())
        EXPECT_THAT(warning, HasSubstr("Left part of the overlay's settings at its default: "));
}

TEST_F(OverlayJsonTest, AStringForLiveLeavesTheSwitchAtItsFieldDefault) {
    OverlaySettings read_settings = read(R"({"live": "yes", "panelSize": "l"})");
    // Only the boolean true turns the HUD on; text in its place counts as unreadable and leaves it
    // off, while the panel size next to it is still read.
    EXPECT_FALSE(read_settings.live);
    EXPECT_EQ(read_settings.panel_size, PanelSize::l);
    EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(OverlayJsonTest, EntriesThatCannotBeRightAreDroppedSilently) {
    struct Case {
        std::string_view text;
        std::string_view kept;
    };
    // Seats count from 0, so a 6-seat table has 0 to 5 and an entry for 6 goes. Fractions run from
    // 0 to 1 with both ends included: 1.0 stays and 1.01 goes. A table size of 11 is dropped, as
    // is a hero seat for size 1, and a size left without entries is not written. An empty hudSites
    // list stays an empty list and does not become null.
    const Case cases[] = {
        {R"({"positions": {"winamax": {"6": {"6": {"x": 0.5, "y": 0.5}, "2": {"x": 0.5, "y": 0.5}}}}})",
         R"("positions":{"winamax":{"6":{"2":{"x":0.5,"y":0.5}}}})"},
        {R"({"positions": {"winamax": {"11": {"0": {"x": 0.5, "y": 0.5}}}}})", R"("positions":{})"},
        {R"({"positions": {"winamax": {"6": {"0": {"x": 1.0, "y": 0.0}, "1": {"x": 1.01, "y": 0}}}}})",
         R"("positions":{"winamax":{"6":{"0":{"x":1.0,"y":0.0}}}})"},
        {R"({"positions": {"winamax": {"6": {"0": {"x": 1, "y": 0}}}}})",
         R"("positions":{"winamax":{"6":{"0":{"x":1.0,"y":0.0}}}})"},
        {R"({"barAt": {"x": -0.1, "y": 0.5}})", R"("barAt":null)"},
        {R"({"heroSeats": {"winamax": {"6": 6, "9": 8}}})", R"("heroSeats":{"winamax":{"9":8}})"},
        {R"({"heroSeats": {"winamax": {"1": 0}}})", R"("heroSeats":{})"},
        {R"({"hudSites": ["partypoker"]})", R"("hudSites":["partypoker"])"},
        {R"({"hudSites": []})", R"("hudSites":[])"},
    };
    // Each text is read and written again, and the fragment is looked for in the result, so a case
    // sees what would be saved, not just what is in memory.
    for (const Case& c : cases)
        EXPECT_THAT(written(read(c.text)), HasSubstr(c.kept)) << c.text;
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(OverlayJsonTest, WritesTheEightKeysInOrderWithNumericKeysInNumericOrder) {
    OverlaySettings settings;
    settings.hud_sites = std::set<SiteId>{SiteId::winamax, SiteId::pokerstars};
    // Size 10 is added before size 9, and as text "10" would also sort before "9". The expected
    // output has 9 first, so neither the order of adding nor text order passes.
    settings.positions[SiteId::winamax][10][1] = {0.5, 0.5};
    settings.positions[SiteId::winamax][9][0] = {0.42, 0.9};
    settings.positions[SiteId::pokerstars][2][0] = {0, 1};
    settings.hero_seats[SiteId::winamax][6] = 3;
    settings.panel_size = PanelSize::xs;
    settings.bar_at = Fraction{1, 0};
    // Compares the entire text, so a key added, renamed or moved shows up here. Whole numbers are
    // written as 0.0 and 1.0.
    EXPECT_EQ(written(settings),
              R"({"live":true,"hudSites":["pokerstars","winamax"],"pokerstarsTesting":false,)"
              R"("positions":{"pokerstars":{"2":{"0":{"x":0.0,"y":1.0}}},)"
              R"("winamax":{"9":{"0":{"x":0.42,"y":0.9}},"10":{"1":{"x":0.5,"y":0.5}}}},)"
              R"("heroSeats":{"winamax":{"6":3}},"panelSize":"xs","barAt":{"x":1.0,"y":0.0},)"
              R"("tableOnlyPositions":true})");
    EXPECT_EQ(read(written(settings)), settings);
}

TEST_F(OverlayJsonTest, HudIsOnOnlyWherePokerStarsTestingAndTheSiteSetAllowIt) {
    OverlaySettings settings;
    // With no site set given, Winamax is on by itself, PokerStars waits for its testing switch,
    // and PartyPoker and GGPoker are off.
    EXPECT_FALSE(settings.hud_on_for(SiteId::pokerstars));
    EXPECT_TRUE(settings.hud_on_for(SiteId::winamax));
    EXPECT_FALSE(settings.hud_on_for(SiteId::partypoker));
    EXPECT_FALSE(settings.hud_on_for(SiteId::ggpoker));
    settings.pokerstars_testing = true;
    EXPECT_TRUE(settings.hud_on_for(SiteId::pokerstars));
    // The set can only take sites away. Naming PartyPoker switches off Winamax and PokerStars,
    // which are not in it, and still does not turn PartyPoker on.
    settings.hud_sites = std::set<SiteId>{SiteId::partypoker};
    for (SiteId site : sites::all_sites)
        EXPECT_FALSE(settings.hud_on_for(site));
    // Back to no set at all, so that the master switch below is the only thing that can turn
    // Winamax off.
    settings.hud_sites.reset();
    settings.live = false;
    EXPECT_FALSE(settings.hud_on_for(SiteId::winamax));
}

TEST_F(OverlayJsonTest, LogFormShowsEveryField) {
    OverlaySettings settings;
    settings.positions[SiteId::winamax][6][0] = {0.5, 0.25};
    // Unset values appear as None, table sizes and seats as bare numbers, and the panel size as a
    // capital letter, unlike the lower case used in the JSON.
    EXPECT_EQ(log_form(settings),
              "OverlaySettings { live: true, hud_sites: None, pokerstars_testing: false, "
              "positions: {Winamax: {6: {0: Fraction { x: 0.5, y: 0.25 }}}}, hero_seats: {}, panel_size: M, "
              "bar_at: None, table_only_positions: true }");
}

TEST_F(OverlayJsonTest, StrictFractionNeedsBothCoordinates) {
    // Used alone, this reader reports failure instead of falling back to a default. A number in
    // quotes is refused, while an integer such as 1 is taken as 1.0.
    EXPECT_FALSE(read_fraction(nlohmann::json::parse(R"({"x": 0.5})")));
    EXPECT_FALSE(read_fraction(nlohmann::json::parse(R"({"x": "0.5", "y": 0})")));
    EXPECT_EQ(read_fraction(nlohmann::json::parse(R"({"x": 1, "y": 0.5})")), (Fraction{1.0, 0.5}));
}

}  // namespace
}  // namespace overlay::positions
