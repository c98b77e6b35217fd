#include "app/set_up.hpp"

#include "app/config.hpp"
#include "logging/log.hpp"
#include "support/try.hpp"

namespace app {

std::expected<void, std::string> set_up(SharedState& state, std::shared_ptr<const Folders> folders) {
    const std::filesystem::path log_folder = TRY(folders->log_folder());
    logging::Guard log_guard = logging::init(log_folder);

    auto flushed = std::make_shared<FlushedOnExit>();
    flushed->log_guard.emplace(std::move(log_guard));
    state.manage(flushed);

    logging::info("app", "Tarsk HUD started",
                  {logging::field("version", version), logging::field("os", build_os),
                   logging::field("arch", build_arch)});

    TRY(folders->config_folder());
    TRY(folders->data_folder());
    // Commands that open a folder or read the log tail find the folders here.
    state.manage(std::const_pointer_cast<Folders>(folders));
    return {};
}

}  // namespace app
