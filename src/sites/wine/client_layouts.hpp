// Where the Windows poker clients keep their program and files inside a Wine
// prefix, per site, with where each fact comes from. Where no public page
// stating a place could be found, this says so, and every likely variant is
// looked at: each costs one folder listing.
//
// PokerStars
// - Program: "C:\Program Files (x86)\PokerStars.FR\PokerStars.exe" for the
//   French build, as a public launcher script on GitHub starts it; the other
//   builds ("PokerStars", ".EU", ".ES", ".IT", ".PT" ...) are taken to follow
//   the same pattern (no page found), so every folder of the program folders
//   whose name begins with "PokerStars" (any case) and that holds a
//   "PokerStars*.exe" is a client.
// - Data folder: "%LOCALAPPDATA%\PokerStars", a country build's named as its
//   program folder ("PokerStars.FR"); older releases kept the same files in
//   the program folder, which is looked at too. It holds the user settings
//   file "user.ini" (keys "SaveMyHands", "SaveMyHandsPath" as a Windows path,
//   "Locale", "SeatPref"), and the default hand-history folder "HandHistory"
//   with one folder per account, "TournSummary" beside it. No public page
//   stating these places was found among the stored references: this is the
//   client's long-known layout, the same as the macOS client's data folder
//   (which holds the same "HandHistory" and "TournSummary", and whose settings
//   files carry the same keys).
// - Version: the product version of "PokerStars.exe"'s version resource, the
//   Windows counterpart of the macOS bundle's short version string.
//
// Winamax
// - Program: installed per user,
//   "C:\Users\<name>\Winamax\Winamax Poker\Winamax Poker.exe", beside the
//   launcher "wlauncher.exe" in "C:\Users\<name>\Winamax", as public scripts
//   on GitHub that install and start the client under Wine run it
//   ("$WINEPREFIX/drive_c/users/$USER/Winamax/Winamax Poker/Winamax Poker.exe").
//   A folder whose name begins with "Winamax" holding a "Winamax*.exe", in the
//   profile or the program folders, is a client.
// - Accounts: "Documents\Winamax Poker\accounts\<account>\history" holds the
//   hand histories and "..._summary.txt" tournament summaries, and each
//   account folder its "prefs.json" (no public page found: the client's
//   long-known layout). The macOS client's "winamax/documents/accounts" is
//   looked for too under both application data folders, in case a Windows
//   release follows it.
//
// Party Poker (a client of the iPoker network, writing the network's XML)
// - Program: a folder whose name begins with "PartyPoker" or "PartyGaming"
//   (the vendor folder, as in "C:\Programs\PartyGaming\PartyPoker") holding a
//   "PartyPoker*.exe" or "PartyGaming*.exe" (no public page found).
// - Hands: one folder per account holding "History\Data\Tables" and
//   "History\Data\Tournaments", as the macOS client keeps them; on Windows the
//   network's clients keep the account folders in "data" beside the program,
//   or in a "partypoker..." folder of the application data (no public page
//   found). Every one of these places is a candidate, checked for saved hands
//   as the macOS folder is. Text hand histories in a "HandHistory" folder of
//   the program are not the XML the Party Poker reader reads: not offered.
//
// Reads the disk only; safe from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace sites::wine {

// The PokerStars program folders of the prefix, in path order.
std::vector<std::filesystem::path> pokerstars_clients(const std::filesystem::path& prefix);

// The PokerStars data folders that go with a client folder in a prefix: the
// folders of the local application data named "PokerStars..." (and the
// client folder itself) that hold "user.ini" or "HandHistory", the one named
// as the client first.
std::vector<std::filesystem::path> pokerstars_data_folders(const std::filesystem::path& client);

// The client's "PokerStars.exe" (any case); nothing when it has none.
std::optional<std::filesystem::path> pokerstars_program(const std::filesystem::path& client);

// The Winamax program folders of the prefix, in path order.
std::vector<std::filesystem::path> winamax_clients(const std::filesystem::path& prefix);

// The Winamax accounts folders of the prefix that exist.
std::vector<std::filesystem::path> winamax_accounts_folders(const std::filesystem::path& prefix);

// The Party Poker program folders of the prefix, in path order.
std::vector<std::filesystem::path> partypoker_clients(const std::filesystem::path& prefix);

// The folders of the prefix that may hold Party Poker's account folders:
// "data" of each client folder, then the "partypoker..." folders of the
// application data and their "data".
std::vector<std::filesystem::path> partypoker_data_candidates(const std::filesystem::path& prefix);

}  // namespace sites::wine
