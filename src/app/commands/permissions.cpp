#include "app/commands/all.hpp"

#include <fmt/format.h>

#include "app/args.hpp"
#include "support/try.hpp"

namespace app {

namespace {

// The permissions the application can ask for: only reading other
// applications' windows ("accessibility").
std::expected<std::string, std::string> read_permission_id(const json::Value& value) {
    auto id = json::as_string(value);
    if (!id)
        return std::unexpected(id.error().text());
    if (*id != "accessibility")
        return std::unexpected(fmt::format("unknown variant `{}`, expected `accessibility`", *id));
    return std::move(*id);
}

Result check_permissions(const json::Value&, const Context&) {
    return Answer::json_text(R"([{"id":"accessibility","status":"ok"}])");
}

// Held already, so there is nothing to ask.
Result request_permission(const json::Value& args, const Context& context) {
    TRY(arg(args, context, "id", read_permission_id));
    return nullptr;
}

}  // namespace

void add_permission_commands(CommandTable& table) {
    table.add("check_permissions", Mode::sync, check_permissions);
    table.add("request_permission", Mode::sync, request_permission);
}

}  // namespace app
