// Opening a file, a folder or an address with the user's default
// application, as the desktop does it. The shell registers the platform's
// implementation in the shared state; tests register a fake. Implementations
// are safe from any thread.
#pragma once

#include <expected>
#include <string>

namespace app {

class Opener {
public:
    virtual ~Opener() = default;

    // Hands `target` (an absolute path or an address) to the default
    // application and waits for its answer; the error when nothing could
    // open it. The error never repeats the target.
    virtual std::expected<void, std::string> open(const std::string& target) = 0;
};

}  // namespace app
