/*
 * Reduces a line to a shape that keeps known words and punctuation and hides the rest. Bracketed
 * parts first collapse to one placeholder character, then each piece between spaces is kept with
 * its digits masked or becomes "<?>", and last the placeholders are written out as "[cards]".
 * Vocabulary and line are split into letter runs by the same rule, so a word matches only when
 * spelled alike, case included.
 */
#include "reporting/refusals/vocabulary.hpp"

#include "reporting/refusals/mask_digits.hpp"
#include "text/text.hpp"

namespace reporting::refusals {

namespace {

// The private-use character that stands for a bracketed part while a line
// is masked.
constexpr char32_t placeholder = U'\uE000';
constexpr std::string_view placeholder_utf8 = "\xEE\x80\x80";
constexpr std::string_view cards = "[cards]";
constexpr std::string_view unknown = "<?>";
constexpr std::u32string_view extra_punctuation = U"/,.:()";

std::u32string decode(std::string_view text) {
    std::u32string decoded;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (auto c = text::next_scalar(text, pos))
            decoded += *c;
        else
            ++pos;  // a byte that is no character is left out
    }
    return decoded;
}

std::string encode(std::u32string_view text) {
    std::string encoded;
    for (char32_t c : text)
        text::append_utf8(encoded, c);
    return encoded;
}

// The apostrophe belongs to the word, so "doesn't" is one entry and not two.
bool in_word(char32_t c) {
    return text::is_alphabetic(c) || c == U'\'';
}

// Whether every letter run of `word` is a known word and every other
// character a digit, the placeholder or known punctuation.
bool recognised(std::u32string_view word, const Vocabulary& vocabulary) {
    // One unknown run makes the whole word unknown. For "folds(2)", "folds" is looked up as a
    // word, both brackets as punctuation, and the digit passes.
    std::size_t i = 0;
    while (i < word.size()) {
        if (in_word(word[i])) {
            std::size_t end = i;
            bool has_letter = false;
            while (end < word.size() && in_word(word[end]))
                has_letter |= text::is_alphabetic(word[end++]);
            if (has_letter && !vocabulary.words.contains(encode(word.substr(i, end - i))))
                return false;
            // A run of apostrophes alone is judged as punctuation. from_phrases never adds the
            // apostrophe there, so with its vocabulary such a run is unknown.
            if (!has_letter)
                for (std::size_t k = i; k < end; ++k)
                    if (!vocabulary.punctuation.contains(word[k]))
                        return false;
            i = end;
            continue;
        }
        // Only ASCII digits pass as digits, because mask_digits hides only those; another numeral
        // would otherwise stay readable in the shape.
        const char32_t c = word[i];
        if (!(c >= U'0' && c <= U'9') && c != placeholder && !vocabulary.punctuation.contains(c))
            return false;
        ++i;
    }
    return true;
}

}  // namespace

std::vector<std::string> words_of(std::string_view phrase) {
    std::vector<std::string> words;
    std::u32string piece;
    bool has_letter = false;
    // Ends the current piece; one without a letter, such as a lone apostrophe, is dropped. It must
    // also run after the loop, or a phrase's last word would be lost.
    auto finish = [&] {
        if (has_letter)
            words.push_back(encode(piece));
        piece.clear();
        has_letter = false;
    };
    for (char32_t c : decode(phrase)) {
        if (in_word(c)) {
            piece += c;
            has_letter |= text::is_alphabetic(c);
        } else {
            finish();
        }
    }
    finish();
    return words;
}

Vocabulary Vocabulary::from_phrases(const std::vector<std::string_view>& phrases) {
    Vocabulary vocabulary;
    for (std::string_view phrase : phrases) {
        for (std::string& word : words_of(phrase))
            vocabulary.words.insert(std::move(word));
        // Numerals are left out of the punctuation, so a number in a phrase does not make its
        // characters known.
        for (char32_t c : decode(phrase))
            if (!text::is_alphabetic(c) && !text::is_numeric(c) && c != U'\'' && !text::is_white_space(c))
                vocabulary.punctuation.insert(c);
    }
    vocabulary.punctuation.insert(extra_punctuation.begin(), extra_punctuation.end());
    return vocabulary;
}

std::string mask_line(std::string_view line, const Vocabulary& vocabulary) {
    // Placeholders already in the line go; then each bracketed part (to the
    // line's end when unclosed) becomes one.
    std::u32string text;
    // Left in, such a character would be recognised and come out as "[cards]".
    for (char32_t c : decode(line))
        if (c != placeholder)
            text += c;
    std::u32string bracketed;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'[') {
            bracketed += text[i];
            continue;
        }
        // The placeholder is no white space, so "[Ah Kd]" stays one piece in the split below,
        // joined to any text that touches it.
        bracketed += placeholder;
        // The first closing bracket ends the part, so brackets do not nest: "[a [b] c]" leaves "
        // c]" to be judged as ordinary text.
        const std::size_t close = text.find(U']', i);
        if (close == std::u32string::npos)
            break;
        i = close;
    }

    std::vector<std::string> items;
    // True while the last item is a bare "<?>", which the next unknown word then replaces. With
    // only "folds" known, "big bad Bob: folds" goes from "<?>" to "<?>" again, then to "<?>:", and
    // ends as "<?>: folds".
    bool last_is_plain_unknown = false;
    std::size_t i = 0;
    while (i < bracketed.size()) {
        while (i < bracketed.size() && text::is_white_space(bracketed[i]))
            ++i;
        if (i >= bracketed.size())
            break;
        std::size_t end = i;
        while (end < bracketed.size() && !text::is_white_space(bracketed[end]))
            ++end;
        const std::u32string_view word = std::u32string_view(bracketed).substr(i, end - i);
        i = end;
        if (recognised(word, vocabulary)) {
            // Digits are masked only after the word was recognised; with "$" known, "$12.50"
            // becomes "$N.N".
            items.push_back(mask_digits(encode(word)));
            last_is_plain_unknown = false;
            continue;
        }
        // A run of unknown words is one "<?>"; a ":" or "," ends the run.
        if (last_is_plain_unknown)
            items.pop_back();
        const char32_t last = word.back();
        if (last == U':' || last == U',') {
            // The cast loses nothing, since the character is one of two ASCII marks.
            items.push_back(std::string(unknown) + static_cast<char>(last));
            last_is_plain_unknown = false;
        } else {
            items.push_back(std::string(unknown));
            last_is_plain_unknown = true;
        }
    }

    std::string shape;
    for (const std::string& item : items) {
        if (!shape.empty())
            shape += ' ';
        shape += item;
    }
    // The placeholders are written out last, because the letters and brackets of "[cards]" would
    // themselves have to pass the vocabulary if they stood in the line earlier.
    std::string written;
    std::size_t from = 0;
    while (true) {
        const std::size_t found = shape.find(placeholder_utf8, from);
        // Without a further placeholder the count is npos, which appends the rest of the shape
        // before the loop ends.
        written.append(shape, from, found == std::string::npos ? std::string::npos : found - from);
        if (found == std::string::npos)
            break;
        written.append(cards);
        from = found + placeholder_utf8.size();
    }
    return written;
}

}  // namespace reporting::refusals
