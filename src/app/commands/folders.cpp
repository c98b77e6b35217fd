#include "app/commands/all.hpp"

#include <filesystem>
#include <system_error>

#include "support/failed.hpp"
#include "app/folders.hpp"
#include "app/opener.hpp"
#include "app/declare.hpp"
#include "support/try.hpp"

namespace app {

namespace {

std::expected<void, std::string> open_log_folder(const Context& context) {
    constexpr std::string_view what = "Could not open the log folder";
    auto folders = TRY(context.state<Folders>("folders"));
    auto opener = TRY(context.state<Opener>("opener"));
    auto folder = folders->log_folder();
    if (!folder)
        return std::unexpected(support::failed(what, folder.error()));
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error)
        return std::unexpected(support::failed(what, error));
    if (auto opened = opener->open(folder->string()); !opened)
        return std::unexpected(support::failed(what, opened.error()));
    return {};
}

}  // namespace

void add_folder_commands(CommandTable& table) {
    declare(table, {"open_log_folder", Mode::async, WindowKind::main}, open_log_folder);
}

}  // namespace app
