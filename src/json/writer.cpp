/*
 * Appends JSON text to `out_` as calls arrive, with `open_` as a stack of one letter per open
 * container: `o` or `a` while it is empty, `O` or `A` once it has an item. That letter decides
 * commas and line breaks. In an object `key` writes the separator and must precede each value; in
 * an array `before_value` does it. `take` hands over the text and resets the writer.
 */
#include <charconv>

#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace json {
namespace {

template <typename Integer>
void write_integer(std::string& out, Integer number) {
    // The longest 64-bit integers take 20 characters, sign included, so the conversion cannot run
    // out of room.
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, end);
}

bool is_object(char open) {
    return open == 'o' || open == 'O';
}

}  // namespace

Writer::Writer(Style style) : style_(style) {}

Writer& Writer::begin_object() {
    // Runs before the push, so that the comma and indent belong to the enclosing container.
    before_value();
    out_ += '{';
    open_ += 'o';
    return *this;
}

Writer& Writer::end_object() {
    if (open_.empty())
        return *this;
    // Read before the pop, which discards it. The indent comes after the pop, so the bracket lines
    // up with the container's own level; an empty object stays `{}` in pretty style too.
    const bool had_members = open_.back() == 'O';
    open_.pop_back();
    if (had_members)
        newline_and_indent();
    out_ += '}';
    return *this;
}

Writer& Writer::begin_array() {
    before_value();
    out_ += '[';
    open_ += 'a';
    return *this;
}

Writer& Writer::end_array() {
    if (open_.empty())
        return *this;
    const bool had_elements = open_.back() == 'A';
    open_.pop_back();
    if (had_elements)
        newline_and_indent();
    out_ += ']';
    return *this;
}

Writer& Writer::key(std::string_view name) {
    // A key outside an object writes nothing.
    if (open_.empty() || !is_object(open_.back()))
        return *this;
    if (open_.back() == 'O')
        out_ += ',';
    open_.back() = 'O';
    newline_and_indent();
    write_string(out_, name);
    out_ += style_ == Style::pretty ? ": " : ":";
    after_key_ = true;
    return *this;
}

Writer& Writer::value(std::nullptr_t) {
    before_value();
    out_ += "null";
    return *this;
}

Writer& Writer::value(bool flag) {
    before_value();
    out_ += flag ? "true" : "false";
    return *this;
}

Writer& Writer::value(std::string_view text) {
    before_value();
    write_string(out_, text);
    return *this;
}

// Whole numbers keep a fraction (3 gives `3.0`); NaN and the infinities become `null`.
Writer& Writer::value(double number) {
    before_value();
    write_double(out_, number);
    return *this;
}

Writer& Writer::value(std::int64_t number) {
    before_value();
    write_integer(out_, number);
    return *this;
}

Writer& Writer::value(std::uint64_t number) {
    before_value();
    write_integer(out_, number);
    return *this;
}

// Writes a whole tree by calling itself for each element and member, so stack use grows with
// nesting. Null and discarded values both end as `null`.
Writer& Writer::value(const Value& untyped) {
    switch (untyped.type()) {
    case Value::value_t::boolean:
        return value(untyped.get<bool>());
    case Value::value_t::number_integer:
        return value(untyped.get<std::int64_t>());
    case Value::value_t::number_unsigned:
        return value(untyped.get<std::uint64_t>());
    case Value::value_t::number_float:
        return value(untyped.get<double>());
    case Value::value_t::string:
        return value(untyped.get_ref<const std::string&>());
    case Value::value_t::array:
        begin_array();
        for (const Value& element : untyped.get_ref<const Value::array_t&>())
            value(element);
        return end_array();
    case Value::value_t::object:
        begin_object();
        for (const auto& [name, member] : untyped.get_ref<const Value::object_t&>())
            key(name).value(member);
        return end_object();
    case Value::value_t::binary:
        begin_array();
        // Bytes become an array of numbers. The cast selects the unsigned overload; a bare
        // `uint8_t` would be ambiguous between the numeric ones.
        for (const std::uint8_t byte : untyped.get_binary())
            value(static_cast<std::uint64_t>(byte));
        return end_array();
    case Value::value_t::null:
    case Value::value_t::discarded:
        break;
    }
    return value(nullptr);
}

// Containers still open are not closed: the text is returned as it stands. The explicit clear is
// needed because a moved-from string has an unspecified value.
std::string Writer::take() {
    std::string text = std::move(out_);
    out_.clear();
    open_.clear();
    after_key_ = false;
    return text;
}

// A member value follows its key directly; an element is separated from the
// one before it and, in pretty style, stands on its own line.
void Writer::before_value() {
    if (open_.empty())
        return;
    char& open = open_.back();
    // `key` has already written the comma, line break and indent.
    if (is_object(open)) {
        after_key_ = false;
        return;
    }
    if (open == 'A')
        out_ += ',';
    open = 'A';
    newline_and_indent();
}

void Writer::newline_and_indent() {
    if (style_ != Style::pretty)
        return;
    out_ += '\n';
    // Two spaces per open container: pretty `[1,2]` puts each number behind two spaces, and the
    // final `]`, written at depth 0, behind none.
    out_.append(2 * open_.size(), ' ');
}

std::string write(const Value& value, Style style) {
    Writer writer(style);
    writer.value(value);
    return writer.take();
}

}  // namespace json
