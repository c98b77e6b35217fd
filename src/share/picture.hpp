// Table pictures: a rectangle of a web view photographed as PNG, and PNG
// bytes put on the clipboard. Both wait, on a worker thread, at most
// `deadline` for the main thread that does the work.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "share/camera.hpp"

namespace share {

enum class PictureOutcome : std::uint8_t { done, cancelled, unavailable };

inline constexpr std::chrono::milliseconds picture_wait{10'000};

using Png = std::vector<std::uint8_t>;

// The PNG of `area`; nothing when the web view can give no picture here;
// the error when it cannot be reached or does not answer in time.
std::expected<std::optional<Png>, std::string> snapshot(Camera& camera, Rect area,
                                                        std::chrono::milliseconds deadline = picture_wait);

// Puts the picture on the clipboard; the error when the clipboard refuses
// it or does not answer in time.
std::expected<void, std::string> copy_png(Camera& camera, Png png, std::chrono::milliseconds deadline = picture_wait);

}  // namespace share
