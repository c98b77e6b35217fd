// Bringing the table simulator's window to the front of the screen, as a
// poker client's table comes up in front when it opens. On Linux the
// simulator's table is known by its X11 window number (what its window list
// names), so that number is what is asked for. Main thread only.
#pragma once

#include <cstdint>

namespace overlay::sim {

// Asks the desktop to raise the simulator's table window numbered `window`
// and give it the keyboard; nothing without a shell or when the window is gone.
void bring_to_front(std::uint64_t window);

}  // namespace overlay::sim
