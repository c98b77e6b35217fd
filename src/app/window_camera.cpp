/*
 * Passes each camera request on to the installed desktop shell, adding the label of this object's
 * window where a picture is taken. The shell is looked up again on every call and not stored, so a
 * request made before one is installed fails by itself and a later one can succeed.
 */
#include "app/window_camera.hpp"

#include "runtime/shell.hpp"

namespace app {

namespace {

constexpr std::string_view no_shell = "the desktop shell is not running";

}  // namespace

std::expected<void, std::string> WindowCamera::photograph(share::Rect area, std::optional<double> widest,
                                                          runtime::PhotoAnswer answer) {
    auto shell = runtime::installed_shell();
    if (!shell)
        return std::unexpected(std::string(no_shell));
    return shell->photograph(window_, area, widest, std::move(answer));
}

std::expected<void, std::string> WindowCamera::photograph_png(share::Rect area, runtime::PngAnswer answer) {
    auto shell = runtime::installed_shell();
    if (!shell)
        return std::unexpected(std::string(no_shell));
    return shell->photograph_png(window_, area, std::move(answer));
}

// With no shell installed, nothing is copied and `answer` is not called.
void WindowCamera::copy_png(std::vector<std::uint8_t> png, std::function<void(bool)> answer) {
    if (auto shell = runtime::installed_shell())
        shell->copy_png(std::move(png), std::move(answer));
}

// Success says that the shell was given the work, not that it has run.
std::expected<void, std::string> WindowCamera::on_main(std::function<void()> work) {
    auto shell = runtime::installed_shell();
    if (!shell)
        return std::unexpected(std::string(no_shell));
    shell->on_main(std::move(work));
    return {};
}

}  // namespace app
