// TRY(expr): evaluates an expression of type std::expected<T, E>; when it holds
// an error, returns that error from the enclosing function (which must return
// std::expected<U, E> or something an std::unexpected<E> converts to), else the
// expression's value. Built on GCC's statement expressions so the happy path
// reads top to bottom.
#pragma once

#include <expected>
#include <utility>

#define TRY(...)                                                        \
    __extension__({                                                     \
        auto&& try_result_ = (__VA_ARGS__);                             \
        if (!try_result_.has_value()) [[unlikely]]                      \
            return std::unexpected(std::move(try_result_).error());     \
        ::support::detail::release_value(std::move(try_result_));       \
    })

namespace support::detail {

template <typename Expected>
decltype(auto) release_value(Expected&& result) {
    if constexpr (std::is_void_v<typename std::remove_cvref_t<Expected>::value_type>)
        return;
    else
        return std::move(*result);
}

}  // namespace support::detail
