/*
 * Turns a hand into JSON through a streaming writer, and reads some of its parts back from parsed
 * JSON values. write_hand fixes the order of the keys and hands each nested part to a helper that
 * writes exactly one value, so a helper must be called right after a key or inside an array. The
 * readers go the other way and return the first error they meet. Enum words are written and
 * matched through the same key functions, which keeps the two directions in step.
 */
#include "hands/hand_json.hpp"

#include <array>

#include "support/try.hpp"

namespace hands {

namespace {

void write_cards(json::Writer& out, const std::vector<Card>& cards) {
    out.begin_array();
    for (const Card& card : cards)
        out.value(card.text());
    out.end_array();
}

void write_hole_cards(json::Writer& out, const HoleCards& hole) {
    out.begin_object().key("player").value(hole.player).key("cards");
    write_cards(out, hole.cards);
    out.end_object();
}

void write_payouts(json::Writer& out, const std::vector<Payout>& payouts) {
    out.begin_array();
    for (const Payout& payout : payouts)
        out.begin_object().key("player").value(payout.player).key("amount").value(payout.amount).end_object();
    out.end_array();
}

// The members depend on the tag: a raise has "by" and "to", a fold or check has neither sum, and
// every other kind has "amount". A raise with `by` 4 and `to` 6 ends in "by":4,"to":6 and has no
// "amount", so a consumer must look at the kind before it reads a sum.
void write_action_kind(json::Writer& out, const ActionKind& kind) {
    using Tag = ActionKind::Tag;
    out.begin_object().key("kind").value(action_key(kind.tag));
    if (kind.tag == Tag::raise)
        out.key("by").value(kind.by).key("to").value(kind.to);
    else if (kind.tag != Tag::fold && kind.tag != Tag::check)
        out.key("amount").value(kind.amount);
    out.end_object();
}

// "kind" holds a nested object that has a "kind" key of its own, so the word for the action sits
// two levels down.
void write_action(json::Writer& out, const Action& action) {
    out.begin_object()
        .key("street").value(street_key(action.street))
        .key("player").value(action.player)
        .key("kind");
    write_action_kind(out, action.kind);
    out.key("allIn").value(action.allIn).end_object();
}

// The braces in unsigned{...} refuse a narrowing conversion at compile time, so a seat number type
// that no longer fits unsigned would stop the build instead of losing digits.
void write_seat(json::Writer& out, const Seat& seat) {
    out.begin_object()
        .key("number").value(unsigned{seat.number})
        .key("player").value(seat.player)
        .key("stack").value(seat.stack)
        .key("sittingOut").value(seat.sittingOut)
        .end_object();
}

void write_finish(json::Writer& out, const Finish& finish) {
    out.begin_object().key("player").value(finish.player).key("place");
    // The key "place" is already out at this point, so both branches must write a value; an
    // unplaced finish gives null.
    if (finish.place)
        out.value(unsigned{*finish.place});
    else
        out.value(nullptr);
    out.key("prize").value(finish.prize).end_object();
}

// Calls `write_item` once per element inside the array, so that function must write one whole
// value and no key. An empty vector gives [].
template <typename Item, typename WriteItem>
void write_list(json::Writer& out, const std::vector<Item>& items, WriteItem write_item) {
    out.begin_array();
    for (const Item& item : items)
        write_item(out, item);
    out.end_array();
}

json::Error error(std::string message) {
    return json::Error{std::move(message)};
}

// The word read against a fixed list of names, with the message of a value
// outside the list.
template <typename Enum, std::size_t N>
std::expected<Enum, json::Error> read_named(const json::Value& value, const std::array<Enum, N>& values,
                                            std::string_view (*name_of)(Enum)) {
    // A value that is not a string fails here with the error of as_string, before any name is
    // compared.
    std::string word = TRY(json::as_string(value));
    // The comparison is exact, including case, and takes its spelling from `name_of`, so renaming
    // a key there changes what is accepted here too.
    for (Enum candidate : values)
        if (name_of(candidate) == word)
            return candidate;
    std::string message = "unknown variant `" + word + "`, expected one of ";
    // Only the first name goes without a leading comma. For the two table formats and the word "x"
    // the message is: unknown variant `x`, expected one of `regular`, `fastFold`.
    for (std::size_t i = 0; i < N; ++i) {
        message += i == 0 ? "`" : ", `";
        message += name_of(values[i]);
        message += '`';
    }
    return std::unexpected(error(std::move(message)));
}

}  // namespace

// Callers write the key first, so an absent currency still has to produce a value.
void write_currency(json::Writer& out, std::optional<Currency> currency) {
    if (currency)
        out.value(currency_key(*currency));
    else
        out.value(nullptr);
}

void write_format(json::Writer& out, TableFormat format) {
    out.value(format_key(format));
}

void write_site_time(json::Writer& out, const SiteTime& time) {
    out.begin_object().key("local").value(time.local).key("zone").value(time.zone).end_object();
}

void write_tournament(json::Writer& out, const std::optional<Tournament>& tournament) {
    if (!tournament) {
        out.value(nullptr);
        return;
    }
    out.begin_object()
        .key("id").value(tournament->id)
        .key("buyIn").value(tournament->buyIn)
        .key("level").value(unsigned{tournament->level})
        .key("buyInCents").value(tournament->buyInCents)
        .key("currency");
    write_currency(out, tournament->currency);
    out.end_object();
}

// Several chains end in a bare key, and the next call supplies its value. Moving or removing one
// of these calls without its key would pair the key with the wrong value.
void write_hand(json::Writer& out, const Hand& hand) {
    out.begin_object().key("site").value(sites::name(hand.site)).key("id").value(hand.id);
    // Key and value are written together under the test, so an absent number leaves no key waiting
    // for a value; "cashDrop" below works the same way.
    if (hand.siteNumber)
        out.key("siteNumber").value(*hand.siteNumber);
    out.key("format");
    write_format(out, hand.format);
    out.key("smallBlind").value(hand.smallBlind).key("bigBlind").value(hand.bigBlind).key("currency");
    write_currency(out, hand.currency);
    out.key("playedAt");
    write_site_time(out, hand.playedAt);
    out.key("table").value(hand.table)
        .key("maxSeats").value(unsigned{hand.maxSeats})
        .key("buttonSeat").value(unsigned{hand.buttonSeat})
        .key("seats");
    write_list(out, hand.seats, write_seat);
    out.key("hero");
    if (hand.hero)
        write_hole_cards(out, *hand.hero);
    else
        out.value(nullptr);
    out.key("actions");
    write_list(out, hand.actions, write_action);
    out.key("board");
    write_cards(out, hand.board);
    out.key("shown");
    // Each shown hand has the same shape as "hero", an object with "player" and "cards".
    write_list(out, hand.shown, write_hole_cards);
    out.key("uncalled");
    write_payouts(out, hand.uncalled);
    out.key("collected");
    write_payouts(out, hand.collected);
    out.key("totalPot").value(hand.totalPot).key("rake").value(hand.rake).key("tournament");
    write_tournament(out, hand.tournament);
    out.key("finishes");
    write_list(out, hand.finishes, write_finish);
    out.key("bounties");
    write_payouts(out, hand.bounties);
    if (hand.cashDrop)
        out.key("cashDrop").value(*hand.cashDrop);
    out.end_object();
}

std::string hand_json(const Hand& hand) {
    json::Writer out(json::Style::compact);
    write_hand(out, hand);
    return out.take();
}

std::expected<Card, json::Error> read_card(const json::Value& value) {
    std::string text = TRY(json::as_string(value));
    if (auto card = Card::parse(text))
        return *card;
    // write_string appends the rejected text quoted and escaped, so quotes or control characters
    // in it cannot blur where it ends.
    std::string message = "not a card: ";
    json::write_string(message, text);
    return std::unexpected(error(std::move(message)));
}

std::expected<Currency, json::Error> read_currency(const json::Value& value) {
    // The order here is the order in the error message. A currency left off this list is refused
    // on reading even if currency_key has a word for it.
    static constexpr std::array currencies = {Currency::eur, Currency::usd, Currency::gbp, Currency::cad};
    return read_named(value, currencies, currency_key);
}

std::expected<std::optional<Currency>, json::Error> read_optional_currency(const json::Value& object,
                                                                           std::string_view name) {
    const json::Value* member = TRY(json::optional_field(object, name));
    // None is returned only for an absent value; one that is present but is no known currency
    // fails in read_currency below.
    if (!member)
        return std::optional<Currency>();
    return TRY(read_currency(*member));
}

std::expected<TableFormat, json::Error> read_format(const json::Value& value) {
    static constexpr std::array formats = {TableFormat::regular, TableFormat::fastFold};
    return read_named(value, formats, format_key);
}

// In each line the inner TRY finds the member and the outer one converts it, so a missing key and
// a wrong type both end the read. The strings are taken as they are, with no check that they form
// a time or a zone.
std::expected<SiteTime, json::Error> read_site_time(const json::Value& value) {
    SiteTime time;
    time.local = TRY(json::as_string(*TRY(json::field(value, "local"))));
    time.zone = TRY(json::as_string(*TRY(json::field(value, "zone"))));
    return time;
}

// Members are looked up by name, so their order in the object does not matter and other keys are
// not looked at. The first member that fails, in the order of the code, decides the error.
std::expected<Tournament, json::Error> read_tournament(const json::Value& value) {
    Tournament tournament;
    tournament.id = TRY(json::as_u64(*TRY(json::field(value, "id"))));
    tournament.buyIn = TRY(json::as_string(*TRY(json::field(value, "buyIn"))));
    tournament.level = TRY(json::as_u32(*TRY(json::field(value, "level"))));
    // Without cents the field keeps its initial state, while cents of the wrong type fail the
    // whole tournament.
    if (const json::Value* cents = TRY(json::optional_field(value, "buyInCents")))
        tournament.buyInCents = TRY(json::as_u64(*cents));
    tournament.currency = TRY(read_optional_currency(value, "currency"));
    return tournament;
}

}  // namespace hands
