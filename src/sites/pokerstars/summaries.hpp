// The PokerStars hand-history folder's neighbours and contents: the
// "TournSummary" folder beside it, whether tournament summaries are there,
// and whether the newest hand history or summary is written in a language
// the readers do not read, as the readers judge it (LanguageTests). Each walk
// goes at most two folder levels down and reads only the start of one file.
// Reads the disk only; safe from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sites::pokerstars {

// What only the PokerStars readers can tell of the start of a file: whether
// the complete hands in it are written in a language they do not read, and
// whether it is a tournament summary in another language. The readers stand
// on site detection's types, so detection is handed their judgement
// (hands::pokerstars::language_tests).
struct LanguageTests {
    bool (*hands_in_another_language)(std::string_view start) = nullptr;
    bool (*summary_in_another_language)(std::string_view start) = nullptr;
};

// The "TournSummary" folder beside the "HandHistory" folder that is the given
// folder or holds it directly; nothing when there is none or it is missing.
std::optional<std::filesystem::path> tournament_summary_folder(const std::filesystem::path& hand_history);

// Whether a "TS....txt" file lies in the summaries folder or, failing that,
// in the hand-history folder, at most two levels down.
bool has_tournament_summaries(const std::filesystem::path& hand_history);

namespace newest_file {

// A file's modification time and path.
using Best = std::optional<std::pair<std::filesystem::file_time_type, std::filesystem::path>>;

// Makes `best` the newest file under `folder` (sub-folders while `depth` is
// above 0) whose name begins with `prefix` and ends with ".txt"; a file
// replaces it only when strictly newer.
void newest(const std::filesystem::path& folder, unsigned depth, std::string_view prefix, Best& best);

}  // namespace newest_file

// Whether the newest "HH" file under the folder is a hand history in another
// language.
bool newest_in_another_language(const std::filesystem::path& hand_history, const LanguageTests& tests);

// Whether the newest "TS" file under the folder, then the summaries folder,
// is a summary in another language.
bool summaries_in_another_language(const std::filesystem::path& hand_history, const LanguageTests& tests);

// The file's first 65,536 bytes as text, invalid UTF-8 replaced; nothing when
// it cannot be read.
std::optional<std::string> start_of(const std::filesystem::path& file);

}  // namespace sites::pokerstars
