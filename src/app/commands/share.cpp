#include "app/commands/all.hpp"

#include <array>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/declare.hpp"
#include "app/folders.hpp"
#include "app/opener.hpp"
#include "app/table_video.hpp"
#include "app/window_camera.hpp"
#include "logging/log.hpp"
#include "runtime/shell.hpp"
#include "share/picture.hpp"
#include "share/shared_file_name.hpp"
#include "support/failed.hpp"
#include "support/files.hpp"
#include "support/try.hpp"

namespace app {

struct PictureOutcomeWords {
    static constexpr std::string_view name = "PictureOutcome";
    // In the order of share::PictureOutcome.
    static constexpr std::array<std::string_view, 3> words = {"done", "cancelled", "unavailable"};
};

template <>
struct Codec<share::PictureOutcome> : IndexedWordsCodec<share::PictureOutcome, PictureOutcomeWords> {};

namespace {

constexpr std::string_view share_log_target = "share";
constexpr std::string_view picture_failed = "Could not share the picture";
constexpr std::string_view record_failed = "Could not record the table";
constexpr std::string_view video_failed = "Could not save the video";

// A rectangle of the page: {"x", "y", "width", "height"} (other members
// ignored) or [x, y, width, height], every one a number.
struct RectCodec {
    static std::expected<share::Rect, json::Error> read(const json::Value& value) {
        constexpr std::string_view keys[] = {"x", "y", "width", "height"};
        double sides[4] = {};
        if (value.is_array()) {
            if (value.size() != 4)
                return std::unexpected(json::invalid_type(value, "an array of 4 numbers"));
            for (std::size_t i = 0; i < 4; ++i)
                sides[i] = TRY(json::as_f64(value[i]));
        } else {
            for (std::size_t i = 0; i < 4; ++i)
                sides[i] = TRY(json::as_f64(*TRY(json::field(value, keys[i]))));
        }
        return share::Rect{sides[0], sides[1], sides[2], sides[3]};
    }
    static std::string type(TypeScript& ts) {
        return ts.named("ShareRect", [](TypeScript&) {
            return std::string("{ x: number; y: number; width: number; height: number } | [number, number, number, number]");
        });
    }
};

// The save dialog over the calling window with one filter; the chosen path,
// or nothing when the user cancelled.
std::optional<std::filesystem::path> ask_where(const Context& context, std::string title, std::string name,
                                               std::string filter, std::string extension) {
    runtime::FileDialog dialog;
    dialog.kind = runtime::FileDialogKind::save_file;
    dialog.title = std::move(title);
    dialog.file_name = std::move(name);
    dialog.filters = {runtime::FileFilter{std::move(filter), {std::move(extension)}}};
    dialog.parent = std::string(context.window());
    runtime::ChosenPaths chosen = runtime::wait_for_file_dialog(std::move(dialog));
    if (chosen.empty())
        return std::nullopt;
    return chosen.front();
}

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

    const std::optional<std::filesystem::path> chosen =
        ask_where(context, std::string(kind.title), name, std::string(kind.filter), extension);
    if (!chosen)
        return false;

