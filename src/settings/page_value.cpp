/*
 * Holds, copies and compares a JSON value through an owning pointer, where a null pointer means
 * nothing was saved, which is distinct from a held JSON null.
 */
#include "settings/page_value.hpp"

#include <nlohmann/json.hpp>

namespace settings {

PageValue::PageValue() = default;

PageValue::PageValue(json::Value value) : value_(std::make_unique<json::Value>(std::move(value))) {}

PageValue::PageValue(const PageValue& other)
    : value_(other.value_ ? std::make_unique<json::Value>(*other.value_) : nullptr) {}

PageValue& PageValue::operator=(const PageValue& other) {
    if (this != &other)
        value_ = other.value_ ? std::make_unique<json::Value>(*other.value_) : nullptr;
    return *this;
}

PageValue::PageValue(PageValue&& other) noexcept = default;
PageValue& PageValue::operator=(PageValue&& other) noexcept = default;
PageValue::~PageValue() = default;

json::Value PageValue::value_or_null() const {
    return value_ ? *value_ : json::Value(nullptr);
}

bool PageValue::operator==(const PageValue& other) const {
    // If either side is empty they are equal only when both are, so an empty value differs from a
    // held JSON null.
    if (!value_ || !other.value_)
        return !value_ && !other.value_;
    return json::equal(*value_, *other.value_);
}

}  // namespace settings
