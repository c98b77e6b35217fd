/*
 * Turns the camera's callbacks into calls that wait: the caller blocks on a channel that the
 * callback fills from the main thread. Called on the main thread, the wait would hold up the very
 * thread that has to answer.
 */
#include "share/picture.hpp"

#include <memory>

#include "support/channel.hpp"

namespace share {

// The callback shares ownership of the channel, because an answer may come after the deadline,
// when this call has returned.
std::expected<std::optional<Png>, std::string> snapshot(Camera& camera, Rect area, std::chrono::milliseconds deadline) {
    // Null: the web view gave no picture.
    auto answer = std::make_shared<support::Channel<std::shared_ptr<Png>>>();
    auto asked = camera.photograph_png(area, [answer](std::optional<Png> png) {
        answer->send(png ? std::make_shared<Png>(std::move(*png)) : nullptr);
    });
    if (!asked)
        return std::unexpected("The webview could not be reached: " + asked.error());
    // An empty optional means the deadline passed; a null pointer inside means an answer without a
    // picture.
    std::optional<std::shared_ptr<Png>> answered = answer->receive_for(deadline);
    answer->close();
    if (!answered)
        return std::unexpected(std::string("The webview did not draw the picture in time"));
    if (!*answered)
        return std::optional<Png>();
    return std::optional<Png>(std::move(**answered));
}

std::expected<void, std::string> copy_png(Camera& camera, Png png, std::chrono::milliseconds deadline) {
    auto answer = std::make_shared<support::Channel<bool>>();
    camera.copy_png(std::move(png), [answer](bool taken) { answer->send(taken); });
    std::optional<bool> taken = answer->receive_for(deadline);
    answer->close();
    if (!taken)
        return std::unexpected(std::string("The clipboard did not answer in time"));
    if (!*taken)
        return std::unexpected(std::string("The clipboard would not take the picture"));
    return {};
}

}  // namespace share
