// The hand-history harnesses' one body: a site's file read through the
// dispatch, each stored text read back as the hand store does (it must give
// the same hand), and the same bytes given to the site's own one-hand reader.
#pragma once

#include <string_view>

#include "check.hpp"
#include "hands/dispatch.hpp"
#include "hands/hand_json.hpp"
#include "text/text.hpp"

namespace fuzz {

// The files the system reads are UTF-8 (it refuses others before any
// reader): what a reader makes of one must be UTF-8 too, or the hand's JSON
// and the stored text would not read back.
inline void read_file_of(sites::SiteId site, std::string_view text) {
    bool utf8 = text::is_valid_utf8(text);
    for (auto& [stored, result] : hands::parse_file_with_text(site, text)) {
        if (!result)
            continue;
        check(!stored.empty(), "a read hand has a stored text");
        check(!utf8 || text::is_valid_utf8(stored), "the stored text of a UTF-8 file is UTF-8", stored);
        check(!utf8 || text::is_valid_utf8(hands::hand_json(*result)), "the hand of a UTF-8 file is UTF-8",
              hands::hand_json(*result));
        auto again = hands::parse_stored(stored);
        if (!again)
            fail("the stored text of a read hand reads again", again.error().reason + "\n" + again.error().text +
                                                                   "\n--- stored text:\n" + stored);
        if (!(*again == *result))
            fail("the stored text gives the same hand",
                 hands::hand_json(*result) + "\n" + hands::hand_json(*again) + "\n--- stored text:\n" + stored);
    }
}

}  // namespace fuzz
