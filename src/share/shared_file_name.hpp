// The names of files the front-end hands over to be saved: any proposed name
// becomes a safe file name with a known extension, and a name that travelled
// percent-encoded in a request header is decoded first. Pure functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace share {

// What a saved file holds, which decides the extensions its name may keep.
enum class FileKind : std::uint8_t {
    any,      // a file the page made: ".txt", ".csv", ".png" or ".mp4" kept, else ".txt"
    picture,  // a PNG picture: ".png" kept, else ".png"
    video,    // an MP4 video: ".mp4" kept, else ".mp4"
};

// The proposed name made safe: at most 120 characters kept, every character
// but letters, numbers, "-", "." and "_" turned into "-", dots and hyphens
// stripped at both ends, the kind's extension added unless the name ends in
// one it keeps (any letter case); "hand" with that extension when nothing
// is left.
std::string shared_file_name(std::string_view proposed, FileKind kind = FileKind::any);

// The text of a percent-encoded name ("%C3%A9" gives "é"); nothing when a
// "%" is not followed by two hex digits or the bytes are not UTF-8.
std::optional<std::string> percent_decoded(std::string_view encoded);

// The name a request proposes through its "x-file-name" header: "hand.txt"
// without the header or when it holds anything but visible ASCII and tabs;
// otherwise the header decoded, or as it stands when it does not decode.
std::string proposed_name(std::optional<std::string_view> header);

}  // namespace share
