#include "flags/saved.hpp"

#include <nlohmann/json.hpp>

namespace flags {

namespace {

std::expected<json::Value, json::Error> flags_object(const json::Value& value) {
    if (!value.is_object())
        return std::unexpected(json::invalid_type(value, "a map"));
    return value;
}

}  // namespace

Saved::Saved() : flags(json::Value::object()) {}

std::expected<Saved, json::Error> read_saved(std::string_view text) {
    auto value = json::parse(text, json::Duplicates::refuse);
    if (!value)
        return std::unexpected(std::move(value).error());
    if (!value->is_object())
        return std::unexpected(json::invalid_type(*value, "struct Saved"));
    Saved saved;
    if (auto found = value->find("installId"); found != value->end()) {
        auto id = json::as_string(*found);
        if (!id)
            return std::unexpected(std::move(id).error());
        saved.install_id = std::move(*id);
    }
    if (auto found = value->find("flags"); found != value->end()) {
        auto flags = flags_object(*found);
        if (!flags)
            return std::unexpected(std::move(flags).error());
        saved.flags = std::move(*flags);
    }
    return saved;
}

std::string write_saved(const Saved& saved) {
    json::Writer out(json::Style::pretty);
    out.begin_object().key("installId").value(saved.install_id).key("flags").value(saved.flags).end_object();
    return out.take();
}

std::expected<json::Value, json::Error> read_answer(std::string_view text) {
    auto value = json::parse(text, json::Duplicates::refuse);
    if (!value)
        return std::unexpected(std::move(value).error());
    if (!value->is_object())
        return std::unexpected(json::invalid_type(*value, "struct Answer"));
    auto found = json::field(*value, "flags");
    if (!found)
        return std::unexpected(std::move(found).error());
    return flags_object(**found);
}

}  // namespace flags
