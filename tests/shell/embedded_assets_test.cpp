/*
 * Checks the asset table built into the program: its keys' order, its index page, that each asset
 * decompresses and that each script's hash is listed.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <sodium.h>

#include "app/assets.hpp"

namespace {

std::string script_hash(const std::string& bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // The length includes the closing NUL: 32 digest bytes give 44 characters and a NUL.
    char base64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(base64, sizeof base64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
    return "'sha256-" + std::string(base64) + "'";
}

TEST(EmbeddedAssets, TableIsSortedWithAnIndexPage) {
    const app::AssetTable& table = app::embedded_assets();
    ASSERT_FALSE(table.assets.empty());
    // Looks for neighbours whose left key is greater or equal, so a duplicate key fails as well as
    // a misplaced one.
    EXPECT_TRUE(std::ranges::adjacent_find(table.assets, std::ranges::greater_equal{}, &app::Asset::key) ==
                table.assets.end())
        << "keys must be strictly increasing in byte order";
    EXPECT_NE(table.find("/index.html"), nullptr);
}

TEST(EmbeddedAssets, EveryAssetDecompressesAndEveryScriptIsHashed) {
    // sodium_init gives 1 when the library is already initialised, so only a negative result is a
    // failure.
    ASSERT_EQ(sodium_init() < 0, false);
    const app::AssetTable& table = app::embedded_assets();
    for (const app::Asset& asset : table.assets) {
        auto bytes = app::decompress(asset.compressed);
        ASSERT_TRUE(bytes.has_value()) << asset.key;
        EXPECT_TRUE(asset.key.starts_with('/')) << asset.key;
        if (asset.key.ends_with(".js")) {
            EXPECT_NE(std::ranges::find(table.script_hashes, script_hash(*bytes)), table.script_hashes.end())
                << asset.key;
        }
    }
}

}  // namespace
