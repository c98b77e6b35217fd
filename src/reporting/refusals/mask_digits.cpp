/*
 * Copies the text byte by byte and writes one "N" where a digit run starts, so "12.50 of 7"
 * becomes "N.N of N".
 */
#include "reporting/refusals/mask_digits.hpp"

namespace reporting::refusals {

std::string mask_digits(std::string_view text) {
    std::string masked;
    masked.reserve(text.size());
    bool in_digits = false;
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        if (!digit)
            masked.push_back(c);
        else if (!in_digits)
            masked.push_back('N');
        in_digits = digit;
    }
    return masked;
}

}  // namespace reporting::refusals
