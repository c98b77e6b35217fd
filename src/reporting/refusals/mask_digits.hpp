// Masking of digits in texts that may leave the computer: a refused hand's
// reason is logged and reported with its numbers hidden.
#pragma once

#include <string>
#include <string_view>

namespace reporting::refusals {

// The text with every run of ASCII digits replaced by one "N"; other
// characters, multi-byte ones included, are copied unchanged.
std::string mask_digits(std::string_view text);

}  // namespace reporting::refusals
