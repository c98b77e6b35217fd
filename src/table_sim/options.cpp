/*
 * Turns the simulator's argument list into an Options value or a message that says why it was
 * refused. read_options walks the list in pairs and passes numeric values to read_whole or
 * read_number, which answer with nothing when the form is wrong, and it words the refusal itself.
 * Numbers that are well formed but too small for the width or the pause are raised to the least
 * value instead of being refused. The folder is checked last, because it may come from the
 * environment or from an argument. The environment value is passed in, so the result depends on
 * the parameters alone.
 */
#include "table_sim/options.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "text/text.hpp"

namespace table_sim {

namespace {

// Only `a` is folded, so `b` must already be in lower case; a capital in `b` would never match.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    // Equal lengths are required first, which also keeps the index below within `b`.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds the letters A to Z by arithmetic, so the result does not depend on the locale, and
        // other bytes are compared unchanged.
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

// An optional "+", then decimal digits only, at most 4294967295.
std::optional<std::uint32_t> read_whole(std::string_view text) {
    // std::from_chars accepts no plus sign, so it is removed here. Only one is taken off: "++5"
    // fails the digit test below.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Refuses both an empty value and a lone "+".
    if (text.empty())
        return std::nullopt;
    // Refuses "-5", " 5" and "12a" as a whole, before the conversion, which by itself would stop
    // at the first other character and keep the digits before it.
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With only digits left, the error to expect is overflow: 4294967295 is accepted and
    // 4294967296 is not. Leading zeros do no harm, so "007" gives 7.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Shared by the options read with read_number, so that their refusals are worded alike.
std::string needs_a_number(std::string_view name, std::string_view value) {
    return fmt::format("{} needs a number, not {}", name, text::debug_quoted(value));
}

}  // namespace

// Takes the sign off, handles the special words, checks the characters, converts the rest and puts
// the sign back at the end: "-1.5e3" becomes 1500 and then -1500. An empty result means a wrong
// form. A number too large or too small for a double is still accepted, so callers that need a
// finite value must test for that themselves.
std::optional<double> read_number(std::string_view text) {
    std::string_view unsigned_part = text;
    bool negative = false;
    // The sign is kept apart because std::from_chars takes no plus, and because the words below
    // may carry a sign as well.
    if (!unsigned_part.empty() && (unsigned_part.front() == '+' || unsigned_part.front() == '-')) {
        negative = unsigned_part.front() == '-';
        unsigned_part.remove_prefix(1);
    }
    // The words are tested before the character check, which would refuse their letters.
    if (same_ignoring_case(unsigned_part, "inf") || same_ignoring_case(unsigned_part, "infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // A sign before "nan" is accepted and has no effect.
    if (same_ignoring_case(unsigned_part, "nan"))
        return std::numeric_limits<double>::quiet_NaN();
    // Catches an empty text and a lone sign, and makes the front() call further down valid.
    if (unsigned_part.empty())
        return std::nullopt;
    // Keeps out other spellings that std::from_chars would take by itself, such as "nan(1)", as
    // well as blanks, commas and hexadecimal letters.
    for (char c : unsigned_part)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return std::nullopt;
    // One sign has been removed already. Without this test "+-5" would pass, because
    // std::from_chars reads a leading minus.
    if (unsigned_part.front() == '+' || unsigned_part.front() == '-')
        return std::nullopt;
    double value = 0;
    // The general format takes both plain and exponent forms, such as "0.5" and "5e-1", and always
    // uses a point, whatever the locale.
    auto [end, error] = std::from_chars(unsigned_part.data(), unsigned_part.data() + unsigned_part.size(), value,
                                        std::chars_format::general);
    // The whole text must be used up. "1.2.3" stops after "1.2" and "1e" after "1", so both are
    // refused. A text without any digit, such as ".", leaves the end at the start and is refused
    // here too.
    if (end != unsigned_part.data() + unsigned_part.size())
        return std::nullopt;
    // On this error std::from_chars leaves `value` untouched, so the result has to be chosen here.
    if (error == std::errc::result_out_of_range) {
        // Too large gives infinity and too small zero, as the standard form reads them.
        bool tiny = unsigned_part.find_first_of("eE") != std::string_view::npos &&
                    unsigned_part.find('-', unsigned_part.find_first_of("eE")) != std::string_view::npos;
        // The sign of the exponent decides: "1e-999" gives 0, and "1e999", with no minus after its
        // e, gives infinity.
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    // Applied last, so it covers the replaced values too: "-1e999" gives negative infinity.
    return negative ? -value : value;
}

// Width 792 gives 546, the default 997 gives 687.3, rounded to 687, and the least width 474 gives
// 326.8, rounded to 327, which equals least_height. A change to the proportions or to the least
// width therefore calls for a new least_height.
double height_for(double width) {
    return std::round(546 * width / 792);
}

// Starts from the defaults in Options and overwrites them pair by pair. The first bad pair ends
// the reading with its message, so later mistakes are not reported, and a missing folder is
// mentioned only when all pairs were accepted.
std::expected<Options, std::string> read_options(std::span<const std::string> args,
                                                 std::optional<std::string> environment_folder) {
    Options options;
    // Set before the loop so that a --folder argument replaces it.
    if (environment_folder)
        options.folder = *environment_folder;
    // Advances by a name and its value together. The value is never examined as a name, so in
    // "--folder --site" the folder becomes "--site".
    for (std::size_t at = 0; at < args.size(); at += 2) {
        const std::string& name = args[at];
        // An odd count leaves the last name without a value. This is tested before the name
        // itself, so an unknown option in last place is told that it needs a value.
        if (at + 1 >= args.size())
            return std::unexpected(fmt::format("{} needs a value", name));
        const std::string& value = args[at + 1];
        if (name == "--folder") {
            options.folder = value;
        } else if (name == "--site") {
            // The comparison is exact, so "Winamax" with a capital is refused.
            if (value == "pokerstars")
                options.site = sites::SiteId::pokerstars;
            else if (value == "winamax")
                options.site = sites::SiteId::winamax;
            else
                return std::unexpected(fmt::format("--site is pokerstars or winamax, not {}", text::debug_quoted(value)));
        } else if (name == "--copy") {
            // Any value from 0 to 4294967295 is taken, with an optional plus sign. Without this
            // option `copy` stays empty, which differs from 0.
            auto copy = read_whole(value);
            if (!copy)
                return std::unexpected(fmt::format("--copy needs a whole number, not {}", text::debug_quoted(value)));
            options.copy = *copy;
        } else if (name == "--app") {
            // Read by the same rules as --copy; only the wording of the refusal differs. Whether
            // such a process exists is not looked at here.
            auto app = read_whole(value);
            if (!app)
                return std::unexpected(fmt::format("--app needs a process number, not {}", text::debug_quoted(value)));
            options.app = *app;
        } else if (name == "--page") {
            options.page = value;
        } else if (name == "--at") {
            // Splits at the first comma only. "10,20,30" leaves "20,30" for the second number,
            // which read_number refuses because of its comma.
            auto comma = value.find(',');
            if (comma == std::string::npos)
                return std::unexpected(std::string("--at needs x,y"));
            // read_number accepts no blanks, so trimming is what makes "10, 20" valid.
            auto x = read_number(text::trim(std::string_view(value).substr(0, comma)));
            auto y = read_number(text::trim(std::string_view(value).substr(comma + 1)));
            // Both halves must be numbers: ",20" and "10," fail, since an empty text is not one.
            if (!x || !y)
                return std::unexpected(std::string("--at needs x,y"));
            // Negative coordinates are kept as given, so "-20,40" is a valid corner.
            options.at = std::pair(*x, *y);
        } else if (name == "--width") {
            auto width = read_number(value);
            // An endless width makes no window.
            if (!width || std::isinf(*width))
                return std::unexpected(needs_a_number(name, value));
            // "300" and "-5" become 474, while "800" stays. Not-a-number needs its own test,
            // because every comparison with it is false and it would otherwise get past the lower
            // bound.
            options.width = std::isnan(*width) || *width < least_width ? least_width : *width;
        } else if (name == "--every") {
            auto every = read_number(value);
            // An endless pause (or one no clock can count) would never play a hand.
            if (!every || std::isinf(*every) || *every > 1e9)
                return std::unexpected(needs_a_number(name, value));
            // The same rule as for the width: "0.05" and "nan" both become 0.2 seconds.
            // Not-a-number reaches this line because its comparison with the upper limit above is
            // false.
            options.every = std::chrono::duration<double>(std::isnan(*every) || *every < least_every ? least_every : *every);
        } else if (name == "--wander") {
            // Only the exact word "yes" turns this on. Any other value turns it off and is not
            // refused, so a later "no" undoes an earlier "yes".
            options.wander = value == "yes";
        } else if (name == "--scale") {
            // Only the form is checked and the number is stored as read, without the lower bound
            // that --width and --every have.
            auto scale = read_number(value);
            if (!scale)
                return std::unexpected(needs_a_number(name, value));
            options.scale = *scale;
        } else if (name == "--side-panel") {
            // The reverse of the --wander test, because this one is on by default: only the exact
            // word "no" turns it off.
            options.side_panel = value != "no";
        } else if (name == "--boxes") {
            // Follows the --wander rule: "yes" turns it on and anything else leaves it off.
            options.boxes = value == "yes";
        } else if (name == "--lab" || name == "--table" || name == "--hands") {
            // These names are recognised so that the user gets a more telling message than for an
            // unknown option. They are refused whatever their value.
            return std::unexpected(fmt::format("{} is for a debug build", name));
        } else {
            // A misspelt name ends the reading instead of being passed over, so its value cannot
            // be dropped unnoticed.
            return std::unexpected(fmt::format("unknown option {}", name));
        }
    }
    // Placed after the loop because either source may supply the folder. An empty --folder value
    // replaces the one from the environment and so ends here as well, as does an environment
    // variable set to nothing.
    if (options.folder.empty())
        return std::unexpected(std::string("no folder: pass --folder, or set TARSK_HUD_SIM"));
    return options;
}

}  // namespace table_sim
