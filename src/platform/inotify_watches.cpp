/*
 * Reports changes in a folder tree by keeping one inotify watch per folder and a map from watch
 * descriptor to path. `create` opens the inotify instance and an eventfd, and the object built
 * from them owns both. Its reader thread sleeps on the two descriptors, adds watches for folders
 * that appear, then runs the callback; the eventfd ends that thread. The caller's `watch` and the
 * reader share the map under one mutex.
 */
#include "platform/inotify_watches.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t changes = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::string system_error_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

class InotifyWatch : public watcher::FolderWatch {
public:
    InotifyWatch(int inotify, int stop, std::function<void()> on_change)
        : inotify_(inotify), stop_(stop), on_change_(std::move(on_change)), reader_([this] { read_events(); }) {}

    // Writing to the eventfd wakes the reader out of its endless poll; the descriptors are closed
    // after the join, as the reader uses them until it returns. The callback runs on that thread,
    // so it must not destroy this object: the thread would join itself.
    ~InotifyWatch() override {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(stop_, &one, sizeof one);
        reader_.join();
        ::close(inotify_);
        ::close(stop_);
    }

    std::expected<void, std::string> watch(const fs::path& folder) override {
        std::lock_guard lock(mutex_);
        if (int error = add(folder); error != 0)
            return std::unexpected(system_error_text(error));
        // The folder itself is watched before the walk below it, so a folder made meanwhile is met
        // by the walk or reported as an event.
        add_below(folder);
        return {};
    }

private:
    // Watches one folder; 0 or the system's error number.
    int add(const fs::path& folder) {
        int descriptor = ::inotify_add_watch(inotify_, folder.c_str(), changes);
        if (descriptor < 0)
            return errno;
        // inotify gives the same descriptor for a folder already watched, so adding one twice just
        // writes its entry again.
        folders_[descriptor] = folder;
        return 0;
    }

    // Watches every folder below `folder`, passing over what cannot be read
    // or watched: the pass every 30 seconds still covers those.
    void add_below(const fs::path& folder) {
        std::error_code error;
        fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
        for (fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
            std::error_code kind_error;
            if (walk->is_directory(kind_error) && !walk->is_symlink(kind_error))
                add(walk->path());
        }
    }

    void read_events() {
        std::array<pollfd, 2> waits = {pollfd{inotify_, POLLIN, 0}, pollfd{stop_, POLLIN, 0}};
        alignas(inotify_event) std::array<char, 16384> buffer;
        while (true) {
            if (::poll(waits.data(), waits.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // Checked ahead of the events, so pending changes do not delay the end.
            if (waits[1].revents != 0)
                return;
            ssize_t length = ::read(inotify_, buffer.data(), buffer.size());
            if (length <= 0)
                continue;
            follow_new_folders(buffer.data(), static_cast<std::size_t>(length));
            // Called with the mutex released, so the callback may call `watch` without a deadlock.
            on_change_();
        }
    }

    // A folder created or moved in below a watched one is watched too.
    void follow_new_folders(const char* events, std::size_t length) {
        std::lock_guard lock(mutex_);
        // Records vary in length: a 16-byte header, then `len` bytes of padded name.
        for (std::size_t at = 0; at + sizeof(inotify_event) <= length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            at += sizeof(inotify_event) + event->len;
            // The kernel has dropped this watch, for instance because its folder was deleted, so
            // nothing more comes for the descriptor.
            if ((event->mask & IN_IGNORED) != 0) {
                folders_.erase(event->wd);
                continue;
            }
            if ((event->mask & IN_ISDIR) == 0 || (event->mask & (IN_CREATE | IN_MOVED_TO)) == 0 || event->len == 0)
                continue;
            auto parent = folders_.find(event->wd);
            if (parent == folders_.end())
                continue;
            const fs::path created = parent->second / event->name;
            if (add(created) == 0)
                add_below(created);
        }
    }

    const int inotify_;
    const int stop_;
    const std::function<void()> on_change_;
    std::mutex mutex_;
    std::map<int, fs::path> folders_;  // watch descriptor to folder
    // Declared last: the thread starts in the constructor and uses the members above, which must
    // be built by then.
    std::thread reader_;
};

}  // namespace

std::expected<std::unique_ptr<watcher::FolderWatch>, std::string> InotifyWatches::create(
    std::function<void()> on_change) {
    int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify < 0)
        return std::unexpected(system_error_text(errno));
    int stop = ::eventfd(0, EFD_CLOEXEC);
    if (stop < 0) {
        // Saved first, since `close` may overwrite errno.
        int error = errno;
        ::close(inotify);
        return std::unexpected(system_error_text(error));
    }
    return std::make_unique<InotifyWatch>(inotify, stop, std::move(on_change));
}

}  // namespace platform
