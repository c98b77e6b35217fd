#include <new>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/json.hpp"
#include "json/syntax_error.hpp"
#include "json/tracked_text.hpp"

namespace json {
namespace {

using detail::Inside;
using detail::LastRead;

// Deeper nesting is refused: values are copied, compared and written
// recursively, so a hostile text must not be able to exhaust the stack.
constexpr std::size_t max_depth = 127;

// The handler of nlohmann-json's SAX parser: builds the value, refuses
// duplicate members when asked, and keeps enough of the parse state to turn
// the parser's faults into the reader's own messages.
class ValueBuilder {
public:
    ValueBuilder(std::string_view text, Duplicates duplicates, const ReadProgress& progress)
        : text_(text), duplicates_(duplicates), progress_(progress) {}

    bool null() { return scalar(Value(nullptr)); }
    bool boolean(bool flag) { return scalar(Value(flag)); }
    bool number_unsigned(std::uint64_t number) { return scalar(Value(number), true); }
    bool number_float(double number, const std::string&) { return scalar(Value(number), true); }
    bool string(std::string& text) { return scalar(Value(std::move(text))); }
    bool binary(Value::binary_t&) { return scalar(Value(nullptr)); }  // never produced by JSON text

    // Non-negative integers arrive as unsigned, so a signed zero was "-0":
    // keep its sign by reading it as the fraction -0.0.
    bool number_integer(std::int64_t number) {
        return number == 0 ? scalar(Value(-0.0), true) : scalar(Value(number), true);
    }

    bool start_object(std::size_t) { return open(Value::value_t::object); }
    bool start_array(std::size_t) { return open(Value::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& name);

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& fault) {
        return fail(detail::explain(text_, state(), {position, fault.id, fault.what()}));
    }

    // The value read, or the first fault.
    std::expected<Value, Error> result() &&;

private:
    struct Open {
        Value* container;
        std::size_t members;
    };

    std::size_t read() const { return progress_.read(); }
    Value* place(Value value);
    bool scalar(Value value, bool number = false);
    bool open(Value::value_t kind);
    bool close();
    void note(LastRead last, bool number = false);
    bool fail(Error error);
    detail::ReadState state() const;

    std::string_view text_;
    Duplicates duplicates_;
    const ReadProgress& progress_;
    Value root_;
    std::vector<Open> open_;
    Value* member_ = nullptr;  // the slot of the member whose key was just read
    std::optional<Error> error_;
    LastRead last_ = LastRead::nothing;
    std::size_t last_end_ = 0;
    bool root_done_ = false;
};

bool ValueBuilder::key(std::string& name) {
    Open& object = open_.back();
    ++object.members;
    note(LastRead::key);
    auto& members = object.container->get_ref<Value::object_t&>();
    // try_emplace leaves `name` untouched when the member exists.
    auto [slot, inserted] = members.try_emplace(std::move(name));
    if (!inserted && duplicates_ == Duplicates::refuse)
        return fail(error_at(text_, read(), "duplicate field `" + name + "`"));
    member_ = &slot->second;
    return true;
}

Value* ValueBuilder::place(Value value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return &root_;
    }
    Open& top = open_.back();
    if (top.container->is_array()) {
        auto& elements = top.container->get_ref<Value::array_t&>();
        elements.push_back(std::move(value));
        ++top.members;
        return &elements.back();
    }
    // A later duplicate overwrites the earlier member (keep-last mode).
    *member_ = std::move(value);
    return member_;
}

bool ValueBuilder::scalar(Value value, bool number) {
    place(std::move(value));
    note(LastRead::value, number);
    root_done_ = open_.empty();
    return true;
}

bool ValueBuilder::open(Value::value_t kind) {
    note(LastRead::opening);
    if (open_.size() == max_depth)
        return fail(error_at(text_, read(), "recursion limit exceeded"));
    open_.push_back({place(Value(kind)), 0});
    return true;
}

bool ValueBuilder::close() {
    open_.pop_back();
    note(LastRead::value);
    root_done_ = open_.empty();
    return true;
}

void ValueBuilder::note(LastRead last, bool number) {
    last_ = last;
    last_end_ = progress_.value_end(number);
}

bool ValueBuilder::fail(Error error) {
    if (!error_)
        error_ = std::move(error);
    return false;
}

detail::ReadState ValueBuilder::state() const {
    detail::ReadState state;
    if (!open_.empty()) {
        state.inside = open_.back().container->is_array() ? Inside::array : Inside::object;
        state.members = open_.back().members;
    }
    state.last = last_;
    state.last_end = last_end_;
    state.root_done = root_done_;
    return state;
}

std::expected<Value, Error> ValueBuilder::result() && {
    if (error_)
        return std::unexpected(std::move(*error_));
    // The parser takes a NUL byte for the end of the text; nothing may follow the value.
    if (auto trailing = detail::after_value(text_, last_end_))
        return std::unexpected(std::move(*trailing));
    return std::move(root_);
}

}  // namespace

std::expected<Value, Error> parse(std::string_view text, Duplicates duplicates) {
    // The parser would skip a byte-order mark; a strict reader refuses it.
    if (text.starts_with('\xEF'))
        return std::unexpected(error_at(text, 1, "expected value"));

    ReadProgress progress(text);
    ValueBuilder builder(text, duplicates, progress);
    try {
        const TrackedIterator begin(text.data(), &progress);
        const TrackedIterator end(text.data() + text.size(), &progress);
        Value::sax_parse(begin, end, &builder);
    } catch (const std::bad_alloc&) {
        return std::unexpected(Error{"out of memory"});
    } catch (const std::exception&) {
        return std::unexpected(Error{"could not read the JSON text"});
    }
    return std::move(builder).result();
}

}  // namespace json
