/*
 * Turns a request path into a key, finds that key in the sorted asset table and unpacks its Brotli
 * stream. Serving tries up to four keys in order and takes the first whose stream decompresses, so
 * an unknown path ends at the index page. Pages also get a policy built from the table's script
 * hashes.
 */
#include "app/assets.hpp"

#include <algorithm>
#include <array>

#include <brotli/decode.h>
#include <fmt/format.h>

#include "app/csp.hpp"
#include "logging/log.hpp"
#include "text/text.hpp"

namespace app {

namespace {

constexpr std::string_view log_target = "app::assets";
constexpr std::string_view index_key = "/index.html";

bool is_page(std::string_view key) {
    return key.ends_with(".html");
}

}  // namespace

const Asset* AssetTable::find(std::string_view key) const {
    // Binary search, which relies on the byte order of the keys; an unsorted table would hide
    // assets that are present.
    auto found = std::ranges::lower_bound(assets, key, {}, &Asset::key);
    // The search yields the first key not less than the wanted one, so equality still has to be
    // checked.
    if (found == assets.end() || found->key != key)
        return nullptr;
    return &*found;
}

std::optional<std::string> AssetTable::read(std::string_view key) const {
    const Asset* asset = find(key);
    if (asset == nullptr)
        return std::nullopt;
    return decompress(asset->compressed);
}

std::optional<std::string> decompress(std::span<const unsigned char> compressed) {
    BrotliDecoderState* decoder = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    if (decoder == nullptr)
        return std::nullopt;
    std::string out;
    out.reserve(compressed.size());
    std::array<std::uint8_t, 4096> buffer;
    const std::uint8_t* next_in = compressed.data();
    std::size_t available_in = compressed.size();
    BrotliDecoderResult result;
    // All input is supplied up front, so a request for more input means a cut-off stream and ends
    // the loop. 10000 bytes of output arrive as 4096, 4096 and 1808.
    do {
        std::uint8_t* next_out = buffer.data();
        std::size_t available_out = buffer.size();
        result = BrotliDecoderDecompressStream(decoder, &available_in, &next_in, &available_out, &next_out, nullptr);
        out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - available_out);
    } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
    BrotliDecoderDestroyInstance(decoder);
    // A stream that ends early or carries bytes after its end is damaged.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || available_in != 0)
        return std::nullopt;
    return out;
}

std::string request_key(std::string_view path) {
    // Done before decoding, so an encoded slash at the end ("/a%2F") survives as "/a/".
    if (path.ends_with('/'))
        path.remove_suffix(1);
    std::string decoded = text::decode_lossy(text::percent_decoded_leniently(path));
    std::string_view rest = decoded;
    if (rest.starts_with('/'))
        rest.remove_prefix(1);
    if (rest.empty())
        return std::string(index_key);
    return "/" + std::string(rest);
}

std::expected<ServedAsset, std::string> serve(const AssetTable& table, std::string_view path) {
    const std::string key = request_key(path);
    // For "/docs/" these are "/docs", "/docs.html", "/docs/index.html" and "/index.html".
    const std::array<std::string, 4> candidates = {key, key + ".html", key + "/index.html", std::string(index_key)};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Asset* asset = table.find(candidates[i]);
        // A damaged stream counts as a missing asset.
        auto bytes = asset ? decompress(asset->compressed) : std::nullopt;
        if (!bytes)
            continue;
        if (i > 0)
            logging::debug(log_target, "Serving a fallback asset",
                           {logging::text("asked", key), logging::text("served", candidates[i])});
        // The key is copied, but the media type remains a view of the table's text, which must
        // outlive the result.
        ServedAsset served{std::string(asset->key), asset->mime, std::move(*bytes), std::nullopt};
        if (is_page(served.key))
            served.content_security_policy = content_security_policy(table.script_hashes);
        return served;
    }
    // Reached only when the index page is itself missing or damaged.
    std::string message = fmt::format("Could not find the asset {}", key);
    logging::error(log_target, message);
    return std::unexpected(message);
}

}  // namespace app
