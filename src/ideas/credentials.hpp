// Who the ideas board knows this installation as. A random key of 32 bytes
// (libsodium) is made once per installation and kept in the config folder,
// readable by the user alone; the credential is that key, and the computer's
// identifier a one-way hash of it, so the identifier can be shown or logged
// by the server without giving the key away. Nothing secret is built into
// the executable. Any thread.
#pragma once

#include <filesystem>
#include <string_view>

#include "ideas/board.hpp"

namespace ideas {

inline constexpr std::string_view key_file_name = "ideas-board.key";

// The credentials from the key in `config_folder`, made and kept there when
// the file is missing or does not hold a key (a failed write is logged, and
// this run uses the key made in memory).
Credentials load_credentials(const std::filesystem::path& config_folder);

// The credentials of a key given as 64 hexadecimal digits.
Credentials credentials_of(std::string_view key_hex);

}  // namespace ideas
