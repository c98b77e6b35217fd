/*
 * Feeds the text through a SAX parse and follows its position with a stack of open objects and
 * arrays plus the path to the current value. A key picks the shape of the value after it, opening
 * a container stores that shape in its frame, and closing one pops the frame before the value is
 * ended. A callback that returns false halts the parse, which is how both the duplicate search and
 * the end-of-value search stop early. The parse's own result is ignored: what counts is what the
 * scanner recorded by then.
 */
#include "hands/library/summary_scan.hpp"

#include <algorithm>
#include <array>
#include <span>

#include <nlohmann/json.hpp>

#include "json/tracked_text.hpp"

namespace hands::library::detail {
namespace {

using json::ReadProgress;
using json::TrackedIterator;

// The record a value of the summary stands for, by where it sits.
enum class Shape {
    other,  // a value no record reads: its members may repeat
    summary,
    site_time,
    tournament,
    hero,
    finish,
    spot,
    postflop,
    preflop_moves,  // arrays
    street_moves,
    preflop_move,  // tagged objects
    street_move,
};

// A member left at the default shape is still checked for repeats itself; only what lies inside
// its value is not.
struct Member {
    std::string_view name;
    Shape shape = Shape::other;
};

// A name missing from these tables may repeat without stopping the scan. For example "source"
// given twice is a duplicate, while {"a":1,"a":2} as the value of "source" passes.
constexpr std::array summary_members = {
    Member{"id"},         Member{"site"},     Member{"playedAt", Shape::site_time},
    Member{"table"},      Member{"format"},   Member{"maxSeats"},
    Member{"smallBlind"}, Member{"bigBlind"}, Member{"currency"},
    Member{"players"},    Member{"hero", Shape::hero}, Member{"source"},
    Member{"importId"},   Member{"tournament", Shape::tournament}, Member{"board"},
};
constexpr std::array site_time_members = {Member{"local"}, Member{"zone"}};
constexpr std::array tournament_members = {Member{"id"}, Member{"buyIn"}, Member{"level"}, Member{"buyInCents"},
                                           Member{"currency"}};
constexpr std::array hero_members = {
    Member{"player"},   Member{"cards"},    Member{"position"},   Member{"net"},
    Member{"sawFlop"},  Member{"showdown"}, Member{"finish", Shape::finish},
    Member{"bounties"}, Member{"allInShown"}, Member{"preflop", Shape::spot},
    Member{"postflop", Shape::postflop}, Member{"threeBet"}, Member{"foldToThreeBet"},
    Member{"pfr"},      Member{"collected"}, Member{"netAsPlayed"},
};
constexpr std::array finish_members = {Member{"place"}, Member{"prize"}};
constexpr std::array spot_members = {Member{"raises"}, Member{"callers"}, Member{"moves", Shape::preflop_moves}};
constexpr std::array postflop_members = {Member{"flop", Shape::street_moves}, Member{"turn", Shape::street_moves},
                                         Member{"river", Shape::street_moves}};

std::span<const Member> members_of(Shape shape) {
    switch (shape) {
    case Shape::summary: return summary_members;
    case Shape::site_time: return site_time_members;
    case Shape::tournament: return tournament_members;
    case Shape::hero: return hero_members;
    case Shape::finish: return finish_members;
    case Shape::spot: return spot_members;
    case Shape::postflop: return postflop_members;
    default: return {};
    }
}

// Arrays of moves are the only ones whose elements get a shape. An array found where an object was
// expected, such as "hero": [...], therefore yields elements in which nothing is checked.
Shape element_shape(Shape array) {
    if (array == Shape::preflop_moves)
        return Shape::preflop_move;
    if (array == Shape::street_moves)
        return Shape::street_move;
    return Shape::other;
}

// The members a tagged move reads beside "kind", by its kind; none for an
// unknown kind, whose fault is the kind itself.
std::span<const std::string_view> move_fields(Shape shape, std::string_view kind) {
    // These are static because the returned span points into them after the call ends.
    static constexpr std::array<std::string_view, 1> all_in = {"allIn"};
    static constexpr std::array<std::string_view, 2> bet_and_all_in = {"bet", "allIn"};
    if (kind == "call" || (kind == "bet" && shape == Shape::street_move))
        return all_in;
    // The two arrays differ in type, so one branch is made a span explicitly to give the
    // conditional a common type.
    if (kind == "raise")
        return shape == Shape::preflop_move ? std::span<const std::string_view>(bet_and_all_in) : all_in;
    return {};
}

std::string duplicate(std::string_view name) {
    return "duplicate field `" + std::string(name) + "`";
}

// Walks a summary text once, knowing which record each object stands for.
// It stops at the first duplicate of a member a record reads, and, when given
// a path, as soon as the value at that path has been read.
class Scanner {
public:
    Scanner(std::string_view text, const ReadProgress& progress, const Path* target)
        : text_(text), progress_(progress), target_(target) {}

