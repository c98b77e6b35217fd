/*
 * Turns automation on for a web context and, as a session starts, tells it the application's name
 * and version and connects the handler that gives it a view.
 */
#include "shell/automation.hpp"

#include <string>

#include "app/config.hpp"

namespace shell {

namespace {

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer shell) {
    // Hands out the view the shell already has; no window is opened for the session.
    return static_cast<GtkShell*>(shell)->view("main");
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer shell) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, std::string(app::product_name).c_str());
    webkit_application_info_set_version(info, 0, 7, 4);
    webkit_automation_session_set_application_info(session, info);
    // The session keeps its own reference to the info, so ours can go.
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), shell);
}

}  // namespace

void allow_automation(WebKitWebContext* context, GtkShell& shell) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), &shell);
}

}  // namespace shell
