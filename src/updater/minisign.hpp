// Checking minisign signatures (Ed25519) with libsodium. The public key is
// given as the standard Base64 of a minisign public-key file (its comment
// line and its key line); a signature as the Base64 of a minisign signature
// file: the comment line, the signature line, the trusted comment and the
// global signature over the signature and the trusted comment. Both the
// plain ("Ed") and the pre-hashed ("ED", BLAKE2b-512) algorithms are read.
// Plain values and pure functions, safe from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace updater::minisign {

struct PublicKey {
    std::array<std::uint8_t, 8> key_id{};
    std::array<std::uint8_t, 32> key{};
};

// The key that `base64_file` holds; an error saying what does not read.
std::expected<PublicKey, std::string> read_public_key(std::string_view base64_file);

// Whether `signature_base64` is a signature of `message` by `key` whose
// trusted comment is signed too; the error says why not.
std::expected<void, std::string> verify(const PublicKey& key, std::string_view signature_base64,
                                        std::span<const std::uint8_t> message);

}  // namespace updater::minisign
