/*
 * Turns a hand-history text into parsed hands, renames them for a numbered table and appends them
 * one at a time to a file. hands_to_play picks a built-in sample and passes it to hands_of_text,
 * which keeps the entries the parser could read together with their original text. copied then
 * changes the table name in both that text and the parsed hand, so that title_of, run on the
 * result, names the same table as the lines play writes. hero_of supplies the user's name to both
 * the window title and the folder path, which keeps the two in step. play alone touches the file
 * system, and it blocks its thread between hands.
 */
#include "table_sim/hand_player.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "hands/dispatch.hpp"
#include "logging/paths.hpp"
#include "text/text.hpp"

namespace table_sim {

namespace {

// Strips the ending as often as it occurs, so "a.txt.txt" gives "a" and ".txt" gives an empty
// view. The result points into the caller's characters and is valid only as long as they are.
std::string_view without_txt(std::string_view name) {
    // Each pass shortens the view by the four characters just matched, so the loop must end.
    while (name.ends_with(".txt"))
        name.remove_suffix(4);
    return name;
}

// Puts the copy number where the client keeps its table number. A tournament name has its old
// number replaced: with copy 3, "Cup#7" becomes "Cup#3" on Winamax and "123 7" becomes "123 3"
// elsewhere. A cash table's name gets the number added: "Kyoto" becomes "Kyoto 3". A tournament
// name without the separator is kept whole and gains one.
std::string new_table_name(const hands::Hand& hand, std::uint32_t copy) {
    const std::string& name = hand.table;
    if (hand.tournament) {
        if (hand.site == sites::SiteId::winamax) {
            // The last '#' is the separator, so an earlier one stays part of the name: "A#1#7"
            // with copy 3 gives "A#1#3".
            auto hash = name.rfind('#');
            return fmt::format("{}#{}", hash == std::string::npos ? name : name.substr(0, hash), copy);
        }
        // The first blank is the separator here, and everything after it is dropped. title_of
        // splits the name at the same blank, so the two must change together.
        auto blank = name.find(' ');
        return fmt::format("{} {}", blank == std::string::npos ? name : name.substr(0, blank), copy);
    }
    // A cash table's name may itself hold a blank, so it is not cut: "Tarsk Dojo" with copy 2
    // becomes "Tarsk Dojo 2", where the tournament rule would lose "Dojo".
    return fmt::format("{} {}", name, copy);
}

// Builds the start of the hand's table line, up to and including the closing quote. That quote
// makes a search match the whole name only: "Table 'Kyo'" is not found in a line that names
// 'Kyoto'. Winamax writes a colon after "Table", and a mismatch there would leave the text
// unrenamed without any error.
std::string table_line_opening(sites::SiteId site, std::string_view name) {
    return fmt::format("{}{}'", site == sites::SiteId::winamax ? "Table: '" : "Table '", name);
}

// Replaces in place, from left to right, without looking again at what it has inserted.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text is found at every position, so the loop below would never end.
    if (from.empty())
        return;
    // The search resumes behind the inserted text. With `from` "a" and `to` "aa", starting again
    // at the same place would match the new text forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Works in whole numbers, so no rounding occurs. The cents are padded to two digits: 5 gives
// "0.05", 10 gives "0.10" and 1250 gives "12.50".
std::string euros(std::uint64_t cents) {
    return fmt::format("{}.{:02}", cents / 100, cents % 100);
}

// Reads errno at the moment of the call, so it must run before another system call can overwrite
// the failure it describes.
std::string error_text() {
    return std::error_code(errno, std::generic_category()).message();
}

// Writes all of `bytes` to `descriptor`; false on the first failure.
bool write_all(int descriptor, std::string_view bytes) {
    // A single write may take fewer bytes than it was given, so the loop goes on until none are
    // left. Empty input succeeds without a system call.
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal interrupted the call before it wrote anything, so the same bytes are tried
            // again instead of being reported as a failure.
            if (errno == EINTR)
                continue;
            return false;
        }
        // Drops only what was accepted: if 4 of 10 bytes went out, the next call starts at the
        // fifth byte with 6 left.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

// The parser is chosen from the text itself, not from the name, which serves only as the file name
// and in the error message.
std::expected<HandsToPlay, std::string> hands_of_text(std::string_view name, std::string_view text) {
    HandsToPlay read{std::string(name), {}};
    // Entries the parser refused are skipped without a message, and the others keep their order.
    // Text and hand are moved out of the parse result, which is not used again after the loop.
    for (auto& [hand_text, result] : hands::parse_file_with_text(hands::site_of_text(text), text))
        if (result)
            read.hands.push_back({std::move(hand_text), std::move(*result)});
    // Upholds the rule that HandsToPlay never has an empty list, so a caller may take the first
    // hand without a check.
    if (read.hands.empty())
        return std::unexpected(fmt::format("{} holds no hand the parser reads", name));
    return read;
}

// Any site other than Winamax falls back to the PokerStars sample. The copy number in the options
// is not applied here; renaming is the separate job of copied. An error means that the parser read
// no hand of the chosen sample.
std::expected<HandsToPlay, std::string> hands_to_play(const Options& options) {
    auto [name, text] = sample_of(options.site == sites::SiteId::winamax ? sites::SiteId::winamax
                                                                          : sites::SiteId::pokerstars);
    return hands_of_text(name, text);
}

// Takes the hands by value and returns the changed set, so a caller that passes an lvalue keeps
// its own unrenamed and can make several tables from it.
HandsToPlay copied(HandsToPlay hands, std::uint32_t copy) {
    // The ending is taken off first so that it appears only once: "table-6.txt" with copy 2
    // becomes "table-6 - table 2.txt", not "table-6.txt - table 2.txt".
    hands.file_name = fmt::format("{} - table {}.txt", without_txt(hands.file_name), copy);
    for (PlayedHand& played : hands.hands) {
        std::string renamed = new_table_name(played.hand, copy);
        // Only the quoted name after the table word is replaced, so the same word elsewhere, in a
        // player's name for instance, stays as it is. This must come before the assignment below,
        // because the search text is built from the old name still held in the hand.
        replace_all(played.text, table_line_opening(played.hand.site, played.hand.table),
                    table_line_opening(played.hand.site, renamed));
        played.hand.table = std::move(renamed);
    }
    return hands;
}

// title_of and hand_history_folder both take the name from here. A hand without known hole cards
// therefore gives "Hero" in the title and in the path alike.
std::string hero_of(const hands::Hand& hand) {
    return hand.hero ? hand.hero->player : std::string("Hero");
}

// Chooses between four title forms by site and by whether the hand is a tournament hand with a
// divisible name. For example, a Winamax cash table "Kyoto" with blinds 5 and 10 gives "Kyoto -
// €0.05-0.10 - No Limit Holdem", and a PokerStars table "Tarsk Dojo 2" with blinds 100 and 200
// gives "Tarsk Dojo 2 - No Limit Hold'em 100/200 Play Money - Logged In as Tarsk Hero" when that
// is the user.
std::string title_of(const hands::Hand& hand) {
    const std::string& table = hand.table;
    if (hand.site == sites::SiteId::winamax) {
        // Splits at the last '#', as new_table_name does: "Cup#3" gives "Winamax Cup(#3)". A
        // tournament name without one falls through to the cash form.
        if (auto hash = table.rfind('#'); hand.tournament && hash != std::string::npos)
            return fmt::format("Winamax {}(#{})", table.substr(0, hash), table.substr(hash + 1));
        // Winamax blinds are held in cents and shown as euros, while the PokerStars forms below
        // print the stored numbers unchanged.
        return fmt::format("{} - €{}-{} - No Limit Holdem", table, euros(hand.smallBlind), euros(hand.bigBlind));
    }
    // The blank belongs to the word, so that a table of another format gets no double blank in its
    // title.
    const std::string_view zoom = hand.format == hands::TableFormat::fastFold ? "Zoom " : "";
    // Splits at the first blank: "123 7" gives "Tournament 123 Table 7". A name without a blank
    // uses the play-money form below.
    if (auto blank = table.find(' '); hand.tournament && blank != std::string::npos)
        return fmt::format("Tournament {} Table {} - {}No Limit Hold'em - Blinds {}/{} - Logged In as {}",
                           table.substr(0, blank), table.substr(blank + 1), zoom, hand.smallBlind, hand.bigBlind,
                           hero_of(hand));
    return fmt::format("{} - {}No Limit Hold'em {}/{} Play Money - Logged In as {}", table, zoom, hand.smallBlind,
                       hand.bigBlind, hero_of(hand));
}

// Only composes the path and creates nothing on disk. The site and user are those of the one hand
// given, so it stands for the whole file.
std::filesystem::path hand_history_folder(const std::filesystem::path& folder, const hands::Hand& first) {
    return folder / (first.site == sites::SiteId::winamax ? "WinamaxHistory" : "HandHistory") / hero_of(first);
}

// Works in two stages: it creates or empties the file, then opens it anew for each hand. `rounds`
// counts hands, not passes through the list: two hands and 5 rounds write hands 1, 2, 1, 2, 1, and
// 0 rounds leave just the byte-order mark. A round whose write failed counts as well.
void play(const std::filesystem::path& file, const std::vector<PlayedHand>& hands,
          std::chrono::duration<double> interval, const Say& say, std::optional<std::uint64_t> rounds) {
    // The message includes the current errno, so this has to be called right after the failure and
    // before the descriptor is closed.
    const auto cannot_write = [&] { say(true, fmt::format("table_sim: cannot write {}: {}", logging::shown_path(file), error_text())); };
    {
        // O_TRUNC discards what an earlier run left, and O_CLOEXEC keeps the descriptor out of
        // programs this process starts. The mode, which the umask may narrow, lets the owner write
        // and everyone read.
        int started = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (started < 0) {
            cannot_write();
            return;
        }
        // The mark belongs at the very start of the file, so it is written once here and not with
        // the hands.
        bool written = write_all(started, text::utf8_bom);
        if (!written)
            cannot_write();
        ::close(started);
        // Checked after the close, so the descriptor is released on both paths. Without a proper
        // start of the file no hand is played.
        if (!written)
            return;
    }
    // The index below is a remainder by the list's size, which must not be zero. The file has
    // already been emptied and marked by now.
    if (hands.empty())
        return;
    // Counting starts at 1 so that the number can be shown as it is. Without `rounds` the
    // condition always holds.
    for (std::uint64_t round = 1; !rounds || round <= *rounds; ++round) {
        // Wraps around the list: with two hands, rounds 1, 2 and 3 give indexes 0, 1 and 0.
        const PlayedHand& played = hands[(round - 1) % hands.size()];
        // O_APPEND places each write at the file's current end. O_CREAT is absent, so a file
        // removed in the meantime is not made again: the open fails and the problem is reported.
        int appending = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        // The order of the tests matters: nothing is written through a failed descriptor, and the
        // blank lines follow only a hand that was written in full.
        bool written = appending >= 0 && write_all(appending, played.text) && write_all(appending, "\n\n\n\n");
        // A failure does not stop the loop. The next round goes on with the next hand, and the
        // failed one returns only when the list comes round to it. The report comes before the
        // close, which could change errno.
        if (!written)
            cannot_write();
        else
            say(false, fmt::format("table_sim: hand {} written", round));
        // The open may have failed, in which case there is no descriptor to close.
        if (appending >= 0)
            ::close(appending);
        // The pause follows failed rounds too, which keeps a lasting error from spinning the loop.
        // It also follows the last round, so 3 rounds at 5 seconds take at least 15 seconds to
        // return.
        std::this_thread::sleep_for(interval);
    }
}

}  // namespace table_sim
