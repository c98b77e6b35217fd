// The camera of one window's web view, over the installed desktop shell:
// what the picture and video commands photograph. Safe from any thread.
#pragma once

#include <string>
#include <string_view>

#include "share/camera.hpp"

namespace app {

class WindowCamera : public share::Camera {
public:
    explicit WindowCamera(std::string_view window) : window_(window) {}

    std::expected<void, std::string> photograph(share::Rect area, std::optional<double> widest,
                                                runtime::PhotoAnswer answer) override;
    std::expected<void, std::string> photograph_png(share::Rect area, runtime::PngAnswer answer) override;
    void copy_png(std::vector<std::uint8_t> png, std::function<void(bool)> answer) override;
    std::expected<void, std::string> on_main(std::function<void()> work) override;

private:
    std::string window_;
};

}  // namespace app
