// The stored JSON of a session's four lists. Reading is forgiving by design:
// a list whose text does not read (not JSON, an element of the wrong form, a
// required key missing or a key given twice) is empty, never an error.
#include <nlohmann/json.hpp>

#include "db/sessions/session.hpp"
#include "json/json.hpp"
#include "support/try.hpp"

namespace db::sessions {

namespace {

// An empty list gives []. The writer of an item must leave one complete JSON value, since only the
// array around the items is opened and closed here.
template <typename Item, typename WriteItem>
std::string list_json(const std::vector<Item>& items, WriteItem write_item) {
    json::Writer out;
    out.begin_array();
    for (const Item& item : items)
        write_item(out, item);
    out.end_array();
    return out.take();
}

// Every element read with `read_item`; the first failure empties the list.
template <typename Item, typename ReadItem>
std::vector<Item> list_from(std::string_view text, ReadItem read_item) {
    auto value = json::parse(text);
    if (!value || !value->is_array())
        return {};
    std::vector<Item> items;
    for (const json::Value& element : *value) {
        // Items read before a bad one are dropped with it, so the caller gets the whole list or
        // nothing: of [6, 300, 2] read as table sizes, nothing remains.
        std::expected<Item, json::Error> item = read_item(element);
        if (!item)
            return {};
        items.push_back(std::move(*item));
    }
    return items;
}

// In each line the inner TRY finds the key and the outer one converts its value. Either failure
// leaves the function with its error, which list_from turns into an empty list.
std::expected<Stakes, json::Error> read_stakes(const json::Value& value) {
    Stakes stakes;
    stakes.small_blind = TRY(json::as_u64(*TRY(json::field(value, "smallBlind"))));
    stakes.big_blind = TRY(json::as_u64(*TRY(json::field(value, "bigBlind"))));
    return stakes;
}

// Only ms is required. A place or prize stays absent when optional_field gives a null pointer, but
// one that is given in the wrong form fails the whole finish.
std::expected<Finish, json::Error> read_finish(const json::Value& value) {
    Finish finish;
    finish.ms = TRY(json::as_i64(*TRY(json::field(value, "ms"))));
    if (const json::Value* place = TRY(json::optional_field(value, "place")))
        finish.place = TRY(json::as_u32(*place));
    if (const json::Value* prize = TRY(json::optional_field(value, "prize")))
        finish.prize = TRY(json::as_u64(*prize));
    return finish;
}

std::expected<std::uint8_t, json::Error> read_size(const json::Value& value) {
    std::uint64_t size = TRY(json::as_u64(value));
    // Checked before the narrowing cast, which would wrap: 256 would become 0, and 262 would pass
    // as a table of 6.
    if (size > 255)
        return std::unexpected(json::Error{"invalid value: " + json::describe(value) + ", expected u8"});
    return static_cast<std::uint8_t>(size);
}

}  // namespace

std::string tables_json(const std::vector<std::string>& tables) {
    return list_json(tables, [](json::Writer& out, const std::string& table) { out.value(table); });
}

std::string stakes_json(const std::vector<Stakes>& stakes) {
    // Blinds of 50 and 100 are stored as {"smallBlind":50,"bigBlind":100}. The key names must stay
    // the ones read_stakes asks for, or stored lists would read back empty.
    return list_json(stakes, [](json::Writer& out, const Stakes& s) {
        out.begin_object().key("smallBlind").value(s.small_blind).key("bigBlind").value(s.big_blind).end_object();
    });
}

std::string max_seats_json(const std::vector<std::uint8_t>& max_seats) {
    // Widened because uint8_t is a character type, and the size has to be written as a number.
    return list_json(max_seats, [](json::Writer& out, std::uint8_t size) { out.value(unsigned{size}); });
}

std::string finishes_json(const std::vector<Finish>& finishes) {
    return list_json(finishes, [](json::Writer& out, const Finish& f) {
        out.begin_object().key("ms").value(f.ms).key("place");
        if (f.place)
            out.value(unsigned{*f.place});
        else
            out.value(nullptr);
        out.key("prize").value(f.prize).end_object();
    });
}

std::vector<std::string> tables_from(std::string_view text) {
    return list_from<std::string>(text, [](const json::Value& v) { return json::as_string(v); });
}

std::vector<Stakes> stakes_from(std::string_view text) {
    return list_from<Stakes>(text, read_stakes);
}

std::vector<std::uint8_t> max_seats_from(std::string_view text) {
    return list_from<std::uint8_t>(text, read_size);
}

std::vector<Finish> finishes_from(std::string_view text) {
    return list_from<Finish>(text, read_finish);
}

}  // namespace db::sessions
