// Naming players by seat. Each seat line ("Seat 3: anna ($5 in chips)") gives
// a rename of its player to "Seat 3"; the user, "Hero", keeps the name. A
// line is rewritten at most once, with the longest old name that fits it
// (so "5f3c2a" is not taken for "5f3c"), in one of the places a name stands:
// the start of a play line, after "Dealt to ", after a seat label, or after
// ") returned to ".
//
// The rename runs in two passes. The first decides, on the original text
// only, where each line's name lies and which rename it takes (a placeholder
// for the new name); the second writes the new names. No player's new name
// can therefore be taken for another player's old one, even when a player is
// literally called like another seat ("Seat 4" sitting in seat 3). The
// "Seat N: " label of a seat line, and of a seat line of the summary, is
// never a player's name: only the name after it is renamed. Nor are the
// site's own words at the start of a line ("Dealt to ", "Total pot ", a
// marker), so that a player called "Dealt" or "Total" leaves them alone.
#include "hands/ggpoker/by_seat.hpp"

#include <algorithm>
#include <optional>

#include "hands/cut.hpp"
#include "text/text.hpp"

namespace hands::ggpoker {

namespace {

constexpr std::string_view seat_prefix = "Seat ";
constexpr std::string_view sitting_out = " is sitting out";
constexpr std::string_view in_chips = " in chips)";
constexpr std::string_view dealt_to_prefix = "Dealt to ";
constexpr std::string_view returned_to = ") returned to ";
constexpr std::string_view summary_marker = "*** SUMMARY ***";
constexpr std::size_t shortest_seat_line = 15;
constexpr std::size_t no_rename = static_cast<std::size_t>(-1);

struct Rename {
    std::string_view old_name;  // views into the caller's block
    std::string new_name;
    bool holds_returned_to = false;  // the old name holds ") returned to "
};

// A seat line's seat number text and player.
struct SeatForm {
    std::string_view number;
    std::string_view player;
};

std::optional<SeatForm> seat_form(std::string_view line) {
    if (line.size() >= sitting_out.size())
        take_suffix(line, sitting_out);
    if (line.size() < shortest_seat_line || !begins(line, seat_prefix) || !ends(line, in_chips))
        return std::nullopt;
    auto label = cut_first(line.substr(seat_prefix.size()), ": ");
    if (!label || !text::parse_uint<std::uint8_t>(label->before))
        return std::nullopt;
    std::string_view rest = label->after;
    rest.remove_suffix(in_chips.size());  // the ": " lies before the ending, which holds no colon
    auto name = cut_last(rest, " (");
    if (!name)
        return std::nullopt;
    return SeatForm{label->before, name->before};
}

// The length of "Seat " NUMBER ": " at the start of the line, NUMBER a seat
// number; 0 when the line begins otherwise.
std::size_t label_length(std::string_view line) {
    if (!begins(line, seat_prefix))
        return 0;
    std::size_t colon = find_text(line.substr(seat_prefix.size()), ": ");
    if (colon == std::string_view::npos || !text::parse_uint<std::uint8_t>(line.substr(seat_prefix.size(), colon)))
        return 0;
    return seat_prefix.size() + colon + 2;
}

// Whether a name that ends at `end` ends there: at the end of the line, before
// a blank, or before a colon where one may follow.
bool name_ends_at(std::string_view line, std::size_t end, bool colon_may_follow) {
    return end == line.size() || line[end] == ' ' || (colon_may_follow && line[end] == ':');
}

bool name_at(std::string_view line, std::size_t at, std::string_view name, bool colon_may_follow) {
    return at <= line.size() && begins(line.substr(at), name) && name_ends_at(line, at + name.size(), colon_may_follow);
}

// Whether the text after the line's last ") returned to " is exactly `name`.
// Found from the end, without a search: the separator cannot overlap itself,
// so the line must end with the separator and the name, and the name must not
// hold the separator (that is known for each rename beforehand).
bool returned_to_name(std::string_view line, const Rename& rename) {
    std::string_view name = rename.old_name;
    return !rename.holds_returned_to && line.size() >= name.size() + returned_to.size() && ends(line, name) &&
           ends(line.substr(0, line.size() - name.size()), returned_to);
}

// Lines the reader takes as the site's own before it looks for a player's
// name at their start: whatever they begin with is no player.
constexpr std::string_view site_line_starts[] = {"*** ", "Dealt to ", "Uncalled bet (", "Cash Drop to Pot : total "};

bool begins_with_site_words(std::string_view line) {
    for (std::string_view start : site_line_starts)
        if (begins(line, start))
            return true;
    return false;
}

// One line's places where a name may stand, found once for all renames. A
// line of the summary, or one the reader takes as the site's own, has no
// player's name at its start.
struct NamePlaces {
    NamePlaces(std::string_view line, bool in_summary)
        : line(line), name_may_start(!in_summary && !begins_with_site_words(line)) {
        if (begins(line, seat_prefix)) {
            std::size_t colon = find_text(line, ": ");
            if (colon != std::string_view::npos)
                after_seat_label = colon + 2;
        }
        dealt = begins(line, dealt_to_prefix);
    }

    // Where the rename's old name stands in the line, by the first place that fits it.
    std::optional<std::size_t> find(const Rename& rename) const {
        std::string_view name = rename.old_name;
        if (name_may_start && name_at(line, 0, name, true))
            return 0;
        if (dealt && name_at(line, dealt_to_prefix.size(), name, true))
            return dealt_to_prefix.size();
        if (after_seat_label && name_at(line, *after_seat_label, name, false))
            return after_seat_label;
        if (returned_to_name(line, rename))
            return line.size() - name.size();
        return std::nullopt;
    }

