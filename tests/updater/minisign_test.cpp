// Minisign signatures: packages signed by the configured key pass, whatever
// else differs is refused.
#include <gtest/gtest.h>

#include "updater/minisign.hpp"
#include "updater/signing.hpp"

namespace {

using updater::testing::SigningKey;
using updater::testing::bytes_of;

// The tests make a fresh SigningKey, read its Base64 public-key file with read_public_key, and
// give the parsed key to verify together with a signature file and the package bytes. Where a
// refusal has its error text compared, the text shows which check stopped it: the signing key, the
// package's signature or the trusted comment. Key pairs and ids are random per signer, so nothing
// may depend on fixed key or signature bytes.
TEST(Minisign, ThePublicKeyHasTheConfiguredForm) {
    SigningKey signer;
    const std::string key = signer.public_key();
    // The comment line is 39 characters, 16 hex digits and a line feed, 56 bytes; the key line is
    // 42 bytes as 56 Base64 characters and a line feed, 57. Those 113 bytes take 38 groups of
    // three, and 38 * 4 = 152.
    EXPECT_EQ(key.size(), 152u);  // 114 bytes, no padding
    EXPECT_TRUE(updater::minisign::read_public_key(key));
    for (std::string_view bad : {"", "not base64!", "dW50cnVzdGVkIGNvbW1lbnQ6IHgK"})
        EXPECT_FALSE(updater::minisign::read_public_key(bad)) << bad;
}

TEST(Minisign, VerifiesPlainAndHashedSignaturesOfTheKey) {
    SigningKey signer;
    auto key = updater::minisign::read_public_key(signer.public_key());
    ASSERT_TRUE(key);
    // The literal is split because a hex escape takes as many hex digits as follow: in one piece,
    // the E would join \x7f.
    const std::string package = "\x7f" "ELF the new version";
    for (bool hashed : {true, false}) {
        auto verified = updater::minisign::verify(*key, signer.sign(package, hashed), bytes_of(package));
        EXPECT_TRUE(verified) << hashed << ": " << verified.error();
    }
}

TEST(Minisign, RefusesWhatTheKeyDidNotSign) {
    SigningKey signer, other;
    auto key = updater::minisign::read_public_key(signer.public_key());
    ASSERT_TRUE(key);
    const std::string package = "the new version";
    const std::string signature = signer.sign(package);

    EXPECT_EQ(updater::minisign::verify(*key, other.sign(package), bytes_of(package)).error(),
              "the package is signed with another key");
    // The key is the right one here and only the last letter's case differs, so the refusal must
    // come from the package's signature.
    EXPECT_EQ(updater::minisign::verify(*key, signature, bytes_of("the new versioN")).error(),
              "the package's signature does not verify");

    // The trusted comment changed after signing.
    std::string file = *[&] {
        // Four Base64 characters give at most three bytes, so the text's own length is room
        // enough; `length` then cuts the unused tail.
        std::vector<std::uint8_t> decoded(signature.size());
        std::size_t length = 0;
        sodium_base642bin(decoded.data(), decoded.size(), signature.data(), signature.size(), nullptr, &length,
                          nullptr, sodium_base64_VARIANT_ORIGINAL);
        return std::optional(std::string(decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(length)));
    }();
    // Both texts are 20 characters, so the file keeps its layout. The package's signature still
    // holds; only the global signature, made over that signature and the trusted comment, can
    // notice the change.
    file.replace(file.find("timestamp:1700000000"), 20, "timestamp:1800000000");
    EXPECT_EQ(updater::minisign::verify(*key, updater::testing::base64(file), bytes_of(package)).error(),
              "the signature's trusted comment does not verify");

    EXPECT_FALSE(updater::minisign::verify(*key, "", bytes_of(package)));
    EXPECT_FALSE(updater::minisign::verify(*key, updater::testing::base64("untrusted comment: x\n"), bytes_of(package)));
}

}  // namespace
