// Minisign keys and signatures made in the test with libsodium, in the
// minisign file formats (Base64 of the whole file, as the updater's
// configuration and the release manifest carry them).
#pragma once

#include <sodium.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace updater::testing {

inline std::string base64(std::span<const std::uint8_t> bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);  // the terminating zero
    return text;
}

inline std::string base64(std::string_view text) {
    return base64(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

inline std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

class SigningKey {
public:
    SigningKey() {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium did not start");
        crypto_sign_keypair(public_.data(), secret_.data());
        randombytes_buf(id_.data(), id_.size());
    }

    // Base64 of the public-key file: comment line and key line, each ended by a line feed.
    std::string public_key() const {
        // The comment names the id as minisign does: its bytes from the last.
        std::string id_hex;
        for (std::uint8_t byte : id_)
            id_hex = fmt::format("{:02X}", byte) + id_hex;
        std::vector<std::uint8_t> line = {'E', 'd'};
        line.insert(line.end(), id_.begin(), id_.end());
        line.insert(line.end(), public_.begin(), public_.end());
        return base64(fmt::format("untrusted comment: minisign public key {}\n{}\n", id_hex, base64(line)));
    }

    // Base64 of the signature file of `message`; `hashed` signs its BLAKE2b-512 hash ("ED").
    std::string sign(std::span<const std::uint8_t> message, bool hashed = true,
                     std::string_view trusted_comment = "timestamp:1700000000\tfile:tarsk-hud") const {
        std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
        std::span<const std::uint8_t> signed_bytes = message;
        if (hashed) {
            crypto_generichash(hash.data(), hash.size(), message.data(), message.size(), nullptr, 0);
            signed_bytes = hash;
        }
        std::array<std::uint8_t, crypto_sign_BYTES> signature{};
        crypto_sign_detached(signature.data(), nullptr, signed_bytes.data(), signed_bytes.size(), secret_.data());
        std::vector<std::uint8_t> line = {'E', hashed ? std::uint8_t('D') : std::uint8_t('d')};
        line.insert(line.end(), id_.begin(), id_.end());
        line.insert(line.end(), signature.begin(), signature.end());

        std::vector<std::uint8_t> global_message(signature.begin(), signature.end());
        global_message.insert(global_message.end(), trusted_comment.begin(), trusted_comment.end());
        std::array<std::uint8_t, crypto_sign_BYTES> global{};
        crypto_sign_detached(global.data(), nullptr, global_message.data(), global_message.size(), secret_.data());
        return base64(fmt::format("untrusted comment: signature from minisign secret key\n{}\ntrusted comment: {}\n{}\n",
                                  base64(line), trusted_comment, base64(global)));
    }

    std::string sign(std::string_view message, bool hashed = true) const {
        return sign(std::span(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()), hashed);
    }

private:
    std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> public_{};
    std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> secret_{};
    std::array<std::uint8_t, 8> id_{};
};

}  // namespace updater::testing
