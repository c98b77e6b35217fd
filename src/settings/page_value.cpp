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

void PageValue::reset() {
    value_.reset();
}

json::Value PageValue::value_or_null() const {
    return value_ ? *value_ : json::Value(nullptr);
}

bool PageValue::operator==(const PageValue& other) const {
    if (!value_ || !other.value_)
        return !value_ && !other.value_;
    return same_json(*value_, *other.value_);
}

namespace {

bool is_integer(const json::Value& value) {
    return value.is_number_integer();  // signed or unsigned
}

bool same_integer(const json::Value& a, const json::Value& b) {
    if (a.is_number_unsigned() && b.is_number_unsigned())
        return a.get<std::uint64_t>() == b.get<std::uint64_t>();
    if (!a.is_number_unsigned() && !b.is_number_unsigned())
        return a.get<std::int64_t>() == b.get<std::int64_t>();
    const json::Value& signed_one = a.is_number_unsigned() ? b : a;
    const json::Value& unsigned_one = a.is_number_unsigned() ? a : b;
    std::int64_t s = signed_one.get<std::int64_t>();
    return s >= 0 && static_cast<std::uint64_t>(s) == unsigned_one.get<std::uint64_t>();
}

}  // namespace

bool same_json(const json::Value& a, const json::Value& b) {
    if (is_integer(a) || is_integer(b))
        return is_integer(a) && is_integer(b) && same_integer(a, b);
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case json::Value::value_t::number_float:
        return a.get<double>() == b.get<double>();
    case json::Value::value_t::array: {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!same_json(a[i], b[i]))
                return false;
        return true;
    }
    case json::Value::value_t::object: {
        if (a.size() != b.size())
            return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !same_json(*it, *other))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

}  // namespace settings
