/*
 * Decides whether the held library can be reused or its folders must be read again. Every
 * successful return leaves a library in place, since with_current_library() dereferences it
 * without a further check.
 */
#include "app/hand_library.hpp"

#include "support/failed.hpp"
#include "hands/refusal_log.hpp"
#include "logging/log.hpp"

namespace app {

std::expected<void, std::error_code> bring_up_to_date(std::optional<hands::library::Library>& held,
                                                      const hands::library::SiteFolders& folders) {
    if (folders.empty()) {
        held = hands::library::Library::none();
        return {};
    }
    if (held && held->is_current_all(folders))
        return {};

    // Dropped before the read, so a failure cannot leave an outdated library behind and two are
    // not held at once.
    held.reset();
    auto read = hands::library::Library::read_all(folders);
    if (!read)
        return std::unexpected(read.error());
    logging::info(hands::log_target, read_the_folders,
                  {logging::field("hands", read->hands().size()), logging::field("refused", read->refused())});
    held = std::move(*read);
    return {};
}

std::string library_failed(const std::error_code& error) {
    return support::failed(could_not_read_folders, error, hands::log_target);
}

}  // namespace app
