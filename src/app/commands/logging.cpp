/*
 * Takes messages that the pages want logged and passes them to the application's log, from every
 * kind of window. The level arrives as a word, which LevelCodec turns into the enum before the
 * command runs.
 */
#include "app/commands/all.hpp"

#include <fmt/format.h>

#include "app/declare.hpp"
#include "logging/frontend.hpp"

namespace app {

namespace {

struct LevelCodec {
    static std::expected<logging::FrontendLevel, std::string> read(const json::Value& value) {
        auto name = json::as_string(value);
        if (!name)
            return std::unexpected(name.error().text());
        // A name that is not known is refused with an error rather than logged at some default
        // level. The union given in type must list the same words that this lookup accepts.
        if (auto level = logging::frontend_level_from_name(*name))
            return *level;
        return std::unexpected(fmt::format("unknown variant `{}`, expected `error` or `warning`", *name));
    }
    static std::string type(TypeScript& ts) {
        return ts.named("LogLevel", [](TypeScript&) { return R"("error" | "warning")"; });
    }
};

struct LogArgs {
    logging::FrontendLevel level{};
    std::string what;
    std::string detail;
};

std::expected<void, std::string> log_from_frontend(const LogArgs& args, const Context&) {
    logging::from_frontend(args.level, args.what, args.detail);
    return {};
}

}  // namespace

void add_log_commands(CommandTable& table) {
    declare(table, {"log_from_frontend", Mode::sync, Windows::all()},
            arguments(field<LevelCodec>("level", &LogArgs::level), field("what", &LogArgs::what),
                      field("detail", &LogArgs::detail)),
            log_from_frontend);
}

}  // namespace app
