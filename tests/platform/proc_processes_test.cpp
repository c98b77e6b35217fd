// The running processes read from a proc file system: a made-up one, and
// this machine's own.
#include <algorithm>
#include <csignal>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "logging/temp_folder.hpp"
#include "overlay/running_clients.hpp"
#include "platform/proc_processes.hpp"
#include "platform/x_server.hpp"
#include "sites/disk_tree.hpp"
#include "sites/pokerstars/clients.hpp"
#include "sites/winamax/clients.hpp"
#include "sites/wine_prefixes.hpp"

namespace {

using Paths = std::vector<std::filesystem::path>;

// Builds a small proc folder of numbered directories with an `exe` link each. Of all the entries
// only 1 and 4242 may come back, and looking up a single number must follow the same rules as the
// listing.
TEST(ProcProcesses, NumericEntriesWithReadableUtf8ExecutablesAreListed) {
    logging::testing_support::TempFolder proc;
    auto process = [&](std::string_view number, std::string_view executable) {
        std::filesystem::create_directories(proc.path() / number);
        // The link's target does not have to exist: a symlink can be made and read without it.
        if (!executable.empty())
            std::filesystem::create_symlink(executable, proc.path() / number / "exe");
    };
    process("1", "/usr/lib/systemd/systemd");
    process("4242", "/opt/Winamax.app/Contents/MacOS/Winamax");
    process("77", "");                       // a kernel thread: no executable
    process("88", "/usr/bin/\xff\xfe");      // not UTF-8
    process("0", "/should/not/count");
    // A lenient parser such as strtol would read this as 5, so the whole name has to be digits.
    process("+5", "/not/a/process");
    process("cpuinfo", "/not/a/process");
    // Like the real /proc/self, a link to a numbered folder. Following it would list 4242 twice.
    std::filesystem::create_symlink("4242", proc.path() / "self");

    platform::ProcProcesses processes(proc.path());
    auto listed = processes.running_executables();
    ASSERT_TRUE(listed);
    // Directory entries come in no fixed order, so the list is sorted before it is compared.
    std::ranges::sort(*listed);
    EXPECT_EQ(*listed, (Paths{"/opt/Winamax.app/Contents/MacOS/Winamax", "/usr/lib/systemd/systemd"}));
    EXPECT_EQ(processes.executable_of(4242), "/opt/Winamax.app/Contents/MacOS/Winamax");
    EXPECT_EQ(processes.executable_of(88), std::nullopt);
    EXPECT_EQ(processes.executable_of(0), std::nullopt);
    EXPECT_EQ(processes.executable_of(-1), std::nullopt);
    EXPECT_EQ(processes.executable_of(99), std::nullopt);
}

// Having found no process is reported as nothing, not as an empty list, so a caller can tell
// "cannot be read" from "no client among those running". It holds for an empty folder, one with
// only a non-numeric entry, and one that does not exist.
TEST(ProcProcesses, AFolderWithoutProcessesCannotBeRead) {
    logging::testing_support::TempFolder proc;
    EXPECT_EQ(platform::ProcProcesses(proc.path()).running_executables(), std::nullopt);
    std::filesystem::create_directories(proc.path() / "sys");
    EXPECT_EQ(platform::ProcProcesses(proc.path()).running_executables(), std::nullopt);
    EXPECT_EQ(platform::ProcProcesses(proc.path() / "missing").running_executables(), std::nullopt);
}

// The default constructor reads the machine's real /proc. The test's own process is the one entry
// sure to be there, and /proc/self/exe gives its path independently.
TEST(ProcProcesses, ThisMachineListsThisTest) {
    platform::ProcProcesses processes;
    auto own = processes.executable_of(static_cast<std::int32_t>(::getpid()));
    ASSERT_TRUE(own);
    EXPECT_EQ(*own, std::filesystem::read_symlink("/proc/self/exe"));
    auto listed = processes.running_executables();
    ASSERT_TRUE(listed);
    EXPECT_NE(std::ranges::find(*listed, *own), listed->end());
}

// A Wine prefix with PokerStars installed in it.
std::filesystem::path prefix_with_pokerstars(const std::filesystem::path& root) {
    auto folder = root / "prefix" / "drive_c" / "Program Files" / "PokerStars";
    std::filesystem::create_directories(folder);
    // The file has to exist under this spelling: the lookup is expected to return the names as
    // they are on disk, whatever case the command line uses.
    std::ofstream(folder / "PokerStars.exe") << "MZ";
    return root / "prefix";
}

// Each fake process has a loader as its `exe`, and its cmdline and environ hold NUL-terminated
// entries as the kernel writes them. The four cases are a Windows path, a Unix path, no program at
// all, and a program that is not the loader.
TEST(ProcProcesses, AWineLoaderStandsForTheWindowsProgramOnItsCommandLine) {
    using namespace std::string_literals;
    logging::testing_support::TempFolder proc;
    const auto prefix = prefix_with_pokerstars(proc.path());
    auto process = [&](std::string_view number, std::string_view loader, std::string_view cmdline,
                       std::string_view environment) {
        auto folder = proc.path() / number;
        std::filesystem::create_directories(folder);
        std::filesystem::create_symlink(loader, folder / "exe");
        std::ofstream(folder / "cmdline", std::ios::binary) << cmdline;
        std::ofstream(folder / "environ", std::ios::binary) << environment;
    };
    // The closing NUL is added as a one-character string, because appending the literal "\0" would
    // add nothing.
    const std::string prefix_entry = "WINEPREFIX=" + prefix.string() + std::string(1, '\0');
    // The s suffix keeps the NUL bytes inside the literal. The path is written in lower case here,
    // but the expected result has the disk's "Program Files" and "PokerStars".
    process("10", "/usr/lib/wine/wine64-preloader",
            "C:\\program files\\pokerstars\\PokerStars.exe\0"s, prefix_entry);
    // The loader's own name comes first, so the program is the second argument. A Unix path needs
    // no prefix, which is why the environment can be empty, and .EXE in capitals counts too.
    process("11", "/usr/bin/wine", "wine\0/opt/games/Winamax.EXE\0"s, "");
    process("12", "/usr/lib/wine/wine", "wine\0--help\0"s, prefix_entry);
    // The name starts with "wine" and the command line names an .exe, so matching on the start of
    // the name alone would wrongly take it for the loader.
    process("13", "/usr/bin/wine-tools", "C:\\x.exe\0"s, prefix_entry);

    platform::ProcProcesses processes(proc.path());
    EXPECT_EQ(processes.executable_of(10), prefix / "drive_c" / "Program Files" / "PokerStars" / "PokerStars.exe");
    EXPECT_EQ(processes.executable_of(11), "/opt/games/Winamax.EXE");
    EXPECT_EQ(processes.executable_of(12), "/usr/lib/wine/wine");  // no program named: the loader itself
    EXPECT_EQ(processes.executable_of(13), "/usr/bin/wine-tools");  // not Wine's loader
}

// Wine clients over a made-up /proc, matched to the client folders detection
// finds: by the process's WINEPREFIX, by the prefix where its program is
// found when its environment cannot be read, and by a Unix path of the
// program.
TEST(ProcProcesses, AWineClientIsMatchedToThePrefixAndClientFolderItRunsFrom) {
    using namespace std::string_literals;
    sites::testing::DiskTree tree;
    sites::testing::FakePrefixes fake(tree);
    for (const char* prefix : {"home/.wine", "home/Games/stars"})
        fake.prefix(prefix);
    fake.pokerstars("home/.wine", "PokerStars.FR");
    fake.pokerstars("home/Games/stars", "PokerStars.EU");
    fake.winamax("home/Games/stars");
    // The expected paths all start from this canonical root, while the WINEPREFIX entry below is
    // written from tree.at().
    const auto root = std::filesystem::canonical(tree.root());
    sites::pokerstars::SearchRoots roots{.prefixes = {root / "home/.wine", root / "home/Games/stars"}};

    // Without an environment no `environ` file is made, which stands for one that cannot be read.
    // That differs from a readable one that has no WINEPREFIX, as process 23 has.
    auto process = [&](std::string_view number, std::string_view cmdline, std::optional<std::string> environment) {
        auto folder = tree.folder("proc/" + std::string(number));
        std::filesystem::create_symlink("/usr/lib/wine/wine64-preloader", folder / "exe");
        std::ofstream(folder / "cmdline", std::ios::binary) << cmdline;
        if (environment)
            std::ofstream(folder / "environ", std::ios::binary) << *environment;
    };
    // WINEPREFIX is the second entry, so the list has to be searched rather than only its start
    // read.
    const std::string stars_env = "HOME=/nowhere\0WINEPREFIX="s + tree.at("home/Games/stars").string() + "\0"s;
    process("20", "C:\\Program Files (x86)\\PokerStars.EU\\PokerStars.exe\0"s, stars_env);
    // PokerStars.FR is installed in home/.wine only, so finding the program there settles the
    // prefix. The argument after the NUL is no part of the path.
    process("21", "C:\\Program Files (x86)\\PokerStars.FR\\PokerStars.exe\0-silent\0"s, std::nullopt);
    // The quotes must be taken off first. The client is in the second prefix, so the search has to
    // go on past home/.wine.
    process("22", "\"C:\\users\\anna\\Winamax\\Winamax Poker\\Winamax Poker.exe\"\0"s, std::nullopt);
    // Z: stands for the Unix root, so what follows it is already the full path, here with forward
    // slashes.
    process("23", "Z:"s + root.string() + "/home/.wine/drive_c/Program Files (x86)/PokerStars.FR/PokerStars.exe\0"s,
            "HOME=/nowhere\0"s);
    // Runs in a prefix that has clients, but from outside their folders, so it must match no site.
    process("24", "C:\\windows\\system32\\explorer.exe\0/desktop\0"s, stars_env);

    // The callback supplies the prefixes to search when a process does not name its own; 21 and 22
    // depend on it.
    platform::ProcProcesses processes(tree.at("proc"), [&] { return roots.prefixes; });
    const auto eu = root / "home/Games/stars/drive_c/Program Files (x86)/PokerStars.EU";
    const auto fr = root / "home/.wine/drive_c/Program Files (x86)/PokerStars.FR";
    const auto winamax = root / "home/Games/stars/drive_c/users/anna/Winamax/Winamax Poker";
    EXPECT_EQ(processes.executable_of(20), eu / "PokerStars.exe");
    EXPECT_EQ(processes.executable_of(21), fr / "PokerStars.exe");
    EXPECT_EQ(processes.executable_of(22), winamax / "Winamax Poker.exe");
    EXPECT_EQ(processes.executable_of(23), fr / "PokerStars.exe");

    overlay::source::Clients clients;
    for (auto& client : sites::pokerstars::clients(roots, {}))
        clients.clients.emplace_back(sites::SiteId::pokerstars, std::move(client));
    for (auto& client : sites::winamax::client_paths(roots, {}))
        clients.clients.emplace_back(sites::SiteId::winamax, std::move(client));
    // Two PokerStars folders and one Winamax folder, gathered from both sites' detection into one
    // list.
    ASSERT_EQ(clients.clients.size(), 3u);
    for (std::int32_t pid : {20, 21, 23})
        EXPECT_EQ(clients.site_of(*processes.executable_of(pid)), sites::SiteId::pokerstars) << pid;
    EXPECT_EQ(clients.site_of(*processes.executable_of(22)), sites::SiteId::winamax);
    EXPECT_EQ(clients.site_of(*processes.executable_of(24)), std::nullopt);
    auto running = processes.running_executables();
    ASSERT_TRUE(running);
    // Four client processes give two sites: 20, 21 and 23 fold into one entry, and 24 adds none.
    EXPECT_EQ(overlay::clients_running(clients, *running),
              (std::vector{sites::SiteId::pokerstars, sites::SiteId::winamax}));
}

// A copy of `sleep` named like Wine's loader, whose command line names the
// client's Windows program, is recognised as that client.
TEST(ProcProcesses, AClientRunThroughWineIsRecognised) {
    auto sleep = platform::testing::on_path("sleep");
    if (!sleep)
        GTEST_SKIP() << "no sleep binary to stand in for Wine's loader";
    logging::testing_support::TempFolder root;
    const auto prefix = prefix_with_pokerstars(root.path());
    const auto loader = root.path() / "wine64-preloader";
    // A copy, not a symlink: /proc shows the resolved file as `exe`, so a link would show up as
    // the real sleep.
    std::filesystem::copy_file(*sleep, loader);
    std::filesystem::permissions(loader, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);

    std::string program = "C:\\Program Files\\PokerStars\\PokerStars.exe";
    std::string seconds = "30";
    std::string environment = "WINEPREFIX=" + prefix.string();
    // argv[0] is the caller's to choose. The copy runs as "sleep 30", while its cmdline begins
    // with the Windows path.
    char* argv[] = {program.data(), seconds.data(), nullptr};
    // Replaces the whole environment, so a WINEPREFIX set for the test run cannot leak in.
    char* envp[] = {environment.data(), nullptr};
    pid_t child = -1;
    ASSERT_EQ(posix_spawn(&child, loader.c_str(), nullptr, nullptr, argv, envp), 0);

    platform::ProcProcesses processes;
    const auto installed = prefix / "drive_c" / "Program Files" / "PokerStars";
    std::optional<std::filesystem::path> seen;
    // The spawn can return before /proc shows the new program and its command line, so this looks
    // up to 100 times, 20 ms apart, about two seconds.
    for (int i = 0; i < 100 && seen != installed / "PokerStars.exe"; ++i) {
        seen = processes.executable_of(child);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(seen, installed / "PokerStars.exe");
    auto running = processes.running_executables();
    ASSERT_TRUE(running);
    // The listing covers everything running on this machine, but only the folder in the temp
    // prefix counts as a client here, so a real client cannot alter the result.
    overlay::source::Clients clients{.clients = {{sites::SiteId::pokerstars, installed}}};
    EXPECT_EQ(clients.site_of(*seen), sites::SiteId::pokerstars);
    EXPECT_EQ(overlay::clients_running(clients, *running), std::vector{sites::SiteId::pokerstars});

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

}  // namespace
