// What table pictures and videos need of one window's web view: its
// photographs, the clipboard, and the main thread that owns both. The shell
// gives one per calling window; tests give a fake with a main thread of
// their own. Every member may be called from any thread; answers run on the
// main thread.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/photo.hpp"
#include "runtime/shell.hpp"

namespace share {

// The rectangle of the page to photograph, in CSS pixels of its viewport.
using Rect = runtime::PageArea;

class Camera {
public:
    virtual ~Camera() = default;

    // Asks for a photograph of `area`, scaled down to at most `widest` CSS
    // pixels wide when given; `answer` runs once on the main thread. The
    // error when the request cannot reach the web view.
    virtual std::expected<void, std::string> photograph(Rect area, std::optional<double> widest,
                                                        runtime::PhotoAnswer answer) = 0;

    // The same photograph at full size as PNG bytes.
    virtual std::expected<void, std::string> photograph_png(Rect area, runtime::PngAnswer answer) = 0;

    // Puts PNG bytes on the clipboard; `answer` gets whether it took them.
    virtual void copy_png(std::vector<std::uint8_t> png, std::function<void(bool)> answer) = 0;

    // Queues `work` for the main thread; the error when it cannot be sent.
    virtual std::expected<void, std::string> on_main(std::function<void()> work) = 0;
};

}  // namespace share
