/*
 * Answers two synchronous commands of the main window about a single permission, without asking
 * the system: the check returns one fixed entry marked "ok", and the request succeeds without
 * doing anything. One codec handles the permission id in both the answer and the argument, so a
 * request naming another id is refused while its arguments are read.
 */
#include "app/commands/all.hpp"

#include <fmt/format.h>

#include "app/declare.hpp"
#include "app/record_codec.hpp"
#include "support/try.hpp"

namespace app {

namespace {

// The permissions the application can ask for: only reading other
// applications' windows ("accessibility").
struct PermissionIdCodec {
    static std::expected<std::string, std::string> read(const json::Value& value) {
        auto id = json::as_string(value);
        if (!id)
            return std::unexpected(id.error().text());
        // The match is exact. "camera" fails with "unknown variant `camera`, expected
        // `accessibility`".
        if (*id != "accessibility")
            return std::unexpected(fmt::format("unknown variant `{}`, expected `accessibility`", *id));
        return std::move(*id);
    }
    // Writes the string as it stands; only reading checks the id, so code that fills a
    // PermissionStatus must use the accepted word.
    static void write(json::Writer& out, const std::string& id) { out.value(id); }
    static std::string type(TypeScript& ts) {
        return ts.named("PermissionId", [](TypeScript&) { return R"("accessibility")"; });
    }
};

// One permission and whether it is held.
struct PermissionStatus {
    std::string id;
    std::string status;
};

constexpr auto json_record(std::type_identity<PermissionStatus>, RecordTag) {
    return record("PermissionStatus", field<PermissionIdCodec>("id", &PermissionStatus::id),
                  field("status", &PermissionStatus::status));
}

std::expected<std::vector<PermissionStatus>, std::string> check_permissions(const Context&) {
    // The id must stay equal to the word PermissionIdCodec accepts, because the page's type allows
    // no other.
    return std::vector<PermissionStatus>{{"accessibility", "ok"}};
}

struct PermissionArgs {
    std::string id;
};

// Held already, so there is nothing to ask.
std::expected<void, std::string> request_permission(const PermissionArgs&, const Context&) {
    return {};
}

}  // namespace

void add_permission_commands(CommandTable& table) {
    declare(table, {"check_permissions", Mode::sync, WindowKind::main}, check_permissions);
    declare(table, {"request_permission", Mode::sync, WindowKind::main},
            arguments(field<PermissionIdCodec>("id", &PermissionArgs::id)), request_permission);
}

}  // namespace app
