/*
 * Looks for tournament summaries and judges the language of the newest hand history or summary.
 * Files are picked by name and modification time alone; only the newest one is opened, and its
 * beginning is handed to the LanguageTests. Summaries may lie in the hand-history folder or in the
 * TournSummary folder next to it, so both are searched.
 */
#include "sites/pokerstars/summaries.hpp"

#include <system_error>
#include <vector>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "text/text.hpp"

namespace sites::pokerstars {

namespace {

constexpr std::size_t start_length = 65536;

bool is_txt_beginning(const std::filesystem::path& file, std::string_view prefix) {
    std::string name = name_text(file);
    // The comparison is exact in case: "TS1.txt" with the prefix "TS" matches, "ts1.txt" and
    // "TS1.TXT" do not.
    return name.size() >= 4 && name.starts_with(prefix) && name.ends_with(".txt");
}

// depth counts the levels still allowed below this folder: 2 covers the folder, its sub-folders
// and theirs. The walk stops at the first match.
bool any_summary(const std::filesystem::path& folder, unsigned depth) {
    for (const auto& entry : entries_of(folder)) {
        if (is_folder(entry)) {
            if (depth > 0 && any_summary(entry, depth - 1))
                return true;
        } else if (is_txt_beginning(entry, "TS")) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::filesystem::path> tournament_summary_folder(const std::filesystem::path& hand_history) {
    auto components = components_of(hand_history);
    // Goes from the last component to the first, so the innermost HandHistory decides. The test
    // comes before the decrement, which lets the unsigned index end at 0 without wrapping.
    for (std::size_t i = components.size(); i-- > 0;) {
        if (components[i] != "HandHistory")
            continue;
        // At most one component may follow HandHistory. /d/HandHistory/hero leads to
        // /d/TournSummary, while /d/HandHistory/hero/old gives nothing, even when another
        // HandHistory stands higher up.
        if (i + 2 < components.size())
            return std::nullopt;
        std::filesystem::path folder;
        for (std::size_t j = 0; j < i; ++j)
            folder /= components[j];
        folder /= "TournSummary";
        if (!is_folder(folder))
            return std::nullopt;
        return folder;
    }
    return std::nullopt;
}

bool has_tournament_summaries(const std::filesystem::path& hand_history) {
    // A summaries folder that exists but holds no summary does not end the search; the
    // hand-history folder is still tried.
    if (auto summaries = tournament_summary_folder(hand_history); summaries && any_summary(*summaries, 2))
        return true;
    return any_summary(hand_history, 2);
}

void newest_file::newest(const std::filesystem::path& folder, unsigned depth, std::string_view prefix, Best& best) {
    for (const auto& entry : entries_of(folder)) {
        if (is_folder(entry)) {
            if (depth > 0)
                newest(entry, depth - 1, prefix, best);
            continue;
        }
        if (!is_txt_beginning(entry, prefix))
            continue;
        std::error_code error;
        auto modified = std::filesystem::last_write_time(entry, error);
        if (error)
            continue;
        // best carries over between sub-folders and between calls, so the comparison spans
        // everything walked so far. On equal times the file found first stays.
        if (!best || modified > best->first)
            best.emplace(modified, entry);
    }
}

bool newest_in_another_language(const std::filesystem::path& hand_history, const LanguageTests& tests) {
    newest_file::Best best;
    newest_file::newest(hand_history, 2, "HH", best);
    if (!best)
        return false;
    auto start = start_of(best->second);
    // When the newest file cannot be read the answer is false, and no older file is tried in its
    // place.
    return start && tests.hands_in_another_language(*start);
}

bool summaries_in_another_language(const std::filesystem::path& hand_history, const LanguageTests& tests) {
    newest_file::Best best;
    newest_file::newest(hand_history, 2, "TS", best);
    // The second walk continues with the same best, so a file from the summaries folder wins only
    // when it is strictly newer than those in the hand-history folder.
    if (auto summaries = tournament_summary_folder(hand_history))
        newest_file::newest(*summaries, 2, "TS", best);
    if (!best)
        return false;
    auto start = start_of(best->second);
    return start && tests.summary_in_another_language(*start);
}

std::optional<std::string> start_of(const std::filesystem::path& file) {
    // The limit keeps the cost of a check small however long the file is. It can cut a line or a
    // multi-byte character in two, which the lossy decoding below tolerates.
    auto bytes = read_bytes(file, start_length);
    if (!bytes)
        return std::nullopt;
    return text::decode_lossy(*bytes);
}

}  // namespace sites::pokerstars