    bool null() { return scalar(); }
    bool boolean(bool) { return scalar(); }
    // A number has no closing character, so its token ends only once the lexer has looked at what
    // follows. The flag passes this on to where the end offset is worked out.
    bool number_integer(std::int64_t) { return scalar(true); }
    bool number_unsigned(std::uint64_t) { return scalar(true); }
    bool number_float(double, const std::string&) { return scalar(true); }
    bool binary(nlohmann::json::binary_t&) { return scalar(); }
    bool string(std::string& text);
    bool start_object(std::size_t) { return open(false); }
    bool start_array(std::size_t) { return open(true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& name);
    // Returning false ends the parse without an exception, and whatever was found before the
    // malformed part stands.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

    std::optional<json::Error> duplicate_found() && { return std::move(duplicate_); }
    std::optional<std::size_t> end_found() const { return end_; }

private:
    struct Frame {
        Shape shape = Shape::other;
        bool is_array = false;
        std::size_t next_index = 0;
        // Repeats must be kept: the last name is the member whose value is being read, and closing
        // a move counts how often a field occurs.
        std::vector<std::string> names;  // members seen, in order, repeats included
        std::optional<std::string> kind;  // a move's "kind", when a string
    };

    std::size_t read() const { return progress_.read(); }
    void begin_value();
    bool end_value(bool number = false);
    bool scalar(bool number = false) {
        begin_value();
        return end_value(number);
    }
    bool open(bool is_array);
    bool close();
    bool fail(std::size_t offset, std::string message) {
        duplicate_ = json::error_at(text_, offset, std::move(message));
        return false;
    }

    std::string_view text_;
    const ReadProgress& progress_;
    const Path* target_;
    std::vector<Frame> frames_;
    // Steps to the innermost value that has begun but not ended; empty while that value is the
    // root.
    Path path_;
    // Starts as the summary because the root has neither a key nor a parent array to set it.
    Shape pending_shape_ = Shape::summary;  // the shape of the value about to start
    std::optional<json::Error> duplicate_;
    std::optional<std::size_t> end_;
};

// Must run before the value's frame is pushed, while the top frame is still its parent. The second
// move on the flop gets the path "hero", "postflop", "flop", 1. The root adds no step.
void Scanner::begin_value() {
    if (frames_.empty())
        return;
    Frame& parent = frames_.back();
    if (parent.is_array) {
        // Array elements have no key to set the shape, so it is set again for each one; otherwise
        // a shape left by a key inside the previous element would carry over.
        pending_shape_ = element_shape(parent.shape);
        path_.emplace_back(parent.next_index++);
    } else {
        path_.emplace_back(parent.names.back());
    }
}

// The path is compared before its last step is dropped, since it still names the value that just
// ended. A container gets here only from its close, so the end recorded for it covers all its
// contents.
bool Scanner::end_value(bool number) {
    if (target_ != nullptr && path_ == *target_) {
        end_ = progress_.value_end(number);
        return false;
    }
    // Only the root ends with an empty path, as it never added a step.
    if (!path_.empty())
        path_.pop_back();
    return true;
}

// Notes the kind of a move for use when the move closes. A "kind" that is not a string leaves it
// unset, and the close then checks no fields.
bool Scanner::string(std::string& text) {
    if (!frames_.empty() && !frames_.back().is_array) {
        Frame& parent = frames_.back();
        const bool is_move = parent.shape == Shape::preflop_move || parent.shape == Shape::street_move;
        if (is_move && parent.names.back() == "kind")
            parent.kind = text;
    }
    return scalar();
}

// For ordinary records a repeat is caught here, at the second key. For moves only "kind" can be
// judged this early, because which other fields matter depends on it.
bool Scanner::key(std::string& name) {
    Frame& object = frames_.back();
    const bool is_move = object.shape == Shape::preflop_move || object.shape == Shape::street_move;
    const bool seen = std::find(object.names.begin(), object.names.end(), name) != object.names.end();
    // Cleared first so that an unknown member, or any member of a move, does not inherit the shape
    // of the member before it.
    pending_shape_ = Shape::other;
    if (is_move) {
        if (name == "kind" && seen)
            return fail(read(), duplicate(name));
    } else {
        for (const Member& member : members_of(object.shape)) {
            if (member.name != name)
                continue;
            if (seen)
                return fail(read(), duplicate(name));
            pending_shape_ = member.shape;
        }
    }
    object.names.push_back(std::move(name));
    return true;
}

bool Scanner::open(bool is_array) {
    begin_value();
    frames_.push_back(Frame{.shape = pending_shape_, .is_array = is_array});
    return true;
}

// A move is read whole before its kind is known, so a repeated member of its
// variant shows only once the object has closed.
bool Scanner::close() {
    // Moved out because popping the stack destroys the frame, while its names and kind are still
    // needed below.
    const Frame object = std::move(frames_.back());
    frames_.pop_back();
    if (!object.is_array && object.kind) {
        // With a preflop move {"kind":"raise","bet":5,"bet":9}, "bet" counts 2 and is reported at
        // the offset reached when the object closed. If both fields repeat, "bet" is named first.
        for (std::string_view field : move_fields(object.shape, *object.kind))
            if (std::count(object.names.begin(), object.names.end(), field) > 1)
                return fail(read(), duplicate(field));
    }
    return end_value();
}

// Both iterators share one progress object, and the scanner holds a reference to the same one, so
// the offset it asks for in a callback is how far the parser has read at that moment.
template <typename Run>
void scan(std::string_view text, Run run) {
    ReadProgress progress(text);
    try {
        run(TrackedIterator(text.data(), &progress), TrackedIterator(text.data() + text.size(), &progress),
            progress);
    } catch (const std::exception&) {
        // The parsed value already stood; a scan that cannot finish finds nothing.
    }
}

}  // namespace

// Without a target path, only a duplicate, malformed text or the end of the text stops the scan.
std::optional<json::Error> first_known_duplicate(std::string_view text) {
    std::optional<json::Error> found;
    scan(text, [&](TrackedIterator begin, TrackedIterator end, const ReadProgress& progress) {
        Scanner scanner(text, progress, nullptr);
        nlohmann::json::sax_parse(begin, end, &scanner);
        found = std::move(scanner).duplicate_found();
    });
    return found;
}

std::size_t end_of(std::string_view text, const Path& path) {
    std::size_t end = text.size();
    scan(text, [&](TrackedIterator begin, TrackedIterator stop, const ReadProgress& progress) {
        Scanner scanner(text, progress, &path);
        nlohmann::json::sax_parse(begin, stop, &scanner);
        // A duplicate that a record reads, met before the target, also halts the scan and so gives
        // the text's length. Where an unknown member repeats, the first value reached by the path
        // wins.
        end = scanner.end_found().value_or(text.size());
    });
    return end;
}

}  // namespace hands::library::detail
