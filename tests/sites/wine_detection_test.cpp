// Poker clients found in the Wine prefixes of a home folder, with no folder
// located by hand: the prefixes of each Wine manager, the clients' Windows
// layouts and their variants, and prefixes that are broken or loop.
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "hands/pokerstars/language_tests.hpp"
#include "sites/detect_all.hpp"
#include "sites/disk_tree.hpp"
#include "sites/folder_reads.hpp"
#include "sites/pokerstars/client_info.hpp"
#include "sites/wine/exe_version.hpp"
#include "sites/wine/manager_files.hpp"
#include "sites/wine/prefixes.hpp"
#include "sites/wine_prefixes.hpp"

namespace sites {
namespace {

using sites::testing::DiskTree;
using sites::testing::FakePrefixes;
using sites::testing::HomeInTree;

// What one site's check should say, paths relative to the tree.
struct Expected {
    bool client = false;
    // No value means the check must report no hand folder at all. It does not mean that the field
    // goes unchecked.
    std::optional<std::string> hands;
    std::optional<std::string> prefix;
};

// One home folder and what each site should say about it. The sites left out of a row fall back to
// an empty Expected, so they are asserted to be not found, with neither a hand folder nor a
// prefix.
struct Case {
    std::string_view name;
    std::function<void(const FakePrefixes&, const DiskTree&)> lay_out;
    Expected pokerstars;
    Expected winamax = {};
    Expected partypoker = {};
};

// Relative to the tree, like the other layout paths. It must be defined before the table below,
// whose rows read it while they are being initialized. It shares its name with the wine namespace,
// but lookup before a double colon skips variables, so wine::find_prefixes still finds the
// namespace.
const std::string wine = "home/.wine";

// The lambdas capture nothing, so a prefix path is written out again in the expected part of a
// row. The three expectations stand in the order PokerStars, Winamax, Party Poker, and an empty
// pair of braces skips a site to reach the next one.
const Case cases[] = {
    {"all three clients in ~/.wine",
     [](const FakePrefixes& fake, const DiskTree&) {
         fake.prefix(wine);
         fake.pokerstars(wine);
         fake.winamax(wine);
         fake.partypoker(wine);
     },
     {true, FakePrefixes::local_data(wine) + "/PokerStars/HandHistory", wine},
     {true, FakePrefixes::documents(wine) + "/Winamax Poker/accounts", wine},
     {true, wine + "/drive_c/Programs/PartyGaming/PartyPoker/data", wine}},
    {"a country build saving where user.ini says, in $WINEPREFIX",
     [](const FakePrefixes& fake, const DiskTree& tree) {
         fake.prefix("games/stars");
         // The expected folder ends in Anna, whereas the default would end in HandHistory, so the
         // row passes only if the saved path is used. Its C: part has to become drive_c inside
         // this prefix.
         fake.pokerstars("games/stars", "PokerStars.EU", "C:\\users\\anna\\AppData\\Local\\PokerStars.EU\\HandHistory\\Anna");
         ::setenv("WINEPREFIX", tree.at("games/stars").c_str(), 1);
     },
     {true, "games/stars/drive_c/users/anna/AppData/Local/PokerStars.EU/HandHistory/Anna", "games/stars"}},
    {"a Lutris game whose prefix is written from the home folder",
     [](const FakePrefixes& fake, const DiskTree&) {
         fake.prefix("home/Games/pokerstars-fr");
         fake.pokerstars("home/Games/pokerstars-fr", "PokerStars.FR");
         fake.lutris_game("pokerstars-fr", "~/Games/pokerstars-fr");
     },
     {true, FakePrefixes::local_data("home/Games/pokerstars-fr") + "/PokerStars.FR/HandHistory", "home/Games/pokerstars-fr"}},
    {"a Lutris game in the older configuration folder, a quoted prefix",
     [](const FakePrefixes& fake, const DiskTree& tree) {
         fake.prefix("home/Games/winamax");
         fake.winamax("home/Games/winamax");
         // The last argument puts the configuration under .config instead of .local/share. The
         // single quotes are part of the file's text and must not end up in the path.
         fake.lutris_game("winamax", "'" + tree.at("home/Games/winamax").string() + "'", true);
     },
     {},
     {true, FakePrefixes::documents("home/Games/winamax") + "/Winamax Poker/accounts", "home/Games/winamax"}},
    {"a bottle made by an older Wine (Local Settings, My Documents)",
     [](const FakePrefixes& fake, const DiskTree&) {
         const std::string bottle = "home/.local/share/bottles/bottles/Poker";
         fake.prefix(bottle, true);
         // The empty saving path leaves user.ini without a hand folder, so the default HandHistory
         // folder is expected. The last argument must match the one given to prefix, or the data
         // would land in AppData/Local, which this bottle does not otherwise have.
         fake.pokerstars(bottle, "PokerStars.ES", "", true);
         fake.winamax(bottle, true);
     },
     {true, FakePrefixes::local_data("home/.local/share/bottles/bottles/Poker", true) + "/PokerStars.ES/HandHistory",
      "home/.local/share/bottles/bottles/Poker"},
     {true, FakePrefixes::documents("home/.local/share/bottles/bottles/Poker", true) + "/Winamax Poker/accounts",
      "home/.local/share/bottles/bottles/Poker"}},
    {"a PlayOnLinux prefix saving on another drive",
     [](const FakePrefixes& fake, const DiskTree& tree) {
         const std::string prefix = "home/.PlayOnLinux/wineprefix/PokerStars";
         fake.prefix(prefix);
         // The default HandHistory folder is still created inside the prefix, so a search that
         // ignored the saved path would return a different folder.
         fake.pokerstars(prefix, "PokerStars.IT", "D:\\Hands");
         tree.folder("disk/Hands/Anna");
         // Drive d: is a link to a folder outside the prefix. The expected path goes through
         // dosdevices/d: and keeps the link unresolved, so it is not disk/Hands.
         tree.link(prefix + "/dosdevices/d:", tree.at("disk"));
     },
     {true, "home/.PlayOnLinux/wineprefix/PokerStars/dosdevices/d:/Hands", "home/.PlayOnLinux/wineprefix/PokerStars"}},
    {"a Proton prefix in a second Steam library, reached twice",
     [](const FakePrefixes& fake, const DiskTree&) {
         // Steam's folder is also linked from .steam/steam, so the same library list can be read
         // by two routes. The prefix it leads to must still give a single result.
         fake.steam_libraries("drive/SteamLibrary");
         const std::string pfx = "drive/SteamLibrary/steamapps/compatdata/3141592653/pfx";
         fake.prefix(pfx);
         fake.pokerstars(pfx);
     },
     {true, FakePrefixes::local_data("drive/SteamLibrary/steamapps/compatdata/3141592653/pfx") + "/PokerStars/HandHistory",
      "drive/SteamLibrary/steamapps/compatdata/3141592653/pfx"}},
    {"hands not saved: the client is found, no folder",
     [](const FakePrefixes& fake, const DiskTree& tree) {
         fake.prefix(wine);
         fake.pokerstars(wine);
         // This has to come after the call above, which writes its own user.ini to the same path.
         // The HandHistory folder stays on disk, so the missing result comes from the setting and
         // not from a missing folder.
         tree.file(fake.pokerstars_data(wine) + "/user.ini", "SaveMyHands=0\n");
     },
     {true, std::nullopt, wine}},
    {"a prefix without drive_c is no prefix",
     [](const FakePrefixes& fake, const DiskTree& tree) {
         fake.pokerstars(wine);
         fake.winamax(wine);
         // The clients are really installed here and only the name of the drive folder is wrong,
         // so nothing but the drive_c rule keeps them from being found.
         std::filesystem::rename(tree.at(wine + "/drive_c"), tree.at(wine + "/c"));
     },
     {}},
    {"folders that loop or are files are passed over",
     [](const FakePrefixes& fake, const DiskTree& tree) {
         fake.prefix(wine);
         // Winamax lives under users/anna, beside these broken entries. A search that gave up at
         // the first bad folder would lose it.
         tree.loop(wine + "/drive_c/Program Files (x86)");
         tree.loop(wine + "/drive_c/users/bob");
         tree.loop("home/.PlayOnLinux/wineprefix/Loop");
         tree.file("home/.local/share/bottles/bottles/NotAFolder", "");
         // The list breaks off after the path key, with its braces still open. The reader gives no
         // libraries for such text, and the search has to go on.
         tree.file("home/.local/share/Steam/steamapps/libraryfolders.vdf", "\"libraryfolders\" { \"0\" { \"path\" ");
         fake.winamax(wine);
     },
     {},
     {true, FakePrefixes::documents(wine) + "/Winamax Poker/accounts", wine}},
    {"a native layout beside a prefix is found first",
     [](const FakePrefixes& fake, const DiskTree& tree) {
         // The prefix made below holds only Winamax, so PokerStars must come from the native
         // folders and report no prefix, while Winamax in the same run reports one.
         tree.folder("home/Applications/PokerStars.app");
         tree.folder("home/.local/share/PokerStars/HandHistory/Anna");
         fake.prefix(wine);
         fake.winamax(wine);
     },
     {true, "home/.local/share/PokerStars/HandHistory", std::nullopt},
     {true, FakePrefixes::documents(wine) + "/Winamax Poker/accounts", wine}},
};

class WineDetection : public ::testing::TestWithParam<Case> {};

// Compares with EXPECT throughout, so one wrong field does not hide the others, and names the site
// in each message. The root must be canonical because the hand folder and the prefix are compared
// as plain text.
void expect_site(const SiteCheck& check, const Expected& expected, const std::filesystem::path& root) {
    auto at = [&](const std::optional<std::string>& relative) -> std::optional<std::string> {
        if (!relative)
            return std::nullopt;
        return (root / *relative).string();
    };
    EXPECT_EQ(check.status, ok_when(expected.client)) << name(check.site);
    EXPECT_EQ(check.hand_history_path, at(expected.hands)) << name(check.site);
    EXPECT_EQ(check.wine_prefix, at(expected.prefix)) << name(check.site);
}

TEST_P(WineDetection, FindsEveryClientWithNoUserStep) {
    DiskTree tree;
    // Built after the tree and so destroyed before it. The layouts and detect_all below both rely
    // on the home folder already being the one in the tree.
    HomeInTree home(tree);
    FakePrefixes fake(tree);
    // Some rows put nothing under home, such as the $WINEPREFIX one, so the folder is made here
    // for all of them.
    tree.folder("home");
    GetParam().lay_out(fake, tree);
    // A temporary folder may itself be reached through a link. Resolving it here keeps the
    // expected paths equal to resolved results.
    const auto root = std::filesystem::canonical(tree.root());

    // The empty first argument means that no folder was chosen for any site.
    auto checks = detect_all({}, hands::pokerstars::language_tests());
    // Must stop the test on failure, since the next lines index three elements.
    ASSERT_EQ(checks.size(), 3u);
    expect_site(checks[0], GetParam().pokerstars, root);
    expect_site(checks[1], GetParam().winamax, root);
    expect_site(checks[2], GetParam().partypoker, root);
}

// GoogleTest accepts only letters, digits and underscores in a test name, so "clients in ~/.wine"
// becomes "clients_in____wine". Two rows whose names differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Layouts, WineDetection, ::testing::ValuesIn(cases), [](const auto& info) {
    std::string name;
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(WineDetectionChoices, AChosenFolderWinsAndAChosenClientFolderBringsItsPrefix) {
    DiskTree tree;
    HomeInTree home(tree);
    FakePrefixes fake(tree);
    const std::string elsewhere = "elsewhere";  // a prefix no manager names
    fake.prefix(elsewhere);
    fake.pokerstars(elsewhere, "PokerStars.PT");
    fake.prefix(wine);
    fake.winamax(wine);
    auto chosen_hands = tree.folder("MyWinamaxHands");
    const auto root = std::filesystem::canonical(tree.root());
    // The program folder of the build, not the prefix: the prefix has to be worked out from it.
    const auto client = root / elsewhere / "drive_c/Program Files (x86)/PokerStars.PT";

    // In SiteLocations the client folder comes first and the hand folder second. Each site is
    // given only one of them, so the other must still be detected.
    auto checks = detect_all({{SiteId::pokerstars, SiteLocations{client.string(), std::nullopt}},
                              {SiteId::winamax, SiteLocations{std::nullopt, chosen_hands.string()}}},
                             hands::pokerstars::language_tests());
    expect_site(checks[0], {true, FakePrefixes::local_data(elsewhere) + "/PokerStars.PT/HandHistory", elsewhere}, root);
    // The chosen folder wins over the accounts folder that exists in ~/.wine, while the prefix is
    // still found by the search.
    EXPECT_EQ(checks[1].hand_history_path, chosen_hands.string());
    EXPECT_EQ(checks[1].wine_prefix, (root / wine).string());
}

TEST(WinePrefixes, EachManagersPrefixOnceInOrder) {
    DiskTree tree;
    FakePrefixes fake(tree);
    for (const char* prefix : {"wp", "home/.wine", "home/Games/a", "home/.local/share/bottles/bottles/b",
                               "home/.PlayOnLinux/wineprefix/c", "home/.local/share/Steam/steamapps/compatdata/7/pfx"})
        fake.prefix(prefix);
    fake.lutris_game("a", tree.at("home/Games/a").string());
    // Names a prefix that is already found as ~/.wine, so it must not add a second entry.
    fake.lutris_game("again", tree.at("home/.wine").string(), true);
    // The second library is Steam's own folder again, so the list names it twice and the link
    // gives one more route to it.
    fake.steam_libraries("home/.local/share/Steam");
    tree.folder("home/.local/share/Steam/steamapps/compatdata/8");  // no prefix made yet
    const auto root = std::filesystem::canonical(tree.root());

    // Every folder is passed in, so this test needs no change to the environment.
    auto found = wine::find_prefixes({.home = tree.at("home"),
                                      .wineprefix = tree.at("wp"),
                                      .data_home = tree.at("home/.local/share"),
                                      .config_home = tree.at("home/.config")});
    std::vector<std::filesystem::path> expected;
    for (const char* prefix : {"wp", "home/.wine", "home/Games/a", "home/.local/share/bottles/bottles/b",
                               "home/.PlayOnLinux/wineprefix/c", "home/.local/share/Steam/steamapps/compatdata/7/pfx"})
        expected.push_back(root / prefix);
    // Comparing whole vectors checks the order and the absence of duplicates at once.
    EXPECT_EQ(found, expected);
    EXPECT_EQ(wine::prefix_holding(root / "home/.wine/drive_c/users/anna"), root / "home/.wine");
    // The prefix folder itself does not count as being inside the prefix.
    EXPECT_EQ(wine::prefix_holding(root / "home/.wine"), std::nullopt);
}

// A PokerStars.exe with a version resource (product version 7.46.3.12345),
// the seed of the reader's fuzz harness.
std::string program_with_a_version() {
    auto bytes = read_bytes(TARSK_SOURCE_DIR "/fuzz/corpus/exe_version/pe32_version");
    EXPECT_TRUE(bytes);
    return bytes.value_or("");
}

TEST(WineClientVersion, TheProgramsVersionResourceAndNothingFromAShortOrForeignFile) {
    DiskTree tree;
    FakePrefixes fake(tree);
    fake.prefix("p");
    fake.pokerstars("p");
    const auto root = std::filesystem::canonical(tree.root());
    const std::string program = program_with_a_version();
    // Replaces the two-byte program that fake.pokerstars has just written, so it must follow that
    // call.
    tree.file("p/drive_c/Program Files (x86)/PokerStars/PokerStars.exe", program);
    pokerstars::SearchRoots roots{.prefixes = {root / "p"}};
    auto info = pokerstars::client_info(roots, {});
    ASSERT_TRUE(info);
    EXPECT_EQ(info->version, "7.46.3.12345");
    EXPECT_EQ(info->locale, "0");

    // Serves the bytes as a file reader would: a range that is not wholly inside them gives no
    // value, never a shortened one.
    auto version_of = [](std::string_view bytes) {
        return wine::product_version([&](std::uint64_t offset, std::size_t size) -> std::optional<std::string> {
            // The offset is checked first so that the subtraction cannot wrap below zero. Adding
            // offset and size instead could overflow. For "MZ", offset 0 with size 64 fails
            // because 64 is more than 2.
            if (offset > bytes.size() || size > bytes.size() - offset)
                return std::nullopt;
            return std::string(bytes.substr(offset, size));
        });
    };
    EXPECT_EQ(version_of(program), "7.46.3.12345");
    EXPECT_EQ(version_of(std::string_view(program).substr(0, 0x250)), std::nullopt);  // cut before the resource
    EXPECT_EQ(version_of("MZ"), std::nullopt);
    EXPECT_EQ(version_of(""), std::nullopt);
}

TEST(WineManagerFiles, LutrisPrefixAndSteamLibraries) {
    struct Yaml {
        std::string_view text;
        std::optional<std::string> prefix;
    };
    // Only a prefix key directly under game counts, not one under system or at the top level. A
    // doubled single quote stands for one quote, a trailing comment is dropped, and a key without
    // a value gives nothing.
    const Yaml yamls[] = {
        {"game:\n  exe: /a/x.exe\n  prefix: /home/anna/Games/ps\nwine: {}\n", "/home/anna/Games/ps"},
        {"game:\n  prefix: '/a b/it''s'\n", "/a b/it's"},
        {"game:\n  prefix: \"/q\\\"x\" # c\n", "/q\"x"},
        {"game:\n  prefix: /p # note\n", "/p"},
        {"system:\n  prefix: /not-the-game\ngame:\n  exe: x\n", std::nullopt},
        {"game:\n  prefix:\n", std::nullopt},
        {"prefix: /top\n", std::nullopt},
    };
    for (const auto& yaml : yamls)
        EXPECT_EQ(wine::lutris_prefix(yaml.text), yaml.prefix) << yaml.text;

    // The key is matched in either case, the comment is skipped, and the nested apps block adds no
    // path. The escaped backslash becomes one backslash followed by the letter n, not a line
    // break.
    EXPECT_EQ(wine::steam_library_paths("\"libraryfolders\" { \"0\" { \"path\" \"/s\" \"apps\" { \"7\" \"1\" } }"
                                        " // c\n \"1\" { \"PATH\" \"/m\\\\n\" } }"),
              (std::vector<std::string>{"/s", "/m\\n"}));
    // The older form puts the path straight after a numbered key. The value 9 is left out because
    // its key is not a number.
    EXPECT_EQ(wine::steam_library_paths("\"LibraryFolders\" { \"TimeNextStatsReport\" \"9\" \"1\" \"/old\" }"),
              (std::vector<std::string>{"/old"}));
    EXPECT_EQ(wine::steam_library_paths("\"libraryfolders\" { \"0\" { \"path\" "), std::vector<std::string>{});
}

}  // namespace
}  // namespace sites
