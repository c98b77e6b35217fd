// Opening files, folders and addresses on Linux through xdg-open, which
// finds the desktop's default application. The caller waits for xdg-open's
// outcome, so a desktop with nothing to open the target is answered as a
// failure; an xdg-open still running after the patience (it may live as long
// as the application it started) counts as opened. Blocks the calling thread
// for at most the patience, so it is for worker threads. Safe from any thread.
#pragma once

#include <chrono>

#include "app/opener.hpp"

namespace platform {

class XdgOpener : public app::Opener {
public:
    explicit XdgOpener(std::chrono::milliseconds patience = std::chrono::seconds(5));

    // Nothing once the default application took the target; else why not,
    // in words that never repeat the target.
    std::expected<void, std::string> open(const std::string& target) override;

private:
    std::chrono::milliseconds patience_;
};

}  // namespace platform
