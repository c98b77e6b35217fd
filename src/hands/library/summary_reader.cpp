// Reading a stored hand summary. Each record is a JSON object whose members
// may come in any order; members a record does not know are skipped, at every
// level. A record's present members are read first, in declaration order, and
// only then is the first missing required member reported, so that a value of
// the wrong kind is named before a member left out. Every fault remembers the
// path of the value it concerns; the text is walked again only when a read
// fails, to place the fault at the end of that value (for a missing member,
// the end of its object), where a reader that streams the text would stop.
#include <array>
#include <span>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "hands/hand_json.hpp"
#include "hands/library/hand_summary.hpp"
#include "hands/library/summary_scan.hpp"
#include "support/try.hpp"

namespace hands::library {
namespace {

using detail::Path;

struct Fault {
    json::Error error;
    Path path;
};

template <typename T>
using Read = std::expected<T, Fault>;

std::unexpected<Fault> fault(std::string message, Path path) {
    return std::unexpected(Fault{json::Error{std::move(message)}, std::move(path)});
}

Path inside(const Path& path, detail::PathStep step) {
    Path longer = path;
    longer.push_back(std::move(step));
    return longer;
}

// A reader of one JSON value that knows nothing of paths, made into one whose
// faults carry the path of the value it read.
template <typename Plain>
auto leaf(Plain plain) {
    return [plain](const json::Value& value, const Path& path) {
        using T = typename std::invoke_result_t<Plain, const json::Value&>::value_type;
        auto result = plain(value);
        return result ? Read<T>(std::move(*result)) : Read<T>(std::unexpected(Fault{result.error(), path}));
    };
}

template <typename Reader>
using read_type = typename std::invoke_result_t<Reader, const json::Value&, const Path&>::value_type;

std::string unknown_variant(std::string_view word, std::span<const std::string_view> names) {
    std::string message = "unknown variant `" + std::string(word) + "`, expected one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        message += i == 0 ? "`" : ", `";
        message += names[i];
        message += '`';
    }
    return message;
}

std::expected<std::uint8_t, json::Error> as_u8(const json::Value& value) {
    const bool integer = value.is_number_integer();
    if (!integer)
        return std::unexpected(json::invalid_type(value, "u8"));
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= 255
                                                 : value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= 255;
    if (!fits)
        return std::unexpected(json::Error{"invalid value: " + json::describe(value) + ", expected u8"});
    return static_cast<std::uint8_t>(value.get<std::uint64_t>());
}

// The members of one record's object, read by name.
class Record {
public:
    static Read<Record> of(const json::Value& value, Path path) {
        if (!value.is_object())
            return fault(json::invalid_type(value, "a map").message, std::move(path));
        return Record(value, std::move(path));
    }

    // A member that must be there; when it is not, T's default stands in
    // until finish() reports the first member missing.
    template <typename Reader>
    Read<read_type<Reader>> required(std::string_view name, Reader read) {
        const json::Value* member = find(name);
        if (member == nullptr) {
            if (!missing_)
                missing_ = std::string(name);
            return read_type<Reader>{};
        }
        return read(*member, inside(path_, std::string(name)));
    }

    // A member that may be left out or given as null.
    template <typename Reader>
    Read<std::optional<read_type<Reader>>> optional(std::string_view name, Reader read) {
        const json::Value* member = find(name);
        if (member == nullptr || member->is_null())
            return std::nullopt;
        return TRY(read(*member, inside(path_, std::string(name))));
    }

    // A member that may be left out; null is read like any other value.
    template <typename Reader>
    Read<read_type<Reader>> defaulted(std::string_view name, Reader read, read_type<Reader> fallback) {
        const json::Value* member = find(name);
        if (member == nullptr)
            return fallback;
        return read(*member, inside(path_, std::string(name)));
    }

    // The first required member that was not there, in declaration order.
    Read<void> finish() const {
        if (missing_)
            return fault("missing field `" + *missing_ + "`", path_);
        return {};
    }

private:
    Record(const json::Value& value, Path path) : value_(value), path_(std::move(path)) {}

    const json::Value* find(std::string_view name) const {
        const auto& members = value_.get_ref<const json::Value::object_t&>();
        const auto found = members.find(name);
        return found == members.end() ? nullptr : &found->second;
    }

