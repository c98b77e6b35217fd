// The content security policy that every page of the application is served
// with: no connection leaves the page except to the command bridge, and the
// only outside resources are images from the maker's API server; and the
// looser policy of development builds. Pure functions, safe from any thread.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace app {

// The production policy as the "Content-Security-Policy" header's text:
// directives separated by "; ", each as its name, a blank and its sources,
// with `script_hashes` and the page's own `page_hashes` appended to
// "script-src".
std::string content_security_policy(std::span<const std::string_view> script_hashes,
                                    std::span<const std::string_view> page_hashes = {});

// The development policy, for pages from the front-end's development server
// (development builds only): inline scripts and styles allowed, connections
// to the development server, images also from the staging server and a local
// server; in the same syntax.
std::string development_content_security_policy();

}  // namespace app
