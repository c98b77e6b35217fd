#include "app/commands/all.hpp"

#include <filesystem>

#include "app/declare.hpp"
#include "app/opener.hpp"
#include "logging/log.hpp"
#include "runtime/shell.hpp"
#include "share/shared_file_name.hpp"
#include "support/failed.hpp"
#include "support/files.hpp"
#include "support/try.hpp"

namespace app {

namespace {

constexpr std::string_view share_log_target = "share";

struct SaveKind {
    std::string_view title;
    std::string_view filter;
};

// The header a page sends with a text of several hands (an exported list, a
// session's hand histories), so the dialog does not speak of one hand.
constexpr std::string_view hands_header = "x-hands";

// The dialog's title and filter name follow the extension exactly as
// written: only a lower-case "csv" is a table, only "png" a picture.
SaveKind save_kind(std::string_view extension, bool several_hands) {
    if (extension == "csv")
        return {"Save the table", "CSV"};
    if (extension == "png")
        return {"Save the hand", "Picture"};
    return {several_hands ? "Save the hands" : "Save the hand", "Text"};
}

// Writes a file the page made where the user chooses; true when written,
// false when the user cancelled the dialog.
std::expected<bool, std::string> save_shared_file(const Context& context) {
    constexpr std::string_view what = "Could not save the file";
    const RawBody* body = context.raw_body();
    if (body == nullptr)
        return std::unexpected(support::failed(what, "the file's bytes are missing", share_log_target));

    const std::string name = share::shared_file_name(share::proposed_name(body->header("x-file-name")));
    const std::string extension = name.substr(name.rfind('.') + 1);
    const SaveKind kind = save_kind(extension, body->header(hands_header) == "several");

    runtime::FileDialog dialog;
    dialog.kind = runtime::FileDialogKind::save_file;
    dialog.title = std::string(kind.title);
    dialog.file_name = name;
    dialog.filters = {runtime::FileFilter{std::string(kind.filter), {extension}}};
    dialog.parent = std::string(context.window());
    runtime::ChosenPaths chosen = runtime::wait_for_file_dialog(std::move(dialog));
    if (chosen.empty())
        return false;

    const std::filesystem::path& path = chosen.front();
    if (auto written = support::files::write_synced(path, body->bytes); !written)
        return std::unexpected(support::failed(what, written.error(), share_log_target));

    if (extension == "csv") {
        auto opener = context.shared_state().get<Opener>();
        std::expected<void, std::string> opened = std::unexpected(std::string("no application opens files here"));
        if (opener)
            opened = opener->open(path.string());
        if (!opened)
            logging::warn(share_log_target, "Could not open the CSV just saved: " + opened.error());
    }
    return true;
}

}  // namespace

void add_share_commands(CommandTable& table) {
    declare_raw_body(table, {"save_shared_file", Mode::async, WindowKind::main | WindowKind::replay}, {"x-file-name", hands_header},
                     save_shared_file);
}

}  // namespace app
