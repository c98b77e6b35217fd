// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates),
// checked by ICU. Pure, safe from any thread.
#pragma once

#include <string_view>

namespace logging {

// Whether `bytes` is well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

}  // namespace logging
