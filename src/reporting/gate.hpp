// The error-report consent gate: it holds the consent flag, one atomic
// boolean shared with the settings store, which keeps it true exactly while
// the user has both allowed error reports and seen the notice about them.
// Nothing may be reported while the gate is closed. Safe from any thread: the
// flag is read without a lock.
#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace reporting {

class Gate {
public:
    // A gate over `consent`, the flag the settings store also holds.
    explicit Gate(std::shared_ptr<std::atomic<bool>> consent) : consent_(std::move(consent)) {}

    // Whether error reports may be sent now.
    bool is_open() const { return consent_ && consent_->load(); }

    // The shared consent flag.
    const std::shared_ptr<std::atomic<bool>>& consent() const { return consent_; }

private:
    std::shared_ptr<std::atomic<bool>> consent_;
};

}  // namespace reporting
