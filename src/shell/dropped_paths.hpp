// Turns what a drag from another program carries ("text/uri-list": one
// address per line, comment lines beginning with "#") into local paths.
// Pure function over GLib's URI helpers, safe from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The local paths of the "file:" addresses in `uri_list`, in order.
// Addresses of other schemes or of other hosts, and paths that are not
// UTF-8 (the page could not hand them back), are left out.
std::vector<std::string> paths_from_uri_list(std::string_view uri_list);

}  // namespace shell