    const std::filesystem::path& path = *chosen;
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

struct PictureArgs {
    share::Rect rect;
    std::string destination;
    std::string file_name;
};

// Photographs the table the page named and puts the picture on the
// clipboard or in the file the user chooses; "unavailable" when this web
// view gives no picture, so that the page draws it itself.
std::expected<share::PictureOutcome, std::string> share_table_picture(const PictureArgs& args,
                                                                      const Context& context) {
    WindowCamera camera(context.window());
    auto taken = share::snapshot(camera, args.rect);
    if (!taken)
        return std::unexpected(support::failed(picture_failed, taken.error(), share_log_target));
    if (!*taken)
        return share::PictureOutcome::unavailable;
    share::Png& png = **taken;

    if (args.destination == "clipboard") {
        if (auto copied = share::copy_png(camera, std::move(png)); !copied)
            return std::unexpected(support::failed(picture_failed, copied.error(), share_log_target));
        return share::PictureOutcome::done;
    }
    const std::string name = share::shared_file_name(args.file_name, share::FileKind::picture);
    const std::optional<std::filesystem::path> chosen = ask_where(context, "Save the picture", name, "Picture", "png");
    if (!chosen)
        return share::PictureOutcome::cancelled;
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (auto written = support::files::write_synced(*chosen, bytes); !written)
        return std::unexpected(support::failed(picture_failed, written.error(), share_log_target));
    return share::PictureOutcome::done;
}

struct HeaderArgs {
    share::Rect rect;
};

// Photographs the caption bar that the next recording stacks above the table.
std::expected<void, std::string> table_video_header(const HeaderArgs& args, const Context& context) {
    auto video = TRY(context.state<TableVideo>("video"));
    WindowCamera camera(context.window());
    if (auto taken = video->studio.take_header(camera, args.rect); !taken)
        return std::unexpected(support::failed(record_failed, taken.error(), share_log_target));
    return {};
}

struct StartArgs {
    share::Rect rect;
    std::optional<std::uint32_t> pace;
};

// The file a new recording is written to: "table-" and the milliseconds
// since 1970 in the "share" folder of the cache folder, made when missing.
std::expected<std::filesystem::path, std::string> recording_path(const Context& context) {
    auto folders = TRY(context.state<Folders>("folders"));
    const std::filesystem::path folder = TRY(folders->cache_folder()) / "share";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return std::unexpected(error.message());
    const auto since_1970 = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return folder / ("table-" + std::to_string(std::max<std::int64_t>(since_1970.count(), 0)) + ".mp4");
}

// Starts recording the page's rectangle; a recording already running is
// abandoned, its file left unfinished.
std::expected<share::PictureOutcome, std::string> start_table_video(const StartArgs& args, const Context& context) {
    auto video = TRY(context.state<TableVideo>("video"));
    auto path = recording_path(context);
    if (!path)
        return std::unexpected(support::failed(record_failed, path.error(), share_log_target));
    auto recording = video->studio.start(std::make_shared<WindowCamera>(context.window()), args.rect,
                                         share::video::frames_per_second, args.pace.value_or(1), *path);
    if (!recording)
        return std::unexpected(support::failed(record_failed, recording.error(), share_log_target));
    std::lock_guard lock(video->mutex);
    // Assigning stops the abandoned recording's clock.
    video->recording = std::move(*recording);
    return share::PictureOutcome::done;
}

struct FinishArgs {
    std::optional<std::string> file_name;
};

// Moves the finished video to `target`, copying it where a rename cannot
// go (another file system); the temporary file stays when the copy fails.
std::expected<void, std::string> move_video(const std::filesystem::path& from, const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::rename(from, target, error);
    if (!error)
        return {};
    error.clear();
    std::filesystem::copy_file(from, target, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return std::unexpected(error.message());
    std::filesystem::remove(from, error);
    return {};
}

// Ends the recording; saves the video where the user chooses, or throws it
// away without a name or when the user cancels.
std::expected<share::PictureOutcome, std::string> finish_table_video(const FinishArgs& args, const Context& context) {
    auto video = TRY(context.state<TableVideo>("video"));
    std::optional<share::video::Recording> recording;
    {
        std::lock_guard lock(video->mutex);
        recording.swap(video->recording);
    }
    if (!recording)
        return std::unexpected(support::failed(video_failed, "nothing was being recorded", share_log_target));
    WindowCamera camera(context.window());
    auto finished = video->studio.finish(camera, std::move(*recording));
    if (!finished)
        return std::unexpected(support::failed(video_failed, finished.error(), share_log_target));

    std::error_code ignored;
    if (!args.file_name) {
        std::filesystem::remove(*finished, ignored);
        return share::PictureOutcome::cancelled;
    }
    const std::string name = share::shared_file_name(*args.file_name, share::FileKind::video);
    const std::optional<std::filesystem::path> chosen = ask_where(context, "Save the video", name, "Video", "mp4");
    if (!chosen) {
        std::filesystem::remove(*finished, ignored);
        return share::PictureOutcome::cancelled;
    }
    if (auto moved = move_video(*finished, *chosen); !moved)
        return std::unexpected(support::failed(video_failed, moved.error(), share_log_target));
    return share::PictureOutcome::done;
}

}  // namespace

void add_share_commands(CommandTable& table) {
    declare_raw_body(table, {"save_shared_file", Mode::async, WindowKind::main | WindowKind::replay}, {"x-file-name", hands_header},
                     save_shared_file);
    const Windows callers = WindowKind::main | WindowKind::replay;
    declare(table, {"share_table_picture", Mode::async, callers},
            arguments(field<RectCodec>("rect", &PictureArgs::rect), field("destination", &PictureArgs::destination),
                      field("fileName", &PictureArgs::file_name)),
            share_table_picture);
    declare(table, {"table_video_header", Mode::async, callers},
            arguments(field<RectCodec>("rect", &HeaderArgs::rect)), table_video_header);
    declare(table, {"start_table_video", Mode::async, callers},
            arguments(field<RectCodec>("rect", &StartArgs::rect), field("pace", &StartArgs::pace)),
            start_table_video);
    declare(table, {"finish_table_video", Mode::async, callers},
            arguments(field("fileName", &FinishArgs::file_name)), finish_table_video);
}

}  // namespace app
