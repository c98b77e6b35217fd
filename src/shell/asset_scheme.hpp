// The application's URI scheme: GET requests are answered from the embedded
// assets (HTML pages with the content security policy header); POST requests
// to the command path carry raw-body commands to the bridge, with the calling
// window known from the requesting web view. Main thread only.
#pragma once

#include <webkit2/webkit2.h>

#include "app/assets.hpp"
#include "shell/gtk_shell.hpp"

namespace shell {

// Registers the scheme on `context`, serving `assets` and calling through `shell`.
// Both must outlive the context's use.
void register_asset_scheme(WebKitWebContext* context, GtkShell& shell, const app::AssetTable& assets);

}  // namespace shell