    const json::Value& value_;
    Path path_;
    std::optional<std::string> missing_;
};

template <typename Reader>
Read<std::vector<read_type<Reader>>> read_list(const json::Value& value, const Path& path, Reader read) {
    if (!value.is_array())
        return fault(json::invalid_type(value, "a sequence").message, path);
    std::vector<read_type<Reader>> items;
    items.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index)
        items.push_back(TRY(read(value[index], inside(path, index))));
    return items;
}

Read<std::vector<Card>> read_cards(const json::Value& value, const Path& path) {
    return read_list(value, path, leaf(read_card));
}

// A fixed word of a closed list; `Enum` values follow the list's order.
template <typename Enum, std::size_t N>
auto named(const std::array<std::string_view, N>& names) {
    return [&names](const json::Value& value, const Path& path) -> Read<Enum> {
        auto word = json::as_string(value);
        if (!word)
            return std::unexpected(Fault{word.error(), path});
        for (std::size_t index = 0; index < N; ++index)
            if (names[index] == *word)
                return static_cast<Enum>(index);
        return fault(unknown_variant(*word, names), path);
    };
}

constexpr std::array<std::string_view, 10> position_names = {"btn", "sb", "bb", "utg", "utg1",
                                                             "utg2", "mp", "lj", "hj", "co"};
constexpr std::array<std::string_view, 2> source_names = {"folder", "imported"};
constexpr std::array<std::string_view, 5> street_move_names = {"fold", "check", "call", "bet", "raise"};
constexpr std::array<std::string_view, 4> preflop_move_names = {"fold", "check", "call", "raise"};

// A move names its variant under "kind", anywhere among its members; the
// object is taken whole, so every fault of a move is placed at its end.
// The same result with any fault placed at `path`.
template <typename T>
Read<T> at(Read<T> result, const Path& path) {
    if (!result)
        result.error().path = path;
    return result;
}

template <typename Move, std::size_t N>
Read<Move> read_move(const json::Value& value, const Path& path, const std::array<std::string_view, N>& names) {
    using Kind = typename Move::Kind;
    Record record = TRY(Record::of(value, path));
    Move move;
    move.kind = TRY(at(record.required("kind", named<Kind>(names)), path));
    TRY(record.finish());

    if constexpr (std::is_same_v<Move, PreflopMove>) {
        if (move.kind == Kind::raise)
            move.bet = TRY(at(record.required("bet", leaf(as_u8)), path));
    }
    if (move.kind != Kind::fold && move.kind != Kind::check)
        move.allIn = TRY(at(record.required("allIn", leaf(json::as_bool)), path));
    TRY(record.finish());
    return move;
}

Read<PreflopMove> read_preflop_move(const json::Value& value, const Path& path) {
    return read_move<PreflopMove>(value, path, preflop_move_names);
}

Read<StreetMove> read_street_move(const json::Value& value, const Path& path) {
    return read_move<StreetMove>(value, path, street_move_names);
}

Read<std::vector<StreetMove>> read_street_moves(const json::Value& value, const Path& path) {
    return read_list(value, path, read_street_move);
}

Read<std::vector<PreflopMove>> read_preflop_moves(const json::Value& value, const Path& path) {
    return read_list(value, path, read_preflop_move);
}

Read<HeroFinish> read_finish(const json::Value& value, const Path& path) {
    Record record = TRY(Record::of(value, path));
    HeroFinish finish;
    finish.place = TRY(record.optional("place", leaf(json::as_u32)));
    finish.prize = TRY(record.optional("prize", leaf(json::as_u64)));
    return finish;
}

Read<PreflopSpot> read_spot(const json::Value& value, const Path& path) {
    Record record = TRY(Record::of(value, path));
    PreflopSpot spot;
    spot.raises = TRY(record.required("raises", leaf(as_u8)));
    spot.callers = TRY(record.required("callers", leaf(as_u8)));
    spot.moves = TRY(record.required("moves", read_preflop_moves));
    TRY(record.finish());
    return spot;
}

