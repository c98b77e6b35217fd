/*
 * Reads a release manifest into a Release for one platform. read_manifest parses the text, takes
 * the version and the optional notes, then looks up the platform's entry for its address and
 * signature, and stops at the first step that fails with a text for the user. Versions are not
 * compared here, and the signature is only carried along for the caller.
 */
#include "updater/manifest.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "support/build.hpp"
#include "support/try.hpp"

namespace updater {

namespace {

// Brings both failures, a field that cannot be had and a value that is not a string, down to one
// error text.
std::expected<std::string, std::string> text_field(const json::Value& object, std::string_view name) {
    auto found = json::field(object, name);
    if (!found)
        return std::unexpected(found.error().text());
    auto value = json::as_string(**found);
    if (!value)
        return std::unexpected(value.error().text());
    return std::move(*value);
}

}  // namespace

// read_manifest looks its platform up by exact spelling, so a key built here finds a package only
// if the manifest writes it the same way.
std::string platform_key() {
    return fmt::format("{}-{}", support::build_os, support::build_arch);
}

std::expected<Release, std::string> read_manifest(std::string_view text, std::string_view platform,
                                                  std::string_view current_version) {
    auto manifest = json::parse(text);
    if (!manifest)
        return std::unexpected("the release manifest does not read: " + manifest.error().text());
    if (!manifest->is_object())
        return std::unexpected(std::string("the release manifest is not an object"));
    Release release;
    release.current_version = current_version;
    auto version = text_field(*manifest, "version");
    if (!version)
        return std::unexpected("the release manifest does not read: " + version.error());
    release.version = std::move(*version);

    auto notes = json::optional_field(*manifest, "notes");
    if (!notes)
        return std::unexpected("the release manifest does not read: " + notes.error().text());
    // A null pointer means that there are no notes, which is no error; notes of another type are.
    if (*notes != nullptr) {
        auto text_notes = json::as_string(**notes);
        if (!text_notes)
            return std::unexpected("the release manifest's notes do not read: " + text_notes.error().text());
        release.notes = std::move(*text_notes);
    }

    const auto platforms = manifest->find("platforms");
    if (platforms == manifest->end() || !platforms->is_object())
        return std::unexpected(std::string("the release manifest lists no platforms"));
    const auto entry = platforms->find(std::string(platform));
    // Only this platform's entry is examined, so a malformed entry for another one does not
    // matter.
    if (entry == platforms->end() || !entry->is_object())
        return std::unexpected(fmt::format("the release has no package for {}", platform));
    auto url = text_field(*entry, "url");
    auto signature = text_field(*entry, "signature");
    // When both fields fail, the address's error is the one reported.
    if (!url || !signature)
        return std::unexpected(fmt::format("the release's package for {} does not read: {}", platform,
                                           url ? signature.error() : url.error()));
    release.url = std::move(*url);
    release.signature = std::move(*signature);
    // Moved last, because platforms and entry are iterators into this value and are used until
    // here.
    release.manifest = std::move(*manifest);
    return release;
}

}  // namespace updater
