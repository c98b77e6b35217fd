// How a window of the application is created: its label (which decides its
// command permissions), the page it shows and its look. The shell creates
// windows from these options on the main thread.
#pragma once

#include <optional>
#include <string>

namespace runtime {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct WindowOptions {
    std::string label;
    // A page of the embedded assets with its query ("index.html?replay=12"),
    // or a whole address under the application's scheme.
    std::string url = "index.html";
    std::string title;
    Size inner_size{800, 600};         // logical pixels
    std::optional<Size> min_inner_size;
    bool hidden_title = false;         // the title bar shows no title text
    bool visible = true;
    bool always_on_top = false;
    bool transparent = false;          // window and page background see-through
    bool focusable = true;
    bool decorations = true;
    bool resizable = true;
    bool file_drops = false;           // files dropped onto the window are reported to its page
    bool full_screen = false;
    // Off: the page's timers and animations keep their pace while the window
    // is hidden or behind others (a replay playing or being recorded).
    bool background_throttling = true;
    // Windows of the same non-empty group show their pages in one web
    // process, which goes when the group's last page goes.
    std::string process_group;
};

}  // namespace runtime
