// A process list for tests, installed for the length of a test: the
// executables it lists, or nothing to stand for a list that cannot be read.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "overlay/platform/processes.hpp"

namespace overlay::testing {

class FakeProcesses : public platform::Processes {
public:
    std::optional<std::vector<std::filesystem::path>> executables;

    std::optional<std::vector<std::filesystem::path>> running_executables() const override { return executables; }
    std::optional<std::filesystem::path> executable_of(std::int32_t process) const override {
        if (!executables || process <= 0 || static_cast<std::size_t>(process) > executables->size())
            return std::nullopt;
        return (*executables)[static_cast<std::size_t>(process) - 1];
    }
};

// Installs a FakeProcesses and puts the previous list back when it ends.
class ProcessesScope {
public:
    ProcessesScope() : previous_(platform::install_processes(fake_)) {}
    ~ProcessesScope() { platform::install_processes(previous_); }
    ProcessesScope(const ProcessesScope&) = delete;
    ProcessesScope& operator=(const ProcessesScope&) = delete;

    // Lists these executables from now on.
    void running(std::vector<std::filesystem::path> executables) { fake_->executables = std::move(executables); }
    // The list cannot be read from now on.
    void unreadable() { fake_->executables.reset(); }

private:
    std::shared_ptr<FakeProcesses> fake_ = std::make_shared<FakeProcesses>();
    std::shared_ptr<const platform::Processes> previous_;
};

}  // namespace overlay::testing
