// Handing work and object releases to the GTK main loop. g_idle_add is safe
// from any thread; the work runs on the main thread at default priority, so
// events and replies are not starved by redraws.
#pragma once

#include <functional>
#include <memory>

#include <glib-object.h>

namespace shell {

// Queues `work` to run once on the main thread.
void post_to_main(std::function<void()> work);

// Shares a reference to a GObject; the last owner may be any thread, and the
// reference is always released on the main thread.
template <typename T>
std::shared_ptr<T> share_gobject(T* object) {
    g_object_ref(object);
    return std::shared_ptr<T>(object, [](T* owned) { post_to_main([owned] { g_object_unref(owned); }); });
}

}  // namespace shell
