/*
 * Decodes minisign key and signature files and checks Ed25519 signatures over a message held in
 * memory. Both entry points undo two layers of Base64: decode_text opens the whole file, lines_of
 * splits it, and decode opens single lines, whose bytes are then cut at fixed offsets. verify goes
 * from the checks of form, algorithm and key id to the two signature checks, and a failure at one
 * step returns at once with an error text.
 */
#include "updater/minisign.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include <sodium.h>

namespace updater::minisign {

namespace {

constexpr std::string_view untrusted_prefix = "untrusted comment: ";
constexpr std::string_view trusted_prefix = "trusted comment: ";
// Algorithm tags: Ed25519 over the message itself, or over its BLAKE2b-512 hash.
constexpr std::string_view plain_algorithm = "Ed";
constexpr std::string_view hashed_algorithm = "ED";
// Algorithm tag, key id and signature: 2 + 8 + 64 = 74 bytes.
constexpr std::size_t signature_line_bytes = 2 + 8 + crypto_sign_BYTES;

// sodium_init returns 1 when the library was already set up, which counts as ready too. The static
// runs it once even when several threads arrive together, and keeps a failure for the life of the
// process.
bool sodium_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Standard Base64, with or without its padding; none when it does not read.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text) {
    // Each four characters give at most three bytes, and the extra three cover an unpadded tail: 6
    // characters get 1 * 3 + 3 = 6 bytes of room and need 4.
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
    for (int variant : {sodium_base64_VARIANT_ORIGINAL, sodium_base64_VARIANT_ORIGINAL_NO_PADDING}) {
        std::size_t length = 0;
        const char* end = nullptr;
        // Given an end pointer, sodium_base642bin stops at a character it cannot read and still
        // returns 0, so the end must be compared with the text's own to refuse leftovers.
        if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                              variant) == 0 &&
            end == text.data() + text.size()) {
            bytes.resize(length);
            return bytes;
        }
    }
    return std::nullopt;
}

// The lines of a text file, the last line feed optional; carriage returns
// before the line feeds are dropped.
std::vector<std::string_view> lines_of(std::string_view text) {
    // The views point into the caller's text, which has to outlive them. A closing line feed adds
    // no empty line: "a\nb\n" gives two.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::optional<std::string> decode_text(std::string_view base64) {
    auto bytes = decode(base64);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

std::expected<PublicKey, std::string> read_public_key(std::string_view base64_file) {
    auto file = decode_text(base64_file);
    if (!file)
        return std::unexpected("the public key is not Base64");
    const auto lines = lines_of(*file);
    if (lines.size() != 2 || !lines[0].starts_with(untrusted_prefix))
        return std::unexpected("the public key is not a minisign public key");
    auto key_line = decode(lines[1]);
    if (!key_line || key_line->size() != 2 + 8 + crypto_sign_PUBLICKEYBYTES ||
        std::string_view(reinterpret_cast<const char*>(key_line->data()), 2) != plain_algorithm)
        return std::unexpected("the public key is not a minisign Ed25519 key");
    PublicKey key;
    // The size check above fixed the line at 2 + 8 + 32 = 42 bytes, so both copies stay in range.
    std::copy_n(key_line->begin() + 2, key.key_id.size(), key.key_id.begin());
    std::copy_n(key_line->begin() + 10, key.key.size(), key.key.begin());
    return key;
}

std::expected<void, std::string> verify(const PublicKey& key, std::string_view signature_base64,
                                        std::span<const std::uint8_t> message) {
    if (!sodium_ready())
        return std::unexpected("the signature checker could not start");
    auto file = decode_text(signature_base64);
    if (!file)
        return std::unexpected("the signature is not Base64");
    const auto lines = lines_of(*file);
    if (lines.size() != 4 || !lines[0].starts_with(untrusted_prefix) || !lines[2].starts_with(trusted_prefix))
        return std::unexpected("the signature is not a minisign signature");
    auto signature = decode(lines[1]);
    auto global_signature = decode(lines[3]);
    if (!signature || signature->size() != signature_line_bytes || !global_signature ||
        global_signature->size() != crypto_sign_BYTES)
        return std::unexpected("the signature is not a minisign signature");
    const std::string_view algorithm(reinterpret_cast<const char*>(signature->data()), 2);
    if (algorithm != plain_algorithm && algorithm != hashed_algorithm)
        return std::unexpected("the signature's algorithm is not known");
    // Compared before the signature, so that a package from another key gets a different error
    // than a damaged one.
    if (!std::equal(key.key_id.begin(), key.key_id.end(), signature->begin() + 2))
        return std::unexpected("the package is signed with another key");
    const std::uint8_t* signed_bytes = signature->data() + 10;

    // Declared outside the branch because `checked` may still point into it when the signature is
    // verified.
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
    std::span<const std::uint8_t> checked = message;
    if (algorithm == hashed_algorithm) {
        crypto_generichash(hash.data(), hash.size(), message.data(), message.size(), nullptr, 0);
        checked = hash;
    }
    if (crypto_sign_verify_detached(signed_bytes, checked.data(), checked.size(), key.key.data()) != 0)
        return std::unexpected("the package's signature does not verify");

    // The trusted comment is signed together with the signature.
    const std::string_view comment = lines[2].substr(trusted_prefix.size());
    // The global signature covers the 64 signature bytes, without the tag and key id before them,
    // followed by the comment's text without its prefix.
    std::vector<std::uint8_t> global_message(signed_bytes, signed_bytes + crypto_sign_BYTES);
    global_message.insert(global_message.end(), comment.begin(), comment.end());
    if (crypto_sign_verify_detached(global_signature->data(), global_message.data(), global_message.size(),
                                    key.key.data()) != 0)
        return std::unexpected("the signature's trusted comment does not verify");
    return {};
}

}  // namespace updater::minisign
