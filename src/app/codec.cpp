/*
 * Looks into JSON values for the codec templates and passes whole values through unchanged.
 * ListCodec calls is_array, then size, then element, which do no checking of their own.
 */
#include "app/codec.hpp"

#include <nlohmann/json.hpp>

namespace app {

namespace codec_detail {

bool is_null(const json::Value& value) {
    return value.is_null();
}

bool is_array(const json::Value& value) {
    return value.is_array();
}

std::size_t size(const json::Value& value) {
    return value.size();
}

// The index must be below size(): operator[] on a const array is unchecked.
const json::Value& element(const json::Value& array, std::size_t index) {
    return array[index];
}

std::optional<std::size_t> word_index(const json::Value& value, std::span<const std::string_view> words) {
    if (!value.is_string())
        return std::nullopt;
    // get_ref throws for another type, so the string check comes first.
    const auto& word = value.get_ref<const std::string&>();
    for (std::size_t index = 0; index < words.size(); ++index)
        if (words[index] == word)
            return index;
    return std::nullopt;
}

std::string word_union(std::span<const std::string_view> words) {
    std::string text;
    for (std::string_view word : words) {
        // Each word gets its own writer for the quotes: fold and call give "fold" | "call".
        json::Writer quoted;
        quoted.value(word);
        text += (text.empty() ? "" : " | ") + quoted.take();
    }
    return text;
}

}  // namespace codec_detail

std::expected<json::Value, json::Error> Codec<json::Value>::read(const json::Value& value) {
    return value;
}

void Codec<json::Value>::write(json::Writer& out, const json::Value& value) {
    out.value(value);
}

}  // namespace app
