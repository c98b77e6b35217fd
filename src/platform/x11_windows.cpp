/*
 * Finds the windows of running poker clients on an X display, with their titles and content areas,
 * and reads the pointer. `X11Source::snapshot` works pass by pass: it lists the windows, decides
 * each process's site, publishes the client windows into the shared `Hearing`, and builds the
 * result with caches kept between passes. A second thread with its own connection listens for
 * events on the published windows, sets the `heard` mark and calls back; the next snapshot takes
 * the mark and reads the titles again. `X11Pointer` stands apart, with a connection of its own.
 */
#include "platform/x11_windows.hpp"

#include <poll.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <fmt/format.h>

#include "logging/log.hpp"
#include "overlay/platform/processes.hpp"
#include "platform/x11_connection.hpp"
#include "text/text.hpp"

namespace platform {

namespace {

constexpr std::string_view x11_log_target = "overlay";
// The width-to-height ratio of a poker table's content, 132 / 91.
constexpr double table_ratio = 1.4505494505494505;
constexpr double fallback_title_bar = 28;
// A snapshot reads the titles again once this much time has passed, even when no event was heard,
// which also covers a source whose observer did not start.
constexpr auto titles_every = std::chrono::seconds(1);

// The 32-bit values of a property reply of format 32.
std::vector<std::uint32_t> values32(const xcb_get_property_reply_t* reply) {
    // A property the window lacks comes back with format 0, so it gives an empty list just as a
    // failed request does.
    if (!reply || reply->format != 32)
        return {};
    auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    // The length is in bytes; xcb packs these values as 4 bytes each, on 64-bit systems too.
    int length = xcb_get_property_value_length(reply) / 4;
    return std::vector<std::uint32_t>(data, data + std::max(length, 0));
}

// The text of a format 8 property as UTF-8; nothing when the property is missing or the request
// failed. Text of `latin1_type` is converted here, other types go through `decode_lossy`.
std::optional<std::string> text_of(const xcb_get_property_reply_t* reply, xcb_atom_t latin1_type) {
    if (!reply || reply->type == XCB_NONE || reply->format != 8)
        return std::nullopt;
    std::string_view bytes(static_cast<const char*>(xcb_get_property_value(reply)),
                           static_cast<std::size_t>(std::max(xcb_get_property_value_length(reply), 0)));
    if (reply->type == latin1_type) {
        std::string converted;
        for (unsigned char c : bytes) {
            if (c < 0x80) {
                converted += static_cast<char>(c);
            } else {
                // Latin-1 bytes from 0x80 up become two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3,
                // then 0x80 | 0x29 = 0xA9.
                converted += static_cast<char>(0xC0 | (c >> 6));
                converted += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return converted;
    }
    return text::decode_lossy(bytes);
}

// Rounds half away from zero.
double round_half_away(double value) {
    return std::round(value);
}

// A window of the list with what one pass reads of it.
struct Listed {
    std::uint32_t number = 0;
    std::optional<std::int32_t> pid;
    // In root coordinates, with the window manager's frame included.
    overlay::geometry::Rect bounds;
    double frame_top = 0;
    bool viewable = false;
};

// The top-level windows from back to front: the window manager's stacking
// list, else the root's children.
std::vector<std::uint32_t> stacking(X11Connection& x) {
    auto list = x.reply(x.property(x.root, x.ewmh._NET_CLIENT_LIST_STACKING, XCB_ATOM_WINDOW, 16384));
    // An existing list counts even when empty; the root's children are asked for when the property
    // is missing or of another type.
    if (list && list->type == XCB_ATOM_WINDOW)
        return values32(list.get());
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x.connection, xcb_query_tree(x.connection, x.root), nullptr));
    if (!tree)
        return {};
    auto* children = xcb_query_tree_children(tree.get());
    return std::vector<std::uint32_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

bool is_desktop_element(X11Connection& x, const xcb_get_property_reply_t* types) {
    for (std::uint32_t type : values32(types))
        if (type == x.ewmh._NET_WM_WINDOW_TYPE_DESKTOP || type == x.ewmh._NET_WM_WINDOW_TYPE_DOCK)
            return true;
    return false;
}

// Where one X error or event is a change of a poker client's windows.
struct Listening {
    X11Connection& x;
    std::set<std::uint32_t> selected;
    bool any_client = false;

    bool heard(const xcb_generic_event_t* event) const {
        // The top bit marks an event sent by another client; without it the type compares equal
        // either way. Errors have type 0 and reach the default.
        switch (event->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY: {
            auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            // The window list and the active window change for other programs too, so these count
            // only while some client process is known.
            if (property->window == x.root)
                return any_client && (property->atom == x.ewmh._NET_CLIENT_LIST ||
                                      property->atom == x.ewmh._NET_CLIENT_LIST_STACKING ||
                                      property->atom == x.ewmh._NET_ACTIVE_WINDOW);
            return selected.contains(property->window) &&
                   (property->atom == x.ewmh._NET_WM_NAME || property->atom == XCB_ATOM_WM_NAME ||
                    property->atom == x.ewmh._NET_WM_STATE);
        }
        case XCB_CONFIGURE_NOTIFY:
            return selected.contains(reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window);
        case XCB_MAP_NOTIFY:
            return selected.contains(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
        case XCB_UNMAP_NOTIFY:
            return selected.contains(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
        case XCB_DESTROY_NOTIFY:
            return selected.contains(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
        default:
            return false;  // errors (a window gone before its events were turned off) and the rest
        }
    }
};

// The mask replaces the one this connection set on the window before. The request waits for a
// flush, and its error, if the window is gone, arrives among the events.
void select_events(X11Connection& x, std::uint32_t window, std::uint32_t mask) {
    xcb_change_window_attributes(x.connection, window, XCB_CW_EVENT_MASK, &mask);
}

// The observer thread: follows the poker clients' windows the source names,
// and marks and announces every change it hears of them.
void listen(std::shared_ptr<Hearing> hearing, std::unique_ptr<X11Connection> x) {
    select_events(*x, x->root, XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_flush(x->connection);
    Listening listening{*x};
    const int fd = xcb_get_file_descriptor(x->connection);
    while (!hearing->stop.load()) {
        std::set<std::uint32_t> wanted;
        {
            // Copied out, so that the mutex is free during the X requests, the wait and the
            // callback.
            std::lock_guard lock(hearing->mutex);
            wanted = hearing->windows;
            listening.any_client = !hearing->pids.empty();
        }
        for (std::uint32_t window : listening.selected)
            if (!wanted.contains(window))
                select_events(*x, window, XCB_EVENT_MASK_NO_EVENT);
        for (std::uint32_t window : wanted)
            if (!listening.selected.contains(window))
                select_events(*x, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
        listening.selected = std::move(wanted);
        xcb_flush(x->connection);
        if (xcb_connection_has_error(x->connection))
            return;

        pollfd waiting{fd, POLLIN, 0};
        // The wait is bounded so that `stop` and newly published windows are noticed on a quiet
        // display. Its result is not looked at: xcb may already hold queued events, so the queue
        // is drained after a timeout too.
        poll(&waiting, 1, 500);
        bool heard = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(x->connection)) {
            heard = listening.heard(event) || heard;
            std::free(event);
        }
        if (heard) {
            // Marked before the callback, so a snapshot that the callback sets off finds the mark.
            hearing->heard.store(true);
            if (hearing->on_heard)
                hearing->on_heard();
        }
    }
}

}  // namespace

bool is_the_apps_simulator(const std::filesystem::path& executable) {
    // Worked out once, on the first call, and kept for the later ones.
    static const std::optional<std::filesystem::path> own = [] {
        std::error_code error;
        auto path = std::filesystem::canonical("/proc/self/exe", error);
        return error ? std::nullopt : std::optional(path);
    }();
    if (!own)
        return false;
    std::error_code error;
    auto canonical = std::filesystem::canonical(executable, error);
    // A path that cannot be resolved is compared as given.
    return (error ? executable : canonical) == *own;
}

std::unique_ptr<X11Source> X11Source::open(std::shared_ptr<overlay::source::SharedClients> clients,
                                           std::function<void()> on_heard, const char* display) {
    auto connection = X11Connection::open(display);
    if (!connection)
        return nullptr;
    auto hearing = std::make_shared<Hearing>();
    hearing->on_heard = std::move(on_heard);
    auto source = std::unique_ptr<X11Source>(new X11Source(std::move(connection), std::move(clients), hearing));
    auto observer_connection = X11Connection::open(display);
    try {
        // Thrown so that a missing connection and a thread that cannot start share one handler.
        // Neither fails `open`: the source still works, with titles read again on the timer.
        if (!observer_connection)
            throw std::system_error(std::make_error_code(std::errc::connection_refused));
        source->observer_ = std::thread([hearing, observer = std::move(observer_connection)]() mutable {
            // Linux takes thread names of up to 15 characters, which this one fills.
            pthread_setname_np(pthread_self(), "overlay-accessi");
            listen(hearing, std::move(observer));
        });
    } catch (const std::system_error& error) {
        logging::warn(x11_log_target,
                      fmt::format("Could not start listening to the poker clients: {}", error.code().message()));
    }
    return source;
}

X11Source::X11Source(std::unique_ptr<X11Connection> connection,
                     std::shared_ptr<overlay::source::SharedClients> clients, std::shared_ptr<Hearing> hearing)
    : connection_(std::move(connection)), clients_(std::move(clients)), hearing_(std::move(hearing)) {}

// The observer sees `stop` after its current poll, so the join can take about half a second, plus
// the time of a callback still running.
X11Source::~X11Source() {
    hearing_->stop.store(true);
    if (observer_.joinable())
        observer_.join();
}

std::optional<sites::SiteId> X11Source::site_of_process(std::int32_t pid) {
    auto executable = overlay::platform::executable_of(pid);
    if (!executable || pid < 0)
        return std::nullopt;
    std::shared_lock lock(clients_->mutex);
    const auto& clients = clients_->clients;
    // The recorded process number is not enough: the process must also run this application's own
    // executable, so another program that was given the same number does not pass for the
    // simulator.
    if (clients.simulator && static_cast<std::int64_t>(*clients.simulator) == pid && is_the_apps_simulator(*executable))
        return sites::SiteId::pokerstars;
    return clients.site_of(*executable);
}

// Gives the on-screen windows of clients and other programs, front to back, then the client
// windows that are off screen. Windows without a site keep their full bounds and get no title.
std::vector<overlay::source::WindowInfo> X11Source::snapshot() {
    X11Connection& x = *connection_;
    std::vector<std::uint32_t> numbers = stacking(x);
    std::reverse(numbers.begin(), numbers.end());  // front to back

    // One batch of requests for every window, then the replies.
    struct Asked {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
        xcb_get_property_cookie_t extents;
        std::optional<xcb_get_property_cookie_t> pid;
        std::optional<xcb_get_property_cookie_t> type;
    };
    // The requests for all windows go out before the first reply is awaited, so this part costs
    // about one round trip instead of several per window.
    std::vector<Asked> asked;
    asked.reserve(numbers.size());
    for (std::uint32_t window : numbers) {
        // Geometry gives a position relative to the parent, which may be a frame, so the window's
        // corner is translated to root coordinates instead.
        Asked a{xcb_get_window_attributes(x.connection, window), xcb_get_geometry(x.connection, window),
                xcb_translate_coordinates(x.connection, window, x.root, 0, 0),
                x.property(window, x.ewmh._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4), std::nullopt, std::nullopt};
        // Process and type are asked for when a window is new, and taken from `known_` in later
        // passes.
        if (!known_.contains(window)) {
            a.pid = x.property(window, x.ewmh._NET_WM_PID, XCB_ATOM_CARDINAL, 1);
            a.type = x.property(window, x.ewmh._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, 32);
        }
        asked.push_back(a);
    }
    std::vector<Listed> listed;
    std::unordered_map<std::uint32_t, Known> still_known;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::uint32_t window = numbers[i];
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(x.connection, asked[i].attributes, nullptr));
        Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(x.connection, asked[i].geometry, nullptr));
        Reply<xcb_translate_coordinates_reply_t> origin(
            xcb_translate_coordinates_reply(x.connection, asked[i].origin, nullptr));
        auto extents = x.reply(asked[i].extents);
        Known known;
        if (asked[i].pid) {
            auto pid = x.reply(*asked[i].pid);
            auto type = x.reply(*asked[i].type);
            auto pids = values32(pid.get());
            if (!pids.empty() && pids.front() <= static_cast<std::uint32_t>(INT32_MAX))
                known.pid = static_cast<std::int32_t>(pids.front());
            known.desktop_element = is_desktop_element(x, type.get());
        } else {
            // The window is in `known_`, since that is why no process was asked for, and the map
            // stays unchanged until the loop ends.
            known = known_.at(window);
        }
        // Checked after the window's replies are all taken, so none is left waiting in xcb. A
        // window skipped here also drops out of `known_`, so a later window with its number is
        // asked anew.
        if (!attributes || !geometry || !origin)
            continue;  // gone meanwhile
        // Remembered ahead of the filter below, so that windows left out of the result are not
        // asked for process and type again.
        still_known.emplace(window, known);
        // Override-redirect windows are those the window manager leaves alone, such as menus and
        // tooltips; input-only ones show nothing.
        if (attributes->override_redirect || known.desktop_element || attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
            continue;
        auto frame = values32(extents.get());
        double left = 0, right = 0, top = 0, bottom = 0;
        // The order is left, right, top, bottom. A window without the property is taken as
        // frameless.
        if (frame.size() == 4) {
            left = frame[0];
            right = frame[1];
            top = frame[2];
            bottom = frame[3];
        }
        Listed entry;
        entry.number = window;
        entry.pid = known.pid;
        // A window at (100, 130) of 792 x 546 with extents 1, 1, 28, 1 gives (99, 102) and 794 x
        // 575.
        entry.bounds = {origin->dst_x - left, origin->dst_y - top, geometry->width + left + right,
                        geometry->height + top + bottom};
        entry.frame_top = top;
        entry.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        listed.push_back(entry);
    }
    known_ = std::move(still_known);

    // A changed client record makes every process's site be decided again.
    overlay::source::Clients now_clients = clients_->copy();
    if (now_clients != seen_clients_) {
        seen_clients_ = std::move(now_clients);
        sites_.clear();
    }
    std::set<std::int32_t> pids;
    for (const auto& entry : listed)
        if (entry.pid)
            pids.insert(*entry.pid);
    // Forgotten with its last listed window, as the system may give the number to another program
    // later.
    std::erase_if(sites_, [&](const auto& site) { return !pids.contains(site.first); });
    // An answer of no site is stored too, so a process that is not a client is not looked up on
    // each pass.
    for (std::int32_t pid : pids)
        if (!sites_.contains(pid))
            sites_.emplace(pid, site_of_process(pid));
    std::set<std::int32_t> client_pids;
    for (const auto& [pid, site] : sites_)
        if (site)
            client_pids.insert(pid);
    auto is_client = [&](const Listed& entry) { return entry.pid && client_pids.contains(*entry.pid); };

    // Off-screen windows of other programs go into neither list and are dropped.
    std::vector<const Listed*> on, off;
    for (const auto& entry : listed) {
        if (entry.viewable)
            on.push_back(&entry);
        else if (is_client(entry))
            off.push_back(&entry);
    }
    std::vector<std::uint32_t> client_windows;
    for (const auto* group : {&on, &off})
        for (const Listed* entry : *group)
            if (is_client(*entry))
                client_windows.push_back(entry->number);
    {
        // Both fields change under one lock, so the observer copies a matching pair on its next
        // turn.
        std::lock_guard lock(hearing_->mutex);
        hearing_->pids = client_pids;
        hearing_->windows = std::set<std::uint32_t>(client_windows.begin(), client_windows.end());
    }

    const auto now = std::chrono::steady_clock::now();
    // Cleared before the titles are read, so a change heard during the read counts for the next
    // pass.
    bool heard = hearing_->heard.exchange(false);
    bool force = !titles_read_ || now - *titles_read_ >= titles_every || heard;
    // A client window seen for the first time has no entry yet. `read_titles` gives each window
    // one, if only an empty title, so an untitled window does not force a read on each pass.
    bool missing = std::ranges::any_of(client_windows, [&](std::uint32_t w) { return !titles_.contains(w); });
    if (missing || force)
        read_titles(client_windows);
    std::set<std::uint32_t> client_set(client_windows.begin(), client_windows.end());
    std::erase_if(titles_, [&](const auto& title) { return !client_set.contains(title.first); });
    std::erase_if(title_bars_, [&](const auto& bar) { return !client_pids.contains(bar.first); });

    std::vector<overlay::source::WindowInfo> snapshot;
    snapshot.reserve(on.size() + off.size());
    for (const auto* group : {&on, &off})
        for (const Listed* entry : *group) {
            overlay::source::WindowInfo info;
            info.number = entry->number;
            info.on_screen = entry->viewable;
            info.bounds = entry->bounds;
            if (entry->pid)
                if (auto found = sites_.find(*entry->pid); found != sites_.end())
                    info.site = found->second;
            if (info.site) {
                const auto [bx, by, w, h] = entry->bounds;
                // The height beyond what the table ratio accounts for: 794 x 575 gives 794 /
                // 1.4505 = 547.4, rounded to 547, which leaves 28.
                double extra = h - round_half_away(w / table_ratio);
                double bar;
                // From 16 to 48, both included, the excess is taken as the title bar and
                // remembered for the process's other windows and for later passes.
                if (extra >= 16 && extra <= 48) {
                    bar = extra;
                    title_bars_[*entry->pid] = extra;
                } else if (extra < 16) {
                    // Too little is left for a bar, or less than nothing: 1920 x 1080 gives 1080 -
                    // 1324 = -244, and nothing is cut.
                    bar = 0;
                } else if (auto remembered = title_bars_.find(*entry->pid); remembered != title_bars_.end()) {
                    // With more than 48 left the content is not in the table ratio, so the excess
                    // does not tell the bar's height; the one last measured for this process
                    // stands in.
                    bar = remembered->second;
                } else {
                    // Nothing measured for the process yet: the frame's top edge serves when it
                    // lies between 0 and 200, else the fallback of 28.
                    bar = entry->frame_top > 0 && entry->frame_top < 200 ? entry->frame_top : fallback_title_bar;
                }
                // Holds the cut between 0 and the window's height, so the height that remains is
                // not negative.
                double cut = std::min(std::max(h, 0.0), std::max(bar, 0.0));
                info.bounds = {bx, by + cut, w, h - cut};
                if (auto title = titles_.find(entry->number); title != titles_.end())
                    info.title = title->second;
            }
            snapshot.push_back(std::move(info));
        }
    return snapshot;
}

// Asks for both names of each window in one batch and rebuilds `titles_` from the answers, so a
// window not passed in loses its entry.
void X11Source::read_titles(const std::vector<std::uint32_t>& client_windows) {
    X11Connection& x = *connection_;
    // Set on reads caused by an event or a new window too, so the timer counts from the latest
    // read.
    titles_read_ = std::chrono::steady_clock::now();
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> asked;
    for (std::uint32_t window : client_windows)
        asked.emplace_back(x.property(window, x.ewmh._NET_WM_NAME, x.ewmh.UTF8_STRING, 1024),
                           x.property(window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 1024));
    std::unordered_map<std::uint32_t, std::string> fresh;
    for (std::size_t i = 0; i < client_windows.size(); ++i) {
        auto net_name = x.reply(asked[i].first);
        auto name = x.reply(asked[i].second);
        auto title = text_of(net_name.get(), XCB_ATOM_STRING);
        // A `_NET_WM_NAME` that is not of the UTF8_STRING type comes back without bytes, so it too
        // falls back to the older WM_NAME.
        if (!title || title->empty()) {
            auto plain = text_of(name.get(), XCB_ATOM_STRING);
            if (plain)
                title = plain;
        }
        if (title)
            fresh.insert_or_assign(client_windows[i], std::move(*title));
    }
    // A title once read survives reads that fail; a window never read is titled empty.
    for (std::uint32_t window : client_windows) {
        // `extract` moves the old entry out whole, so keeping it copies no string.
        auto old = titles_.extract(window);
        if (!old.empty() && !fresh.contains(window))
            fresh.insert(std::move(old));
        fresh.try_emplace(window);
    }
    titles_ = std::move(fresh);
}

std::unique_ptr<X11Pointer> X11Pointer::open(const char* display) {
    auto connection = X11Connection::open(display);
    if (!connection)
        return nullptr;
    return std::unique_ptr<X11Pointer>(new X11Pointer(std::move(connection)));
}

X11Pointer::X11Pointer(std::unique_ptr<X11Connection> connection) : connection_(std::move(connection)) {}

X11Pointer::~X11Pointer() = default;

// Takes position and button from one reply, so the two belong to the same moment. A failed request
// clears both: no position, button up.
void X11Pointer::query() {
    X11Connection& x = *connection_;
    Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(x.connection, xcb_query_pointer(x.connection, x.root), nullptr));
    if (!reply) {
        position_.reset();
        down_ = false;
        return;
    }
    position_ = overlay::geometry::Point{static_cast<double>(reply->root_x), static_cast<double>(reply->root_y)};
    down_ = (reply->mask & XCB_KEY_BUT_MASK_BUTTON_1) != 0;
}

std::optional<overlay::geometry::Point> X11Pointer::position() {
    query();
    return position_;
}

// Sends no request of its own: the answer is as of the last `position` call, so call that first
// for a current one.
bool X11Pointer::left_button_down() {
    return down_;
}

// The maker returns null when the display cannot be opened, so its caller must be ready to go on
// without a source.
overlay::SourceMaker x11_source_maker() {
    return [](std::shared_ptr<overlay::source::SharedClients> clients,
              std::function<void()> on_heard) -> std::unique_ptr<overlay::source::WindowSource> {
        auto source = X11Source::open(std::move(clients), std::move(on_heard));
        if (!source)
            logging::warn(x11_log_target, "Could not open the X display: no table window can be followed");
        return source;
    };
}

}  // namespace platform
