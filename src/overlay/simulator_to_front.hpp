// Bringing the table simulator forward, as a poker client's table comes up
// in front when it opens: its process's windows come to the front with the
// keyboard. Acts on the main thread only; elsewhere it does nothing.
#pragma once

#include <cstdint>

namespace overlay::sim {

// Brings the windows of the process numbered `process` to the front, unless
// one of them has the keyboard already; nothing off the main thread, for a
// negative number, without a shell, or when the process has no window.
void bring_to_front(std::int32_t process);

}  // namespace overlay::sim
