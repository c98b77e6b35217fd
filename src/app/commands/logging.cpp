#include "app/commands/all.hpp"

#include <fmt/format.h>

#include "app/args.hpp"
#include "logging/frontend.hpp"

namespace app {

namespace {

std::expected<logging::FrontendLevel, std::string> read_level(const json::Value& value) {
    auto name = json::as_string(value);
    if (!name)
        return std::unexpected(name.error().text());
    if (auto level = logging::frontend_level_from_name(*name))
        return *level;
    return std::unexpected(fmt::format("unknown variant `{}`, expected `error` or `warning`", *name));
}

Result log_from_frontend(const json::Value& args, const Context& context) {
    auto level = TRY(arg(args, context, "level", read_level));
    auto what = TRY(arg(args, context, "what", json::as_string));
    auto detail = TRY(arg(args, context, "detail", json::as_string));
    logging::from_frontend(level, what, detail);
    return nullptr;
}

}  // namespace

void add_log_commands(CommandTable& table) {
    table.add("log_from_frontend", Mode::sync, log_from_frontend);
}

}  // namespace app
