/*
 * Turns a WebKit scheme request into a response or an error. on_request chooses by path: one under
 * the command path goes to handle_raw_command, which reads the body and passes it to the shell,
 * and any other is looked up in the asset table. Answers go out through respond and refusals
 * through fail. A command's answer comes through a callback, so the request is kept referenced
 * until then. SchemeData carries the shell and the assets from registration to each request.
 */
#include "shell/asset_scheme.hpp"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "app/config.hpp"
#include "shell/main_thread.hpp"
#include "shell/page_source.hpp"

namespace shell {

namespace {

// Holds references only; the web context owns this object, not what it refers to.
struct SchemeData {
    GtkShell& shell;
    const app::AssetTable& assets;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

void respond(WebKitURISchemeRequest* request, std::string_view mime, const std::string& bytes,
             const std::optional<std::string>& content_security_policy, const Headers& more = {},
             guint status = 200) {
    // g_bytes_new copies, so the caller's string may go as soon as this returns, even if WebKit
    // reads the stream later.
    GBytes* data = g_bytes_new(bytes.data(), bytes.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(bytes.size()));
    webkit_uri_scheme_response_set_status(response, status, nullptr);
    // The view need not end in a null byte, so it goes through a string, which lives until the
    // call returns.
    webkit_uri_scheme_response_set_content_type(response, std::string(mime).c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    if (content_security_policy)
        soup_message_headers_append(headers, "Content-Security-Policy", content_security_policy->c_str());
    soup_message_headers_append(headers, "Cache-Control", "no-store");
    for (const auto& [name, value] : more)
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
    // These drop only the references made here; what WebKit still needs it holds by its own.
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(data);
}

void fail(WebKitURISchemeRequest* request, GIOErrorEnum code, const std::string& message) {
    GError* error = g_error_new_literal(G_IO_ERROR, code, message.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

// Names are lower-cased so that a lookup needs just one spelling. The callback runs once for each
// header line, so when a name is repeated the last value wins.
std::map<std::string, std::string> request_headers(WebKitURISchemeRequest* request) {
    std::map<std::string, std::string> headers;
    SoupMessageHeaders* soup_headers = webkit_uri_scheme_request_get_http_headers(request);
    if (soup_headers == nullptr)
        return headers;
    soup_message_headers_foreach(
        soup_headers,
        [](const char* name, const char* value, gpointer out) {
            std::string key = name;
            // std::tolower is undefined for negative values, which a plain char can hold, hence
            // the cast to unsigned char.
            for (char& c : key)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            static_cast<std::map<std::string, std::string>*>(out)->insert_or_assign(std::move(key), value);
        },
        &headers);
    return headers;
}

// The whole request body; the body of a page's request is held in memory.
std::optional<std::string> request_body(WebKitURISchemeRequest* request) {
    GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
    std::string body;
    // No stream means a request without a body, which counts as an empty body and not as a
    // failure.
    if (stream == nullptr)
        return body;
    char buffer[65536];
    for (;;) {
        GError* error = nullptr;
        // A read may return less than the buffer holds: a body of 70,000 bytes takes at least two
        // reads, and only a count of 0 marks its end.
        gssize read = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, &error);
        // A failure drops what was read so far, so a command never runs on half a body.
        if (read < 0) {
            g_error_free(error);
            g_object_unref(stream);
            return std::nullopt;
        }
        if (read == 0)
            break;
        body.append(buffer, static_cast<std::size_t>(read));
    }
    g_object_unref(stream);
    return body;
}

// A page of the development server has an origin of its own, so its
// raw-body commands are cross-origin requests to the scheme: development
// builds let that one origin make them, after the browser's preflight.
Headers dev_server_access() {
    if (!pages_from_dev_server())
        return {};
    return {{"Access-Control-Allow-Origin", std::string(app::dev_server_origin)}};
}

// Grants POST and echoes back the header names the browser asked about, since a command may carry
// headers of the page's choosing. Status 204 goes with the empty body.
void answer_preflight(WebKitURISchemeRequest* request) {
    Headers headers = dev_server_access();
    headers.emplace_back("Access-Control-Allow-Methods", "POST");
    auto asked = request_headers(request);
    if (auto wanted = asked.find("access-control-request-headers"); wanted != asked.end())
        headers.emplace_back("Access-Control-Allow-Headers", wanted->second);
    respond(request, "text/plain", "", std::nullopt, headers, 204);
}

void handle_raw_command(WebKitURISchemeRequest* request, GtkShell& shell, std::string command) {
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    // This must come before the POST check: a refused preflight would keep the browser from
    // sending the command at all. Without the development server, OPTIONS is refused like other
    // methods.
    if (pages_from_dev_server() && method != nullptr && std::string_view(method) == "OPTIONS") {
        answer_preflight(request);
        return;
    }
    if (method == nullptr || std::string_view(method) != "POST") {
        fail(request, G_IO_ERROR_NOT_SUPPORTED, "commands are sent with POST");
        return;
    }
    auto body = request_body(request);
    if (!body) {
        fail(request, G_IO_ERROR_FAILED, "the command's body could not be read");
        return;
    }
    app::RawBody raw{std::move(*body), request_headers(request)};
    // The callback keeps a copy of this handle, so the request is still there if the shell answers
    // after this function has returned.
    auto held = share_gobject(request);
    shell.handle_call(webkit_uri_scheme_request_get_web_view(request), std::move(command), "", std::move(raw),
                      [held](const std::string& text) {
                          // The answer itself needs the access header as well as the preflight, or
                          // the browser would hide it from the page. The status stays 200 even for
                          // a failed command; the page tells success from failure by the JSON
                          // text.
                          respond(held.get(), "application/json", text, std::nullopt, dev_server_access());
                      });
}

void on_request(WebKitURISchemeRequest* request, gpointer data_pointer) {
    auto* data = static_cast<SchemeData*>(data_pointer);
    std::string_view path = webkit_uri_scheme_request_get_path(request);
    if (path.starts_with(app::command_path)) {
        // What follows the prefix is the command's name, taken as it stands; the shell gets its
        // own copy.
        path.remove_prefix(app::command_path.size());
        handle_raw_command(request, data->shell, std::string(path));
        return;
    }
    auto served = app::serve(data->assets, path);
    if (!served) {
        // The lookup's own error text becomes the message of the failed request.
        fail(request, G_IO_ERROR_NOT_FOUND, served.error());
        return;
    }
    respond(request, served->mime, served->bytes, served->content_security_policy);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, GtkShell& shell, const app::AssetTable& assets) {
    const std::string scheme(app::app_scheme);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    // Lets pages of another origin, such as the development server's, make cross-origin requests
    // to the scheme.
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    // The context takes over the SchemeData and deletes it through the function given last.
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_request, new SchemeData{shell, assets},
                                           [](gpointer data) { delete static_cast<SchemeData*>(data); });
}

}  // namespace shell