    std::string_view line;
    bool name_may_start;
    std::optional<std::size_t> after_seat_label;
    bool dealt = false;
};

// Where the old name of a rename stands in a line, and which rename it is.
struct Placeholder {
    std::size_t rename = no_rename;
    std::size_t at = 0;
    std::size_t length = 0;
};

// First pass: the placeholder of every line, decided on the original text.
std::vector<Placeholder> placeholders(std::span<const NumberedLine> block, const std::vector<bool>& seat_lines,
                                      std::span<const Rename> renames) {
    std::vector<Placeholder> found(block.size());
    bool in_summary = false;
    for (std::size_t i = 0; i < block.size(); ++i) {
        std::string_view line = block[i].text;
        if (begins(line, summary_marker))
            in_summary = true;
        std::size_t label = seat_lines[i] || in_summary ? label_length(line) : 0;
        NamePlaces places(line, in_summary);
        for (std::size_t r = 0; r < renames.size(); ++r) {
            std::string_view old_name = renames[r].old_name;
            std::optional<std::size_t> at;
            if (label > 0) {
                if (name_at(line, label, old_name, false))
                    at = label;
            } else {
                at = places.find(renames[r]);
            }
            if (at) {
                found[i] = Placeholder{r, *at, old_name.size()};
                break;
            }
        }
    }
    return found;
}

// Second pass: the block with each placeholder written as its new name.
SeatNamedBlock written(std::span<const NumberedLine> block, std::span<const Placeholder> found,
                       std::span<const Rename> renames) {
    std::size_t size = block.size();
    for (std::size_t i = 0; i < block.size(); ++i) {
        size += block[i].text.size();
        if (found[i].rename != no_rename)
            size += renames[found[i].rename].new_name.size() - found[i].length;
    }
    std::string text;
    text.reserve(size);
    std::vector<SeatNamedBlock::LineSpan> spans;
    spans.reserve(block.size());
    for (std::size_t i = 0; i < block.size(); ++i) {
        if (i > 0)
            text += '\n';
        std::size_t offset = text.size();
        std::string_view line = block[i].text;
        const Placeholder& placeholder = found[i];
        if (placeholder.rename == no_rename) {
            text += line;
        } else {
            text += line.substr(0, placeholder.at);
            text += renames[placeholder.rename].new_name;
            text += line.substr(placeholder.at + placeholder.length);
        }
        spans.push_back({block[i].number, offset, text.size() - offset});
    }
    return SeatNamedBlock(std::move(text), spans);
}

}  // namespace

SeatNamedBlock by_seat(std::span<const NumberedLine> block) {
    std::vector<Rename> renames;
    std::vector<bool> seat_lines(block.size(), false);
    for (std::size_t i = 0; i < block.size(); ++i) {
        auto form = seat_form(block[i].text);
        if (!form)
            continue;
        seat_lines[i] = true;
        if (form->player == "Hero")
            continue;
        std::string new_name = std::string(seat_prefix) + std::string(form->number);
        if (form->player != new_name)
            renames.push_back(Rename{form->player, std::move(new_name),
                                     find_text(form->player, returned_to) != std::string_view::npos});
    }
    std::stable_sort(renames.begin(), renames.end(),
                     [](const Rename& a, const Rename& b) { return a.old_name.size() > b.old_name.size(); });
    std::vector<Placeholder> found =
        renames.empty() ? std::vector<Placeholder>(block.size()) : placeholders(block, seat_lines, renames);
    return written(block, found, renames);
}

SeatNamedBlock::SeatNamedBlock(std::string text, std::span<const LineSpan> spans) : text_(std::move(text)) {
    lines_.reserve(spans.size());
    for (const LineSpan& span : spans)
        lines_.push_back(NumberedLine{span.number, std::string_view(text_).substr(span.offset, span.size)});
}

SeatNamedBlock::SeatNamedBlock(const SeatNamedBlock& other) : text_(other.text_), lines_(other.lines_) {
    take_views_from(other);
}

SeatNamedBlock::SeatNamedBlock(SeatNamedBlock&& other) noexcept {
    *this = std::move(other);
}

SeatNamedBlock& SeatNamedBlock::operator=(const SeatNamedBlock& other) {
    if (this != &other) {
        text_ = other.text_;
        lines_ = other.lines_;
        take_views_from(other);
    }
    return *this;
}

SeatNamedBlock& SeatNamedBlock::operator=(SeatNamedBlock&& other) noexcept {
    if (this != &other) {
        const char* old_base = other.text_.data();
        text_ = std::move(other.text_);
        lines_ = std::move(other.lines_);
        // A short text moves its bytes, not its buffer: point the views at the new place.
        for (NumberedLine& line : lines_)
            line.text = std::string_view(text_.data() + (line.text.data() - old_base), line.text.size());
        other.text_.clear();
        other.lines_.clear();
    }
    return *this;
}

void SeatNamedBlock::take_views_from(const SeatNamedBlock& other) {
    for (NumberedLine& line : lines_)
        line.text = std::string_view(text_.data() + (line.text.data() - other.text_.data()), line.text.size());
}

std::string SeatNamedBlock::take_text() {
    lines_.clear();
    return std::move(text_);
}

}  // namespace hands::ggpoker
