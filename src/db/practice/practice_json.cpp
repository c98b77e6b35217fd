/*
 * Turns practice records into JSON and back. Each reader wraps its value in PracticeFields, checks
 * the shape once and then takes the fields by index and name, so the same code serves the object
 * and the array form. Hands read their spot and spots read their seats through the same public
 * readers, and TRY ends the whole read at the first error. The writers nest in the same way but
 * produce the object form only. Ranges that belong to the game, such as seat numbers and card
 * texts, are left to check.
 */
#include <limits>

#include <nlohmann/json.hpp>

#include "db/practice/practice.hpp"
#include "support/try.hpp"

namespace db::practice {

namespace {

// The fields of a record, read from an object by name or from an array of
// exactly the values in field order.
class PracticeFields {
public:
    // Keeps a reference to the value and a view of the record name, so both must outlive this
    // object. count has to equal the number of fields the reader asks for.
    PracticeFields(const json::Value& value, std::string_view record, std::size_t count)
        : value_(value), record_(record), count_(count) {}

    // Must succeed before any field is read: required and optional index an array without testing
    // its length. An array for a seat needs all five values, so an absent hand kind has to be
    // written there as null.
    std::expected<void, json::Error> check_shape() const {
        if (value_.is_array()) {
            if (value_.size() != count_)
                return std::unexpected(json::Error{"invalid length " + std::to_string(value_.size()) +
                                                   ", expected struct " + std::string(record_) + " with " +
                                                   std::to_string(count_) + " elements"});
            return {};
        }
        if (!value_.is_object())
            return std::unexpected(json::invalid_type(value_, "struct " + std::string(record_)));
        return {};
    }

    // The value of field number `index` named `name`; missing fields are refused.
    std::expected<const json::Value*, json::Error> required(std::size_t index, std::string_view name) const {
        if (value_.is_array())
            return &value_[index];
        return json::field(value_, name);
    }

    // The value, or null when absent or null.
    std::expected<const json::Value*, json::Error> optional(std::size_t index, std::string_view name) const {
        // Gives a null pointer for a JSON null, the same answer an object gives for a missing key,
        // so callers test only the pointer.
        if (value_.is_array())
            return value_[index].is_null() ? nullptr : &value_[index];
        return json::optional_field(value_, name);
    }

private:
    const json::Value& value_;
    std::string_view record_;
    std::size_t count_;
};

// Separates two refusals by how the message of as_u64 starts: a value of the wrong type is
// reported again with "u8" as the expected type, and other failures count as invalid values. The
// number 256 is read well by as_u64 but exceeds 255, so it is refused before the cast could turn
// it into 0.
std::expected<std::uint8_t, json::Error> read_practice_u8(const json::Value& value) {
    const auto number = json::as_u64(value);
    if (!number && number.error().message.starts_with("invalid type"))
        return std::unexpected(json::invalid_type(value, "u8"));
    if (!number || *number > std::numeric_limits<std::uint8_t>::max())
        return std::unexpected(json::Error{"invalid value: " + json::describe(value) + ", expected u8"});
    return static_cast<std::uint8_t>(*number);
}

std::expected<std::vector<std::string>, json::Error> read_card_texts(const json::Value& value) {
    if (!value.is_array())
        return std::unexpected(json::invalid_type(value, "a sequence"));
    std::vector<std::string> texts;
    // Any string is taken here, even one that is no card; an element that is not a string ends the
    // read.
    for (const json::Value& element : value)
        texts.push_back(TRY(json::as_string(element)));
    return texts;
}

void write_card_texts(json::Writer& out, const std::vector<std::string>& texts) {
    out.begin_array();
    for (const std::string& text : texts)
        out.value(text);
    out.end_array();
}

}  // namespace

std::expected<PracticeSeat, json::Error> read_seat(const json::Value& value) {
    const PracticeFields fields(value, "PracticeSeat", 5);
    // The indexes below follow the field order of the array form and the names the object form, so
    // a new field needs both, and a new count above.
    TRY(fields.check_shape());
    PracticeSeat seat;
    seat.seat = TRY(read_practice_u8(*TRY(fields.required(0, "seat"))));
    seat.cards = TRY(read_card_texts(*TRY(fields.required(1, "cards"))));
    seat.win = TRY(json::as_f64(*TRY(fields.required(2, "win"))));
    seat.tie = TRY(json::as_f64(*TRY(fields.required(3, "tie"))));
    // The pointer is null when no hand was made, and made then stays empty, which differs from
    // kind 0.
    if (const json::Value* made = TRY(fields.optional(4, "made")))
        seat.made = TRY(read_practice_u8(*made));
    return seat;
}

std::expected<PracticeSpot, json::Error> read_spot(const json::Value& value) {
    const PracticeFields fields(value, "PracticeSpot", 4);
    TRY(fields.check_shape());
    PracticeSpot spot;
    const json::Value* seats = TRY(fields.required(0, "seats"));
    if (!seats->is_array())
        return std::unexpected(json::invalid_type(*seats, "a sequence"));
    // One bad seat refuses the whole spot; an empty list is read without error, as the number of
    // seats is not judged here.
    for (const json::Value& seat : *seats)
        spot.seats.push_back(TRY(read_seat(seat)));
    spot.board = TRY(read_card_texts(*TRY(fields.required(1, "board"))));
    spot.exact = TRY(json::as_bool(*TRY(fields.required(2, "exact"))));
    spot.deals = TRY(json::as_u32(*TRY(fields.required(3, "deals"))));
    return spot;
}

std::expected<PracticeHand, json::Error> read_hand(const json::Value& value) {
    const PracticeFields fields(value, "PracticeHand", 4);
    TRY(fields.check_shape());
    PracticeHand hand;
    hand.id = TRY(json::as_i64(*TRY(fields.required(0, "id"))));
    hand.name = TRY(json::as_string(*TRY(fields.required(1, "name"))));
    hand.saved_at = TRY(json::as_string(*TRY(fields.required(2, "savedAt"))));
    hand.spot = TRY(read_spot(*TRY(fields.required(3, "spot"))));
    return hand;
}

void write_seat(json::Writer& out, const PracticeSeat& seat) {
    // The cast makes the seat go out as a number, because std::uint8_t is normally a character
    // type. The key "cards" is left open for the array written next.
    out.begin_object().key("seat").value(static_cast<unsigned>(seat.seat)).key("cards");
    write_card_texts(out, seat.cards);
    out.key("win").value(seat.win).key("tie").value(seat.tie).key("made");
    // The key "made" is already out, so both branches must write a value.
    if (seat.made)
        out.value(static_cast<unsigned>(*seat.made));
    else
        out.value(nullptr);
    out.end_object();
}

void write_spot(json::Writer& out, const PracticeSpot& spot) {
    out.begin_object().key("seats").begin_array();
    for (const PracticeSeat& seat : spot.seats)
        write_seat(out, seat);
    out.end_array().key("board");
    write_card_texts(out, spot.board);
    out.key("exact").value(spot.exact).key("deals").value(static_cast<unsigned>(spot.deals)).end_object();
}

void write_hand(json::Writer& out, const PracticeHand& hand) {
    out.begin_object().key("id").value(hand.id).key("name").value(hand.name).key("savedAt").value(hand.saved_at);
    out.key("spot");
    write_spot(out, hand.spot);
    out.end_object();
}

// This text is what the store keeps, and restore compares it with the stored text as a whole. A
// change in key order or number format would make equal spots look different there.
std::string spot_json(const PracticeSpot& spot) {
    json::Writer out;
    write_spot(out, spot);
    return out.take();
}

}  // namespace db::practice
