// What wakes the hand-history watcher's thread.
#pragma once

namespace watcher {

enum class Wake {
    look,   // read the hand-history folders now
    check,  // first make everything derived from the hands again, then read the folders
};

}  // namespace watcher
