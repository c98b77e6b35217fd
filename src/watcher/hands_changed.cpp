#include "watcher/hands_changed.hpp"

#include <nlohmann/json.hpp>

#include "db/database.hpp"
#include "db/hands/store.hpp"
#include "json/json.hpp"
#include "overlay/service.hpp"
#include "runtime/shell.hpp"

namespace watcher {

namespace {

std::string current_version(const runtime::SharedState& state) {
    auto database = state.get<db::Database>();
    if (!database)
        return {};
    auto version = database->read([](db::sqlite::Connection& connection) { return db::hands::version(connection); });
    if (!version || !*version)
        return {};
    return std::move(**version);
}

}  // namespace

void hands_changed(const runtime::SharedState& state) {
    runtime::emit("hands:changed", json::Value{{"version", current_version(state)}});
    // The players' counters may have changed: every open overlay is sent its state again where it did.
    if (auto service = state.get<overlay::Overlay>())
        if (auto* overlays = service->overlays())
            overlays->refresh();
}

}  // namespace watcher
