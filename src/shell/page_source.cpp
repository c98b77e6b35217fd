#include "shell/page_source.hpp"

#include "app/config.hpp"
#include "app/csp.hpp"
#include "app/page_address.hpp"
#include "json/json.hpp"

namespace shell {

bool pages_from_dev_server() {
#ifdef TARSK_DEV_SERVER
    return true;
#else
    return false;
#endif
}

std::string_view page_origin() {
    return pages_from_dev_server() ? app::dev_server_origin : app::app_origin;
}

bool is_app_page(const char* uri) {
    if (uri == nullptr)
        return false;
    return app::is_app_page(uri) || (pages_from_dev_server() && app::is_app_page(uri, app::dev_server_origin));
}

// A policy given by a <meta> element holds from the moment the element
// enters the document's head and stays in force after the element is
// removed. The script runs when the document element exists and nothing of
// the page is parsed yet, so it brings its own head and takes it out again:
// the parser then builds the page's real head as usual.
std::string dev_policy_script() {
    std::string script = "(function () {\n  if (location.origin !== ";
    json::write_string(script, app::dev_server_origin);
    script += R"js() return;
  const root = document.documentElement;
  if (!root) return;
  const head = document.createElement("head");
  const meta = document.createElement("meta");
  meta.httpEquiv = "Content-Security-Policy";
  meta.content = )js";
    json::write_string(script, app::development_content_security_policy());
    script += R"js(;
  head.appendChild(meta);
  root.insertBefore(head, root.firstChild);
  head.remove();
})();)js";
    return script;
}

}  // namespace shell
