/*
 * Runs a recording from a worker thread while its session lives in Slots, which camera callbacks
 * fill and empty. take_header parks a bar there, start moves it into a new Session and launches
 * run_clock, and each photograph goes through write_answer into write_frame. finish joins the
 * clock, takes the session out and closes the file on the calling thread. The callbacks hold Slots
 * and the answer channels by shared pointer, so one that runs after its caller timed out still
 * finds both alive.
 */
#include "share/video/recording.hpp"

#include <pthread.h>

#include <optional>
#include <system_error>

#include "share/video/frames.hpp"
#include "support/channel.hpp"

namespace share::video {

// The main thread's own: the session being recorded and the header waiting
// for the next one.
struct Studio::Slots {
    std::optional<Session> session;
    std::optional<Header> header;
};

namespace {

using Slots = Studio::Slots;

template <typename T>
using Answer = std::shared_ptr<support::Channel<T>>;

// What the main thread hands back when a recording ends: the writer to
// finish, or why there is nothing to finish.
using Ending = std::expected<std::unique_ptr<Writer>, std::string>;

// Runs on the main thread when a photograph of the recording arrives.
void write_answer(Slots& slots, const std::optional<runtime::Photo>& photo) {
    // A missing photograph is skipped without ending the recording. Once finish has emptied the
    // slot or a failure is kept, later photographs are dropped, so finish reports the first error.
    if (!photo || !slots.session || slots.session->failure)
        return;
    if (auto written = write_frame(*slots.session, *photo, Clock::now()); !written)
        slots.session->failure = std::move(written).error();
}

// The clock: asks for a photograph every interval while none is in flight;
// a late clock starts again from now instead of catching up.
void run_clock(std::shared_ptr<Camera> camera, std::shared_ptr<Slots> slots, Rect area,
               std::chrono::microseconds interval, std::chrono::milliseconds given_up,
               std::shared_ptr<std::atomic<bool>> stop) {
    pthread_setname_np(pthread_self(), "table-video");
    // Shared with the callbacks, which may still run after this function has returned.
    auto in_flight = std::make_shared<std::atomic<bool>>(false);
    auto next = Clock::now();
    auto asked_at = next;
    const double widest = std::min(area.width, widest_snapshot);
    while (!stop->load()) {
        if (in_flight->load() && Clock::now() - asked_at > given_up)
            in_flight->store(false);
        // The flag is claimed before the request goes out: if the callback runs before photograph
        // returns, its clearing of the flag is not overwritten.
        if (!in_flight->exchange(true)) {
            asked_at = Clock::now();
            auto asked = camera->photograph(area, widest, [slots, in_flight](std::optional<runtime::Photo> photo) {
                write_answer(*slots, photo);
                in_flight->store(false);
            });
            if (!asked)
                in_flight->store(false);
        }
        // At 30 a second the mark moves by 33,333 µs. A pass that ends 50 ms after the old mark is
        // late, so the mark becomes now and the loop goes round without sleeping.
        next += interval;
        const auto now = Clock::now();
        if (now >= next)
            next = now;
        else
            std::this_thread::sleep_until(next);
    }
}

}  // namespace

std::chrono::microseconds frame_interval(std::uint32_t per_second) {
    // Integer division drops the remainder, so 30 a second gives 33,333 µs. The floor of 1 avoids
    // a division by zero.
    return std::chrono::microseconds(1'000'000 / std::max<std::uint32_t>(per_second, 1));
}

Recording& Recording::operator=(Recording&& other) noexcept {
    if (this != &other) {
        // Assigning over a joinable std::thread terminates the program, so the old clock is joined
        // before the members are replaced.
        stop_clock();
        path = std::move(other.path);
        stop = std::move(other.stop);
        clock = std::move(other.clock);
    }
    return *this;
}

Recording::~Recording() { stop_clock(); }

void Recording::stop_clock() {
    // Does nothing on a default-made or moved-from Recording, whose flag is null and whose thread
    // is not joinable. A second call finds the thread joined already and returns.
    if (stop)
        stop->store(true);
    if (clock.joinable())
        clock.join();
}

Studio::Studio(Waits waits) : waits_(waits), slots_(std::make_shared<Slots>()) {}

std::expected<void, std::string> Studio::take_header(Camera& camera, Rect area) {
    Answer<std::expected<void, std::string>> answer = std::make_shared<support::Channel<std::expected<void, std::string>>>();
    auto asked = camera.photograph(area, std::min(area.width, widest_snapshot),
                                   [slots = slots_, answer](std::optional<runtime::Photo> photo) {
                                       if (!photo) {
                                           answer->send(std::unexpected(std::string("The webview drew no bar")));
                                           return;
                                       }
                                       auto header = header_of(*photo);
                                       if (!header) {
                                           answer->send(std::unexpected(std::move(header).error()));
                                           return;
                                       }
                                       // Stored before the answer is sent, so when take_header
                                       // returns success the header is already in place for start.
                                       slots->header = std::move(*header);
                                       answer->send({});
                                   });
    if (!asked)
        return std::unexpected("The webview could not be reached: " + asked.error());
    if (auto result = answer->receive_for(waits_.header))
        return *result;
    answer->close();
    return std::unexpected(std::string("The bar was not drawn in time"));
}

std::expected<Recording, std::string> Studio::start(std::shared_ptr<Camera> camera, Rect area,
                                                    std::uint32_t per_second, std::uint32_t pace,
                                                    std::filesystem::path path) {
    auto started = std::make_shared<support::Channel<bool>>();
    auto sent = camera->on_main([slots = slots_, started, path, pace, per_second] {
        Session session;
        session.path = path;
        session.header = std::move(slots->header);
        // Moving out of an optional leaves it engaged. Without the reset the next recording would
        // find a header that still has its sizes but no pixels.
        slots->header.reset();
        session.pace = std::max<std::uint32_t>(pace, 1);
        // The same floor as in frame_interval, so the rate the writer is told agrees with the
        // clock's.
        session.frame_rate = std::max<std::uint32_t>(per_second, 1);
        slots->session = std::move(session);
        started->send(true);
    });
    if (!sent)
        return std::unexpected("The main thread could not be reached: " + sent.error());
    // The clock is launched only after the session is in place, since write_answer drops
    // photographs that find none.
    if (!started->receive_for(waits_.start)) {
        started->close();
        return std::unexpected(std::string("The recording did not start in time"));
    }

    Recording recording;
    recording.path = std::move(path);
    recording.stop = std::make_shared<std::atomic<bool>>(false);
    // The std::thread constructor throws when the system grants no thread; the exception becomes
    // an error text like the other failures.
    try {
        recording.clock = std::thread(run_clock, std::move(camera), slots_, area, frame_interval(per_second),
                                      waits_.given_up, recording.stop);
    } catch (const std::system_error& error) {
        return std::unexpected("The recording thread could not start: " + error.code().message());
    }
    return recording;
}

std::expected<std::filesystem::path, std::string> Studio::finish(Camera& camera, Recording recording) {
    // With the clock joined first, no new photograph is asked for while the session is taken out.
    recording.stop_clock();
    auto ending = std::make_shared<support::Channel<Ending>>();
    auto sent = camera.on_main([slots = slots_, ending] {
        std::optional<Session> session = std::move(slots->session);
        // The moved-from optional is still engaged; the reset makes write_answer ignore
        // photographs that arrive late.
        slots->session.reset();
        // The failure is looked at before the writer: when opening the writer failed there is
        // none, and the real reason would be hidden behind "No frame of the table was taken".
        if (!session)
            ending->send(std::unexpected(std::string("There was no recording")));
        else if (session->failure)
            ending->send(std::unexpected(*session->failure));
        else if (!session->writer)
            ending->send(std::unexpected(std::string("No frame of the table was taken")));
        else
            ending->send(std::move(session->writer));
    });
    if (!sent)
        return std::unexpected("The main thread could not be reached: " + sent.error());
    std::optional<Ending> ended = ending->receive_for(waits_.finish);
    ending->close();
    if (!ended)
        return std::unexpected(std::string("The video could not be closed in time"));
    // Two layers: the optional tells whether an answer came in time, the expected inside it
    // whether there is a writer to finish.
    if (!*ended)
        return std::unexpected(std::move(*ended).error());
    // Finishing reads the whole file back to move its index to the front: a
    // worker's job, not the main thread's.
    if (auto finished = (**ended)->finish(); !finished)
        return std::unexpected(std::move(finished).error());
    return recording.path;
}

}  // namespace share::video
