// The record "flags.json" holds: the installation's lasting id and the last
// feature flags the maker's API handed out, with its strict reader and the
// indented form it is written in. Pure functions, any thread.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace flags {

inline constexpr std::string_view file_name = "flags.json";

struct Saved {
    // Empty: no install id yet.
    std::string install_id;
    // Flag names to any JSON value; always an object.
    json::Value flags;

    Saved();
};

// The record from the file's text: an object whose "installId" (text) and
// "flags" (object) may be missing; other members skipped; a member twice,
// a value of the wrong type or anything after the object refuses the text.
std::expected<Saved, json::Error> read_saved(std::string_view text);

// The file's text: "installId" then "flags", two-space indented, the flags
// in the byte order of their names, no line break after the last brace.
std::string write_saved(const Saved& saved);

// The flags of the server's answer: an object with a member "flags" that is
// an object; other members skipped.
std::expected<json::Value, json::Error> read_answer(std::string_view text);

}  // namespace flags
