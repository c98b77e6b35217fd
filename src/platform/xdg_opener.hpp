// Opening files, folders and addresses on Linux through xdg-open, which
// finds the desktop's default application. xdg-open may stay alive as long
// as the application it started, so it is not waited for: a child that
// cannot be started is an error, a later failure only a log line. Safe from
// any thread.
#pragma once

#include "app/opener.hpp"

namespace platform {

class XdgOpener : public app::Opener {
public:
    std::expected<void, std::string> open(const std::string& target) override;
};

}  // namespace platform
