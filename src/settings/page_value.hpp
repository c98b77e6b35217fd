// One page value of the settings: any JSON value a page of the front-end
// stored, or nothing when the page never saved one. Copies are deep; equality
// is structural (objects whatever their member order, integers never equal to
// fractions, so 1 and 1.0 differ). A plain value, not synchronised.
#pragma once

#include <memory>

#include "json/json.hpp"

namespace settings {

class PageValue {
public:
    PageValue();
    explicit PageValue(json::Value value);
    PageValue(const PageValue& other);
    PageValue(PageValue&& other) noexcept;
    PageValue& operator=(const PageValue& other);
    PageValue& operator=(PageValue&& other) noexcept;
    ~PageValue();

    // Whether a value is held.
    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }

    // The held value; only when one is held.
    const json::Value& operator*() const { return *value_; }
    const json::Value* operator->() const { return value_.get(); }

    // The held value, or JSON null when none is held.
    json::Value value_or_null() const;

    bool operator==(const PageValue& other) const;

private:
    std::unique_ptr<json::Value> value_;
};

}  // namespace settings
