/*
 * Turns one key, 64 lowercase hexadecimal digits, into the bearer header and the hashed
 * identifier. Loading tries the kept file first and draws and stores a new key only when that
 * gives none; both ways end in credentials_of, so the same key gives the same pair on each run.
 */
#include "ideas/credentials.hpp"

#include <sodium.h>
#include <sys/stat.h>

#include <array>

#include "logging/log.hpp"
#include "support/files.hpp"
#include "text/text.hpp"

namespace ideas {

namespace {

constexpr std::size_t key_bytes = 32;
constexpr std::string_view fingerprint_context = "Tarsk HUD computer identifier";

std::string hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex writes two digits per byte and a closing zero, so 16 bytes need 33
    // characters; pop_back then drops the zero and leaves 32.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

// Accepts only the form hex() writes: a key with one uppercase digit is refused, and
// load_credentials then replaces it, which changes the installation's identity.
bool is_key(std::string_view text) {
    if (text.size() != key_bytes * 2)
        return false;
    for (char c : text)
        if (!text::is_ascii_digit(c) && !(c >= 'a' && c <= 'f'))
            return false;
    return true;
}

std::string new_key() {
    std::array<unsigned char, key_bytes> key{};
    randombytes_buf(key.data(), key.size());
    std::string text = hex(key.data(), key.size());
    sodium_memzero(key.data(), key.size());
    return text;
}

}  // namespace

Credentials credentials_of(std::string_view key_hex) {
    std::array<unsigned char, 16> digest{};
    // Hashes the 64 digits as text, not the 32 bytes behind them, with the context as the hash's
    // key. Changing the context or the digest's size would change every fingerprint.
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(key_hex.data()),
                       key_hex.size(), reinterpret_cast<const unsigned char*>(fingerprint_context.data()),
                       fingerprint_context.size());
    return Credentials{"Bearer " + std::string(key_hex), hex(digest.data(), digest.size())};
}

Credentials load_credentials(const std::filesystem::path& config_folder) {
    if (sodium_init() < 0)
        logging::error("ideas", "Could not start the random source");
    const std::filesystem::path file = config_folder / key_file_name;
    if (auto text = support::files::read_file(file, 1'024)) {
        const std::string_view kept = text::trim(*text);
        if (is_key(kept))
            return credentials_of(kept);
    }
    const std::string key = new_key();
    std::error_code ignored;
    std::filesystem::create_directories(config_folder, ignored);
    auto written = support::files::replace_through(file, support::files::sibling(file, "key.partial"), key);
    if (written)
        ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    else
        logging::warn("ideas", "Could not keep the ideas board's key: " + written.error().message());
    return credentials_of(key);
}

}  // namespace ideas
