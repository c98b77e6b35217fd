// Files dragged onto a window from other programs (a file manager, the
// desktop) are reported to the application instead of to the page's own
// drag handling: when they come over the web view (with their paths), when
// they leave it, and when they are dropped (with their paths). Drags that
// carry no file list, and drags that start inside the application's own
// pages, stay with the page. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include "app/file_drop_event.hpp"

namespace shell {

using FileDropReport = std::function<void(app::FileDropKind kind, std::vector<std::string> paths)>;

// Makes `view` report the files dragged onto it through `report`, for as
// long as the view lives.
void report_file_drops(WebKitWebView* view, FileDropReport report);

}  // namespace shell
