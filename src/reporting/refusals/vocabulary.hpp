// The shape of a refused hand-history line: the words of the site's own
// hand-history format and its punctuation stay, digit runs become "N", cards
// in brackets "[cards]", and every other word (screen names, table names)
// "<?>". Vocabularies are plain values, built once and read from any thread.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace reporting::refusals {

struct Vocabulary {
    std::set<std::string, std::less<>> words;  // exact, case-sensitive
    std::set<char32_t> punctuation;

    // The vocabulary of a format's phrases: their words (runs of letters and
    // apostrophes holding a letter) and their punctuation, with "/,.:()".
    static Vocabulary from_phrases(const std::vector<std::string_view>& phrases);
};

// The words of one phrase: its pieces between characters that are neither
// letters nor apostrophes, that hold at least one letter.
std::vector<std::string> words_of(std::string_view phrase);

// The shape of `line` in `vocabulary`.
std::string mask_line(std::string_view line, const Vocabulary& vocabulary);

}  // namespace reporting::refusals
