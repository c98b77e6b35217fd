/*
 * Builds the options afresh on each call; the window can be narrowed by 100 from its opening
 * width, 1280 down to 1180.
 */
#include "app/main_window.hpp"

#include "app/config.hpp"

namespace app {

runtime::WindowOptions main_window_options() {
    runtime::WindowOptions options;
    options.label = "main";
    options.url = "index.html";
    options.title = std::string(product_name);
    options.inner_size = {1280, 800};
    options.min_inner_size = runtime::Size{1180, 600};
    options.hidden_title = true;
    options.file_drops = true;
    return options;
}

}  // namespace app