Read<PostflopMoves> read_postflop(const json::Value& value, const Path& path) {
    Record record = TRY(Record::of(value, path));
    PostflopMoves moves;
    moves.flop = TRY(record.required("flop", read_street_moves));
    moves.turn = TRY(record.required("turn", read_street_moves));
    moves.river = TRY(record.required("river", read_street_moves));
    TRY(record.finish());
    return moves;
}

Read<HeroSummary> read_hero(const json::Value& value, const Path& path) {
    Record record = TRY(Record::of(value, path));
    const auto flag = leaf(json::as_bool);
    HeroSummary hero;
    hero.player = TRY(record.required("player", leaf(json::as_string)));
    hero.cards = TRY(record.required("cards", read_cards));
    hero.position = TRY(record.required("position", named<Position>(position_names)));
    hero.net = TRY(record.required("net", leaf(json::as_i64)));
    hero.sawFlop = TRY(record.required("sawFlop", flag));
    hero.showdown = TRY(record.required("showdown", flag));
    hero.finish = TRY(record.optional("finish", read_finish));
    hero.bounties = TRY(record.defaulted("bounties", leaf(json::as_u64), 0));
    hero.allInShown = TRY(record.defaulted("allInShown", flag, false));
    hero.preflop = TRY(record.optional("preflop", read_spot));
    hero.postflop = TRY(record.defaulted("postflop", read_postflop, PostflopMoves{}));
    hero.threeBet = TRY(record.optional("threeBet", flag));
    hero.foldToThreeBet = TRY(record.optional("foldToThreeBet", flag));
    hero.pfr = TRY(record.optional("pfr", flag));
    hero.collected = TRY(record.optional("collected", flag));
    hero.netAsPlayed = TRY(record.optional("netAsPlayed", leaf(json::as_i64)));
    TRY(record.finish());
    return hero;
}

Read<HandSummary> read_summary(const json::Value& value) {
    Record record = TRY(Record::of(value, Path{}));
    HandSummary summary;
    summary.id = TRY(record.required("id", leaf(json::as_u64)));
    summary.site = TRY(record.required("site", leaf(sites::read_site)));
    summary.playedAt = TRY(record.required("playedAt", leaf(read_site_time)));
    summary.table = TRY(record.required("table", leaf(json::as_string)));
    summary.format = TRY(record.required("format", leaf(read_format)));
    summary.maxSeats = TRY(record.required("maxSeats", leaf(as_u8)));
    summary.smallBlind = TRY(record.required("smallBlind", leaf(json::as_u64)));
    summary.bigBlind = TRY(record.required("bigBlind", leaf(json::as_u64)));
    summary.currency = TRY(record.optional("currency", leaf(read_currency)));
    summary.players = TRY(record.required("players", leaf(as_u8)));
    summary.hero = TRY(record.optional("hero", read_hero));
    summary.source = TRY(record.defaulted("source", named<HandSource>(source_names), HandSource::folder));
    summary.importId = TRY(record.optional("importId", leaf(json::as_i64)));
    summary.tournament = TRY(record.optional("tournament", leaf(read_tournament)));
    summary.board = TRY(record.defaulted("board", read_cards, std::vector<Card>{}));
    TRY(record.finish());
    return summary;
}

constexpr std::string_view duplicate_prefix = "duplicate field `";

// The parsed text. The JSON reader refuses any repeated member; only members
// the records read may not repeat, so a refused text is looked at again.
std::expected<json::Value, json::Error> parse(std::string_view text) {
    auto strict = json::parse(text, json::Duplicates::refuse);
    if (strict || !strict.error().message.starts_with(duplicate_prefix))
        return strict;
    if (auto repeated = detail::first_known_duplicate(text))
        return std::unexpected(std::move(*repeated));
    return json::parse(text, json::Duplicates::keep_last);
}

}  // namespace

std::expected<HandSummary, json::Error> HandSummary::deserialize(std::string_view text) {
    const json::Value value = TRY(parse(text));
    auto summary = read_summary(value);
    if (!summary) {
        const Fault& fault = summary.error();
        return std::unexpected(json::error_at(text, detail::end_of(text, fault.path), fault.error.message));
    }
    return std::move(*summary);
}

}  // namespace hands::library
