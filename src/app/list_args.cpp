/*
 * Both readers share one template that checks for an array, runs an element reader over it in
 * order and stops at the first refusal, so the caller gets a whole list or one error, not a
 * partial list. An empty array gives an empty list.
 */
#include "app/list_args.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

namespace {

// The element type is taken from what `read` returns, so a reader for another type needs only a
// function answering a std::expected.
template <typename Read>
auto read_list(const json::Value& value, Read read)
    -> std::expected<std::vector<typename std::invoke_result_t<Read&, const json::Value&>::value_type>, json::Error> {
    using Element = typename std::invoke_result_t<Read&, const json::Value&>::value_type;
    if (!value.is_array())
        return std::unexpected(json::Error{fmt::format("invalid type: {}, expected a sequence", json::describe(value))});
    std::vector<Element> elements;
    elements.reserve(value.size());
    for (const json::Value& element : value) {
        auto one = read(element);
        if (!one)
            return std::unexpected(one.error());
        elements.push_back(std::move(*one));
    }
    return elements;
}

}  // namespace

std::expected<std::vector<std::string>, json::Error> text_list(const json::Value& value) {
    return read_list(value, json::as_string);
}

std::expected<std::vector<std::int64_t>, json::Error> i64_list(const json::Value& value) {
    return read_list(value, json::as_i64);
}

}  // namespace app
