// Photographs of a web view, cropped to a rectangle of the viewport (CSS
// pixels) with Cairo and scaled down to a widest size when asked: as BGRA
// rows for videos, taken at once from the frame the view shows (GTK's own
// drawing of it, or the screen's pixels) with WebKit's snapshot as the
// fallback; as PNG for pictures, always WebKit's snapshot of the visible
// page. And a PNG picture put on the clipboard through GTK. Main thread
// only; every answer runs on the main thread, once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <webkit2/webkit2.h>

#include "runtime/shell.hpp"

namespace shell {

void photograph(WebKitWebView* view, runtime::PageArea area, std::optional<double> widest,
                runtime::PhotoAnswer answer);

// The pixels of `area` as the view's window shows them on the screen now
// (what `photograph` reads under the compositor); nothing when the window
// is not shown. Right only while no other window covers the view.
std::optional<runtime::Photo> photograph_screen(WebKitWebView* view, runtime::PageArea area,
                                                std::optional<double> widest);

void photograph_png(WebKitWebView* view, runtime::PageArea area, runtime::PngAnswer answer);

// True when the clipboard took the picture.
bool copy_png_to_clipboard(const std::vector<std::uint8_t>& png);

}  // namespace shell
