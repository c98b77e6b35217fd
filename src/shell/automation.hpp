// Lets a WebDriver session (WebKitWebDriver) drive the application: only
// when the application was started with --automation. The session gets the
// window "main"'s web view, which was created as driven by automation.
#pragma once

#include <webkit2/webkit2.h>

#include "shell/gtk_shell.hpp"

namespace shell {

// Allows automation on `context` and answers its sessions with `shell`'s main view.
void allow_automation(WebKitWebContext* context, GtkShell& shell);

}  // namespace shell
