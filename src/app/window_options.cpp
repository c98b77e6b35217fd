#include "app/window_options.hpp"

#include "app/config.hpp"

namespace app {

WindowOptions main_window_options() {
    WindowOptions options;
    options.label = "main";
    options.url = "index.html";
    options.title = std::string(product_name);
    options.inner_size = {1280, 800};
    options.min_inner_size = Size{1180, 600};
    options.hidden_title = true;
    options.file_drops = true;
    return options;
}

}  // namespace app
