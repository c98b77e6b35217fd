// Where the windows' pages come from. A normal build serves them from the
// embedded assets under the application's scheme, each HTML page with the
// production policy as its header. A build configured with TARSK_DEV_SERVER
// loads them from the front-end's development server instead, so that edits
// show at once; WebKitGTK has no way to add a header to a page it loads over
// HTTP, so the development policy reaches those pages through a script the
// shell runs first in each of them, which gives the document a policy
// <meta> element. Pure functions, safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// Whether this build loads its pages from the development server.
bool pages_from_dev_server();

// The origin the windows' pages load from.
std::string_view page_origin();

// Whether `uri` is a page of the application: served by its scheme or, in a
// development build, by the development server.
bool is_app_page(const char* uri);

// The script that puts the development policy in force on a page from the
// development server, before any of the page's own scripts or resources
// load. It does nothing on any other page.
std::string dev_policy_script();

}  // namespace shell
