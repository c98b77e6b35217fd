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

const json::Value& element(const json::Value& array, std::size_t index) {
    return array[index];
}

}  // namespace codec_detail

std::expected<json::Value, json::Error> Codec<json::Value>::read(const json::Value& value) {
    return value;
}

void Codec<json::Value>::write(json::Writer& out, const json::Value& value) {
    out.value(value);
}

}  // namespace app
