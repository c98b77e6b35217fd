// Fake Wine prefixes laid out in a DiskTree whose home folder is "home": the
// prefixes of each Wine manager, and the Windows layouts of the poker
// clients inside a prefix (program folder, data folder, settings file,
// hand-history and accounts folders), with a few variants of each.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "sites/disk_tree.hpp"

namespace sites::testing {

class FakePrefixes {
public:
    explicit FakePrefixes(const DiskTree& tree) : tree_(tree) {}

    // A prefix at `relative` with the profile of user "anna" (the older
    // Wine's "Local Settings/Application Data" and "My Documents" when `old`).
    std::string prefix(std::string_view relative, bool old = false) const {
        std::string at(relative);
        tree_.folder(at + "/drive_c/windows/system32");
        tree_.folder(at + "/dosdevices");
        tree_.folder(local_data(at, old));
        tree_.folder(documents(at, old));
        return at;
    }

    // The prefix of a Lutris game whose configuration lies in the XDG data
    // folder (or the config one), the prefix written as `written`.
    void lutris_game(std::string_view name, std::string_view written, bool config_folder = false) const {
        tree_.file(fmt::format("home/{}/lutris/games/{}-1700000000.yml", config_folder ? ".config" : ".local/share", name),
                   fmt::format("game:\n  arch: win64\n  exe: {0}/drive_c/x.exe\n  prefix: {0}\nname: {1}\nwine:\n  version: lutris-7.2\n",
                               written, name));
    }

    // Steam's own library and a second one that its list names.
    void steam_libraries(std::string_view second) const {
        tree_.folder("home/.local/share/Steam/steamapps/compatdata");
        tree_.link("home/.steam/steam", tree_.at("home/.local/share/Steam"));
        tree_.file("home/.local/share/Steam/steamapps/libraryfolders.vdf",
                   fmt::format("\"libraryfolders\"\n{{\n\t\"0\"\n\t{{\n\t\t\"path\"\t\t\"{}\"\n\t}}\n\t\"1\"\n\t{{\n\t\t\"path\"\t\t\"{}\"\n\t}}\n}}\n",
                               tree_.at("home/.local/share/Steam").string(), tree_.at(second).string()));
    }

    // PokerStars installed in the prefix as the build `build` ("PokerStars",
    // "PokerStars.FR", ...), with its data folder saving hands into the
    // default "HandHistory" folder (`saving`, a Windows path, else none
    // written) and one account's hands there.
    void pokerstars(std::string_view prefix, std::string_view build = "PokerStars", std::string_view saving = "",
                    bool old = false) const {
        std::string program = fmt::format("{}/drive_c/Program Files (x86)/{}", prefix, build);
        tree_.file(program + "/PokerStars.exe", "MZ");
        tree_.file(program + "/PokerStarsUpdate.exe", "MZ");
        std::string data = local_data(prefix, old) + "/" + std::string(build);
        std::string ini = "[Options]\nLocale=0\n";
        if (!saving.empty())
            ini += fmt::format("SaveMyHands=1\nSaveMyHandsPath={}\n", saving);
        tree_.file(data + "/user.ini", ini);
        tree_.file(data + "/HandHistory/Anna/HH20240101 Table - $0.01-$0.02.txt", "");
        tree_.file(data + "/TournSummary/Anna/TS20240101 T1.txt", "");
    }

    // The PokerStars data folder of `build` in the prefix.
    std::string pokerstars_data(std::string_view prefix, std::string_view build = "PokerStars", bool old = false) const {
        return local_data(prefix, old) + "/" + std::string(build);
    }

    // Winamax installed per user with one account's history in Documents.
    void winamax(std::string_view prefix, bool old = false) const {
        tree_.file(fmt::format("{}/drive_c/users/anna/Winamax/wlauncher.exe", prefix), "MZ");
        tree_.file(fmt::format("{}/drive_c/users/anna/Winamax/Winamax Poker/Winamax Poker.exe", prefix), "MZ");
        tree_.file(winamax_accounts(prefix, old) + "/Anna/history/20240101_Table_real_holdem_no-limit.txt", "");
    }

    // The Winamax accounts folder of the prefix.
    std::string winamax_accounts(std::string_view prefix, bool old = false) const {
        return documents(prefix, old) + "/Winamax Poker/accounts";
    }

    // Party Poker installed in its vendor folder with an account's saved
    // hands beside the program.
    void partypoker(std::string_view prefix) const {
        std::string program = fmt::format("{}/drive_c/Programs/PartyGaming/PartyPoker", prefix);
        tree_.file(program + "/PartyGaming.exe", "MZ");
        tree_.file(program + "/data/Anna/History/Data/Tables/session.xml", "<session/>");
    }

    static std::string local_data(std::string_view prefix, bool old = false) {
        return fmt::format("{}/drive_c/users/anna/{}", prefix, old ? "Local Settings/Application Data" : "AppData/Local");
    }

    static std::string documents(std::string_view prefix, bool old = false) {
        return fmt::format("{}/drive_c/users/anna/{}", prefix, old ? "My Documents" : "Documents");
    }

private:
    const DiskTree& tree_;
};

}  // namespace sites::testing
