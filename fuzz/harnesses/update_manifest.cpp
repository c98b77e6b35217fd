// The updater's readers of what the update server sends: the release
// manifest (with its "minimumVersion"), the versions in it, and a package's
// minisign signature. A manifest read names a package; a version read orders
// equal to itself; a signature that is not the key's never verifies.
#include <nlohmann/json.hpp>

#include "check.hpp"
#include "updater/manifest.hpp"
#include "updater/minimum.hpp"
#include "updater/minisign.hpp"
#include "updater/version.hpp"

namespace {

// A key no fuzzed signature was made with (minisign's own test key form).
const updater::minisign::PublicKey& key() {
    static const updater::minisign::PublicKey made = [] {
        updater::minisign::PublicKey key;
        for (std::size_t i = 0; i < key.key.size(); ++i)
            key.key[i] = static_cast<std::uint8_t>(i * 7 + 1);
        return key;
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text_of(data, size);
    if (auto release = updater::read_manifest(text, "linux-x86_64", "0.7.4")) {
        fuzz::check(release->manifest.is_object(), "a manifest read is an object");
        (void)updater::below_minimum(release->manifest, release->current_version);
    } else {
        fuzz::check(!release.error().empty(), "a refused manifest says why");
    }
    if (auto version = updater::read_version(text))
        fuzz::check(updater::compare(*version, *version) == 0, "a version orders equal to itself", text);
    (void)updater::minisign::read_public_key(text);
    const std::uint8_t message[] = {0x7f, 'E', 'L', 'F'};
    fuzz::check(!updater::minisign::verify(key(), text, message), "no fuzzed signature verifies", text);
    return 0;
}
