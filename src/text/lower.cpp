/*
 * Lower-cases through UTF-16 under ICU's root locale, so that a Turkish system locale cannot turn
 * "I" into "ı".
 */
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "text/text.hpp"

namespace text {

std::string lower(std::string_view text) {
    std::string decoded = decode_lossy(text);
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(decoded);
    unicode.toLower(icu::Locale::getRoot());
    std::string lowered;
    unicode.toUTF8String(lowered);
    return lowered;
}

}  // namespace text
