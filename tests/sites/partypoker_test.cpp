// Party Poker: the client app, the data folder inside its app container, the
// folder found last when a search cannot read, and the folders to read.
#include <gtest/gtest.h>

#include "sites/disk_tree.hpp"
#include "sites/partypoker/clients.hpp"
#include "sites/partypoker/detect.hpp"
#include "sites/partypoker/folders.hpp"

namespace sites::partypoker {
namespace {

using sites::testing::DiskTree;

// Lies under Containers, beside the .local/share folder that roots() gives as config. The search
// depends on that root: with config reset, data_folders returns nothing.
constexpr std::string_view support = "home/.local/Containers/com.entainpt.partypoker.es/Data/Library/Application Support";

std::string in_support(std::string_view relative) {
    return std::string(support) + "/" + std::string(relative);
}

class PartyPokerDetect : public ::testing::Test {
protected:
    // Runs a whole detection on each call. A call can therefore change what a later one answers,
    // because detect remembers the folder it found although nothing passed in carries it.
    std::optional<std::string> found_folder(const SiteLocations& chosen = {}) const {
        return detect(tree.roots(), chosen).hand_history_path;
    }

    DiskTree tree;
};

// A client must be a folder whose lower-cased name contains partypoker and ends in .app. The
// decoys fail one condition each: no ending, a plain file, or a name that is only Party.
TEST(PartyPokerClients, LowerCasedNamesOfFoldersEndingInDotApp) {
    DiskTree tree;
    tree.folder("Applications/PARTYPOKER.ES ONLINE POKER.APP");
    tree.folder("Applications/partypoker");
    tree.file("Applications/partypoker.app");
    tree.folder("Elsewhere/PartyPoker.app");
    tree.folder("Elsewhere/Party.app");
    Paths found{tree.at("Applications/PARTYPOKER.ES ONLINE POKER.APP")};
    EXPECT_EQ(client_paths(tree.roots(), {}), found);
    // The trailing slash spells the client already found in another way, and it must not be listed
    // twice.
    auto again = tree.at("Applications/PARTYPOKER.ES ONLINE POKER.APP").string() + "/";
    EXPECT_EQ(client_paths(tree.roots(), SiteLocations{again, std::nullopt}), found);
    // A chosen folder that fails the name check is dropped silently here; the reason comes from
    // check_client.
    EXPECT_EQ(client_paths(tree.roots(), SiteLocations{tree.at("Elsewhere/Party.app").string(), std::nullopt}), found);
    found.push_back(tree.at("Elsewhere/PartyPoker.app"));
    EXPECT_EQ(client_paths(tree.roots(), SiteLocations{tree.at("Elsewhere/PartyPoker.app").string(), std::nullopt}),
              found);
    EXPECT_EQ(check_client(tree.at("Elsewhere/Party.app")),
              "That is not the Party Poker client: choose the folder it is installed in");
    EXPECT_EQ(check_client(tree.at("Elsewhere/Gone.app")), "That is not there any more");
}

TEST_F(PartyPokerDetect, TheDataFolderWithSavedHandsIsFound) {
    tree.folder("Applications/PartyPoker.app");
    // An installed client is enough for an ok status, while the hand history fields keep their
    // defaults.
    EXPECT_EQ(detect(tree.roots(), {}), (SiteCheck{.site = SiteId::partypoker, .status = CheckStatus::ok}));
    // One file under Tournaments settles both the hand history and the tournament summaries. The
    // reported path is the partypoker.es folder, not the Data folder below it.
    tree.file(in_support("partypoker.es/anna/History/Data/Tournaments/1.xml"));
    EXPECT_EQ(detect(tree.roots(), {}), (SiteCheck{.site = SiteId::partypoker,
                                                   .status = CheckStatus::ok,
                                                   .hand_history = CheckStatus::ok,
                                                   .hand_history_path = tree.at(in_support("partypoker.es")).string(),
                                                   .tournament_summaries = CheckStatus::ok}));
}

TEST_F(PartyPokerDetect, TheCandidateThatSortsFirstWins) {
    tree.file(in_support("partypoker.es/anna/History/Data/Tables/1.xml"));
    tree.file(in_support("PartyPoker.com/anna/History/Data/Tables/1.xml"));
    tree.file(in_support("other/anna/History/Data/Tables/1.xml"));
    // Upper case sorts before lower case, so PartyPoker.com precedes other and partypoker.es. An
    // order blind to case would put other first.
    EXPECT_EQ(found_folder(), tree.at(in_support("PartyPoker.com")).string());
}

TEST_F(PartyPokerDetect, FilesCountDownToThreeLevelsBelowTheSavedHandsFolders) {
    // This file sits in a/b/c/d, four folders below Tables, one too deep to count. The next one,
    // in a/b/c, is at the limit of three.
    tree.file(in_support("partypoker.es/anna/History/Data/Tables/a/b/c/d/1.xml"));
    EXPECT_EQ(found_folder(), std::nullopt);
    tree.file(in_support("partypoker.es/anna/History/Data/Tables/a/b/c/1.xml"));
    EXPECT_EQ(found_folder(), tree.at(in_support("partypoker.es")).string());
}

TEST_F(PartyPokerDetect, AChosenFolderStandsUnchangedWhileItExists) {
    tree.file(in_support("partypoker.es/anna/History/Data/Tables/1.xml"));
    auto chosen = tree.folder("Chosen").string() + "/";
    // The answer keeps the trailing slash: a chosen path is returned as given, not normalised, and
    // it beats the folder a search would find.
    EXPECT_EQ(found_folder(SiteLocations{std::nullopt, chosen}), chosen);
    std::filesystem::remove(tree.at("Chosen"));
    EXPECT_EQ(found_folder(SiteLocations{std::nullopt, chosen}), tree.at(in_support("partypoker.es")).string());
}

TEST_F(PartyPokerDetect, AnUnreadablePlaceHidesNoFileFoundElsewhere) {
    // Following this link fails, so the search of Tables meets an error while Tournaments still
    // holds a file. A file found outranks the error.
    tree.loop(in_support("partypoker.es/anna/History/Data/Tables/broken"));
    tree.file(in_support("partypoker.es/anna/History/Data/Tournaments/x/1.xml"));
    EXPECT_EQ(found_folder(), tree.at(in_support("partypoker.es")).string());
}

TEST_F(PartyPokerDetect, AFailedSearchKeepsTheFolderFoundBefore) {
    auto hands = tree.file(in_support("partypoker.es/anna/History/Data/Tables/1.xml"));
    auto found = tree.at(in_support("partypoker.es")).string();
    // This first success is what later failed searches fall back on.
    EXPECT_EQ(found_folder(), found);

    std::filesystem::remove(hands);
    // The saved hand is gone, but the link makes the search fail instead of coming back empty, so
    // the earlier folder stands.
    auto broken = tree.loop(in_support("partypoker.es/anna/History/Data/Tables/broken"));
    EXPECT_EQ(found_folder(), found);

    std::filesystem::remove(broken);
    // With the link removed the search completes and finds nothing, which clears the remembered
    // folder. The same broken link then has nothing to bring back.
    EXPECT_EQ(found_folder(), std::nullopt);
    tree.loop(in_support("partypoker.es/anna/History/Data/Tables/broken"));
    EXPECT_EQ(found_folder(), std::nullopt);
}

TEST_F(PartyPokerDetect, MissingContainersForgetTheFolderFoundBefore) {
    tree.file(in_support("partypoker.es/anna/History/Data/Tables/1.xml"));
    EXPECT_TRUE(found_folder());
    // A missing Containers folder counts as a definite answer, unlike an unreadable one, so it
    // clears the memory. The looping link afterwards is an error with no earlier folder left to
    // return.
    std::filesystem::remove_all(tree.at("home/.local/Containers"));
    EXPECT_EQ(found_folder(), std::nullopt);
    tree.loop("home/.local/Containers");
    EXPECT_EQ(found_folder(), std::nullopt);
}

TEST_F(PartyPokerDetect, WithoutADataFolderNothingIsSearched) {
    auto roots = tree.roots();
    roots.config.reset();
    EXPECT_EQ(data_folders(roots), Paths{});
    // The parent of "/" is "/" itself, so there is no folder beside it to look in.
    roots.config = "/";
    EXPECT_EQ(data_folders(roots), Paths{});
}

TEST(PartyPokerFolders, ReadEntriesTellsMissingFromUnreadable) {
    DiskTree tree;
    auto file = tree.file("f/file.txt");
    // A missing path, a plain file and a path below a file are all answered with an empty list and
    // no error. Only a real failure to read, like the loop below, is reported as one.
    EXPECT_EQ(read_entries(tree.at("missing")), Paths{});
    EXPECT_EQ(read_entries(file), Paths{});
    EXPECT_EQ(read_entries(file / "below"), Paths{});
    EXPECT_EQ(read_entries(tree.at("f")), Paths{file});
    auto loop = read_entries(tree.loop("loop"));
    // Must stop the test here, since the error may be read only when there is no value.
    ASSERT_FALSE(loop);
    EXPECT_EQ(loop.error(), std::errc::too_many_symbolic_link_levels);
}

TEST(PartyPokerFolders, SavedHandsFoldersAreTheHistoryDataFoldersOrTheFolderItself) {
    DiskTree tree;
    // Made before anna but expected after it, so the result is sorted and does not follow creation
    // order. bob has no Data folder and is left out.
    tree.folder("data/zed/History/Data");
    tree.folder("data/anna/History/Data");
    tree.folder("data/bob/History");
    EXPECT_EQ(saved_hands_folders(tree.at("data")),
              (Paths{tree.at("data/anna/History/Data"), tree.at("data/zed/History/Data")}));
    // With no History/Data folders below it, the given folder is returned as the one to read, even
    // when it does not exist.
    EXPECT_EQ(saved_hands_folders(tree.at("data/bob")), Paths{tree.at("data/bob")});
    EXPECT_EQ(saved_hands_folders(tree.at("missing")), Paths{tree.at("missing")});
}

}  // namespace
}  // namespace sites::partypoker
