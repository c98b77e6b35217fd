// The table video being recorded, at most one in the whole application, and
// the studio that records it (its main-thread state). Registered empty at
// start-up; the video commands take the recording in and out under the mutex.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "share/video/recording.hpp"

namespace app {

struct TableVideo {
    std::mutex mutex;
    std::optional<share::video::Recording> recording;
    share::video::Studio studio;
};

}  // namespace app
