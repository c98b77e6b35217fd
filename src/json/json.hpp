// The project's JSON layer over nlohmann-json: a strict reader that keeps
// integers and fractions apart, refuses duplicate members when asked and
// names the line and column of a fault; exact writers (compact or two-space
// pretty) whose numbers use the shortest round-trip form ("1e21", "0.1",
// "2.0"); and typed field readers whose errors use the wording records quote
// ("missing field `x`"). All functions are safe to call from any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace json {

// An untyped JSON value. Objects keep their members sorted by byte order of
// their names; integers (signed or unsigned 64-bit) and fractions (double)
// stay distinct kinds.
using Value = nlohmann::json;

// Whether two values are the same: like Value's own ==, except that an
// integer never equals a fraction (1 and 1.0 differ). Signed and unsigned
// integers compare by value; objects by members, arrays element by element.
bool equal(const Value& a, const Value& b);

// A reading fault: what went wrong and where (1-based line and column; both 0
// when the fault has no place in a text, as for typed reads of a value).
struct Error {
    std::string message;
    std::size_t line = 0;
    std::size_t column = 0;

    // "message at line L column C", or the bare message when there is no place.
    std::string text() const;
};

// The error placed just after the first `read` bytes of `text`: the line
// (from 1) and the column (the bytes read on that line).
Error error_at(std::string_view text, std::size_t read, std::string message);

enum class Duplicates {
    refuse,     // a member name twice in one object is a fault: "duplicate field `x`"
    keep_last,  // the later member wins
};

// Reads one JSON value that may be surrounded only by whitespace. Trailing
// characters are refused ("trailing characters"), as is an empty text.
std::expected<Value, Error> parse(std::string_view text, Duplicates duplicates = Duplicates::refuse);

// --- Writing -------------------------------------------------------------

enum class Style { compact, pretty };

// Appends `text` as a JSON string: quotation mark and backslash escaped, line
// feed, carriage return, tab, backspace and form feed by their short forms,
// other control characters as lower-case "\u00xx"; "/" and non-ASCII raw.
void write_string(std::string& out, std::string_view text);

// Appends a fraction in the shortest form that reads back to the same value,
// always with a fraction part or an exponent: 2.0, 0.1, 1e21, 5e-324, 1e16,
// 1000000000000000.0, 0.0001, 0.00001, 1e-6. Infinities and NaN are written
// as null.
void write_double(std::string& out, double value);

// Writes an untyped value whole, members in the value's (sorted) order.
std::string write(const Value& value, Style style = Style::compact);

// A streaming writer for records whose members must appear in a declared
// order. Calls must nest properly; keys are given before each member value.
//
//   json::Writer w(json::Style::pretty);
//   w.begin_object().key("id").value(7).key("name").value("x").end_object();
//   std::string text = w.take();
class Writer {
public:
    explicit Writer(Style style = Style::compact);

    Writer& begin_object();
    Writer& end_object();
    Writer& begin_array();
    Writer& end_array();
    Writer& key(std::string_view name);

    Writer& value(std::nullptr_t);
    Writer& value(bool flag);
    Writer& value(std::string_view text);
    Writer& value(const char* text) { return value(std::string_view(text)); }
    Writer& value(const std::string& text) { return value(std::string_view(text)); }
    Writer& value(double number);
    Writer& value(std::int64_t number);
    Writer& value(std::uint64_t number);
    Writer& value(int number) { return value(static_cast<std::int64_t>(number)); }
    Writer& value(long long number) { return value(static_cast<std::int64_t>(number)); }
    Writer& value(unsigned number) { return value(static_cast<std::uint64_t>(number)); }
    Writer& value(unsigned long long number) { return value(static_cast<std::uint64_t>(number)); }
    Writer& value(const Value& untyped);

    // An optional member value: null when empty.
    template <typename T>
    Writer& value(const std::optional<T>& maybe) {
        return maybe ? value(*maybe) : value(nullptr);
    }

    // The text written so far; the writer is left empty.
    std::string take();

private:
    void before_value();
    void newline_and_indent();

    Style style_;
    std::string out_;
    // One entry per open container: whether it has a member or element yet.
    std::string open_;  // 'o' object without members, 'O' object with, 'a' / 'A' likewise for arrays
    bool after_key_ = false;
};

// --- Typed reading of values --------------------------------------------
// Errors are plain messages with no place ("missing field `id`",
// "invalid type: string \"x\", expected u64").

// The member `name` of an object; "missing field `name`" when absent,
// "invalid type: ..., expected a map" when `object` is not an object.
std::expected<const Value*, Error> field(const Value& object, std::string_view name);

// The member `name` when present and not null.
std::expected<const Value*, Error> optional_field(const Value& object, std::string_view name);

std::expected<std::uint64_t, Error> as_u64(const Value& value);
std::expected<std::int64_t, Error> as_i64(const Value& value);
std::expected<std::uint32_t, Error> as_u32(const Value& value);
// Read as a u64 first (so that a negative number's error names u64), then
// refused above 255: "invalid value: integer `300`, expected u8".
std::expected<std::uint8_t, Error> as_u8(const Value& value);
std::expected<double, Error> as_f64(const Value& value);  // integers widen to double
std::expected<bool, Error> as_bool(const Value& value);
std::expected<std::string, Error> as_string(const Value& value);

// "invalid type: <value described>, expected <expected>", the error of a
// value of the wrong kind ("a sequence", "a map", "struct Clock").
Error invalid_type(const Value& value, std::string_view expected);

// The error of a value that should be one of the words `names`: for a string,
// "unknown variant `word`, expected one of `a`, `b`, `c`" ("expected `a` or
// `b`" for two words); for any other value, "invalid type: <value>, expected
// one of ..." with the same list.
Error unknown_variant(const Value& value, std::span<const std::string_view> names);

// Describes a value for "invalid type" messages, exactly: string "x" (with
// escapes), integer `5`, floating point `1.5`, boolean `true`, null,
// sequence, map.
std::string describe(const Value& value);

}  // namespace json
