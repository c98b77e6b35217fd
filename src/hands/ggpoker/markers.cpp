/*
 * Reads a marker line from the outside in: the starred frame, then a leading run word, then the
 * name, which is looked up in a fixed table. The table entry also decides whether a run word is
 * allowed. What follows the closing stars is handed back unparsed as a view into the caller's
 * line, so it is valid only as long as that line's text.
 */
#include "hands/ggpoker/markers.hpp"

#include "hands/cut.hpp"
#include "hands/ggpoker/refusals.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

namespace {

bool only_capitals(std::string_view word) {
    if (word.empty())
        return false;
    for (char c : word)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

struct KnownName {
    std::string_view text;
    MarkerName name;
    // When true, a FIRST or SECOND before the name refuses the marker, as in SECOND SUMMARY.
    bool plain_only;
};

constexpr KnownName known_names[] = {
    {"FLOP", MarkerName::flop, false},          {"TURN", MarkerName::turn, false},
    {"RIVER", MarkerName::river, false},        {"HOLE CARDS", MarkerName::hole_cards, true},
    {"SHOWDOWN", MarkerName::showdown, false},  {"SUMMARY", MarkerName::summary, true},
};

}  // namespace

std::expected<Marker, std::string_view> read_marker(std::string_view line) {
    std::string_view rest = line;
    if (!take_prefix(rest, "*** "))
        return std::unexpected(refusals::unreadable_marker);
    auto close = cut_first(rest, " ***");
    if (!close)
        return std::unexpected(refusals::unreadable_marker);
    Marker marker;
    // Trimming also turns a blank tail into an empty one, which the check on non-board markers
    // below accepts.
    marker.remainder = text::trim_start(close->after);

    // "FIRST FLOP", "SECOND SHOWDOWN": a first word in capitals names the
    // run; any run past the second is one the reader cannot follow.
    std::string_view name = close->before;
    if (std::size_t blank = name.find(' '); blank != std::string_view::npos) {
        std::string_view word = name.substr(0, blank);
        if (word == "SECOND" || word == "FIRST") {
            marker.run = word == "SECOND" ? Run::second : Run::first;
            name = name.substr(blank + 1);
        } else if (word != "HOLE" && only_capitals(word)) {
            return std::unexpected(refusals::run_more_than_twice);
        }
    }
    const KnownName* known = nullptr;
    for (const KnownName& candidate : known_names)
        if (candidate.text == name)
            known = &candidate;
    if (!known || (known->plain_only && marker.run != Run::plain))
        return std::unexpected(refusals::unknown_marker);
    marker.name = known->name;
    bool board = marker.name == MarkerName::flop || marker.name == MarkerName::turn || marker.name == MarkerName::river;
    if (!board && !marker.remainder.empty())
        return std::unexpected(refusals::unreadable_marker);
    return marker;
}

}  // namespace hands::ggpoker
