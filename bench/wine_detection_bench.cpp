// One site-detection pass over a home folder with twenty Wine prefixes, as a
// Linux player's may hold them: ~/.wine, Lutris games, bottles, PlayOnLinux
// prefixes and Proton prefixes of two Steam libraries, each with the folders
// a Windows system and a few programs make, and the poker clients in three
// of them. Milliseconds per pass.
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "hands/pokerstars/language_tests.hpp"
#include "sites/detect_all.hpp"
#include "sites/disk_tree.hpp"
#include "sites/wine_prefixes.hpp"

namespace {

using sites::testing::DiskTree;
using sites::testing::FakePrefixes;

// What an ordinary prefix holds besides the poker clients.
void clutter(const DiskTree& tree, const std::string& prefix) {
    // Each prefix gets 24 small files and 24 numbered folders here, so twenty prefixes hold 480
    // such files.
    for (int i = 0; i < 12; ++i) {
        tree.file(fmt::format("{}/drive_c/Program Files/Vendor{}/app{}.exe", prefix, i, i), "MZ");
        tree.file(fmt::format("{}/drive_c/Program Files (x86)/Tool{}/tool.exe", prefix, i), "MZ");
        tree.folder(fmt::format("{}/drive_c/users/anna/AppData/Local/Cache{}", prefix, i));
        tree.folder(fmt::format("{}/drive_c/users/anna/AppData/Roaming/Settings{}", prefix, i));
    }
    for (const char* folder : {"Desktop", "Downloads", "Music", "Pictures", "Videos", "Saved Games", "Contacts"})
        tree.folder(fmt::format("{}/drive_c/users/anna/{}", prefix, folder));
    tree.folder(prefix + "/drive_c/users/Public/Desktop");
    tree.folder(prefix + "/drive_c/ProgramData/Microsoft");
}

// Builds the whole tree on disk, then points the process's environment at it, so a Home must exist
// before detection runs.
struct Home {
    DiskTree tree;
    // Declared after the tree because it is initialised from it; members are built in declaration
    // order.
    FakePrefixes fake{tree};

    Home() {
        // The paths are relative to the tree, and the groups add up to twenty: 1 + 4 + 4 + 3 + 4 +
        // 4.
        std::vector<std::string> prefixes = {"home/.wine"};
        for (int i = 0; i < 4; ++i) {
            prefixes.push_back(fmt::format("home/Games/game-{}", i));
            // Lutris is given the full path on disk, while the list keeps the relative one just
            // added, such as home/Games/game-2.
            fake.lutris_game(fmt::format("game-{}", i), tree.at(prefixes.back()).string());
        }
        for (int i = 0; i < 4; ++i)
            prefixes.push_back(fmt::format("home/.local/share/bottles/bottles/Bottle{}", i));
        for (int i = 0; i < 3; ++i)
            prefixes.push_back(fmt::format("home/.PlayOnLinux/wineprefix/Program{}", i));
        fake.steam_libraries("drive/SteamLibrary");
        for (int i = 0; i < 4; ++i)
            prefixes.push_back(fmt::format("home/.local/share/Steam/steamapps/compatdata/{}/pfx", 1000 + i));
        // The second library lies outside home, so its prefixes are not below the HOME set further
        // down.
        for (int i = 0; i < 4; ++i)
            prefixes.push_back(fmt::format("drive/SteamLibrary/steamapps/compatdata/{}/pfx", 2000 + i));
        for (const auto& prefix : prefixes) {
            fake.prefix(prefix);
            clutter(tree, prefix);
        }
        // The three clients go into three kinds of prefix. The benchmark expects exactly this
        // number, so adding or removing one means changing its check too.
        fake.pokerstars("home/.wine", "PokerStars.FR");
        fake.winamax("home/Games/game-2");
        fake.partypoker("home/.local/share/bottles/bottles/Bottle1");
        ::setenv("HOME", tree.at("home").c_str(), 1);
        // Values inherited from the user's session could point outside the tree. The change lasts
        // for the rest of the process.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "WINEPREFIX"})
            ::unsetenv(name);
    }
};

void BM_DetectionPassWithTwentyPrefixes(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the tree is built once, outside the timed loop.
    static Home home;
    const auto languages = hands::pokerstars::language_tests();
    std::size_t found = 0;
    for (auto _ : state) {
        auto checks = sites::detect_all({}, languages);
        // Reset on each pass, so the check after the loop sees the last pass's count and not a
        // sum.
        found = 0;
        // A client counts only when both its own status and its hand history are ok; the
        // comparison adds 1 or 0.
        for (const auto& check : checks)
            found += check.status == sites::CheckStatus::ok && check.hand_history == sites::CheckStatus::ok;
        benchmark::DoNotOptimize(checks);
    }
    // A pass that misses a client may do less work, so its time would not be comparable.
    if (found != 3)
        state.SkipWithError("the three clients were not all found");
    state.counters["prefixes"] = static_cast<double>(sites::pokerstars::SearchRoots::for_this_machine().prefixes.size());
}
BENCHMARK(BM_DetectionPassWithTwentyPrefixes)->Unit(benchmark::kMillisecond);

}  // namespace
