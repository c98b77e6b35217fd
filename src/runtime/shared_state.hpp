// The application's shared state: long-lived services and small state records
// registered once at start-up and looked up by their type by commands,
// background threads and the run-event handler. At most one value per type;
// registering a type again keeps the first value. Safe from any thread: the
// registry takes its own lock, and a value that changes after start-up
// carries its own lock or atomic flags.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>

namespace runtime {

class SharedState {
public:
    // Registers `value` under type T; false (and `value` dropped) when T is
    // registered already, whose first value stays.
    template <typename T>
    bool manage(std::shared_ptr<T> value) {
        std::lock_guard lock(mutex_);
        return values_.try_emplace(std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(value))).second;
    }

    // Builds a T in place and registers it; false when T is registered already.
    template <typename T, typename... Args>
    bool emplace(Args&&... args) {
        return manage(std::make_shared<T>(std::forward<Args>(args)...));
    }

    // The value registered under type T, or null when none is.
    template <typename T>
    std::shared_ptr<T> get() const {
        std::lock_guard lock(mutex_);
        auto found = values_.find(std::type_index(typeid(T)));
        if (found == values_.end())
            return nullptr;
        return std::static_pointer_cast<T>(found->second);
    }

private:
    mutable std::mutex mutex_;
    std::map<std::type_index, std::shared_ptr<void>> values_;
};

}  // namespace runtime
