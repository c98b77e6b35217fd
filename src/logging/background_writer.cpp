/*
 * Moves log lines from callers to one thread that writes the file, through a queue whose waiting
 * lines are counted in `queued`. The thread holds its own reference to `State`, so the queue and
 * file outlive a writer that gave up waiting. `stop` closes the queue and waits for `finished_`
 * for a limited time; `Guard` calls it when destroyed or reassigned.
 */
#include "logging/background_writer.hpp"

namespace logging {
namespace {

constexpr std::chrono::milliseconds guard_wait{1000};

}  // namespace

BackgroundWriter::BackgroundWriter(DailyFile file, std::size_t capacity)
    : capacity_(capacity), state_(std::make_shared<State>(std::move(file))) {
    std::promise<void> finished;
    finished_ = finished.get_future();
    thread_ = std::thread(&BackgroundWriter::run, state_, std::move(finished));
}

BackgroundWriter::~BackgroundWriter() {
    stop(guard_wait);
}

bool BackgroundWriter::send(std::string text, std::chrono::system_clock::time_point time) {
    // Reserves a place before checking, so two senders cannot both take the last one. With
    // capacity 2 and 2 lines waiting, `fetch_add` returns 2 and the place is given back.
    if (state_->queued.fetch_add(1) >= capacity_) {
        state_->queued.fetch_sub(1);
        return false;
    }
    if (!state_->queue.send(Item{std::move(text), time, nullptr})) {
        state_->queued.fetch_sub(1);
        return false;
    }
    return true;
}

bool BackgroundWriter::flush_for(std::chrono::milliseconds timeout) {
    // Shared because the thread may fulfil the promise after this call has timed out.
    auto flushed = std::make_shared<std::promise<void>>();
    auto done = flushed->get_future();
    // A flush request is not a line: it is never dropped for a full queue.
    if (!state_->queue.send(Item{{}, {}, std::move(flushed)}))
        return true;
    return done.wait_for(timeout) == std::future_status::ready;
}

void BackgroundWriter::stop(std::chrono::milliseconds timeout) {
    // Joining or detaching leaves the thread unjoinable, so a second call does nothing.
    if (!thread_.joinable())
        return;
    state_->queue.close();
    if (finished_.wait_for(timeout) == std::future_status::ready)
        thread_.join();
    else
        thread_.detach();
}

// Writes lines as they come and flushes whenever the queue runs empty, so the
// file is current when nothing is being logged.
void BackgroundWriter::run(std::shared_ptr<State> state, std::promise<void> finished) {
    auto write = [&](Item& item) {
        if (item.flushed) {
            state->file.flush();
            item.flushed->set_value();
            return;
        }
        state->queued.fetch_sub(1);
        state->file.append(item.text, item.time);
    };
    while (auto item = state->queue.receive()) {
        write(*item);
        // Drains what is waiting before flushing: three waiting lines cost three appends and one
        // flush.
        while (auto next = state->queue.try_receive())
            write(*next);
        state->file.flush();
    }
    state->file.flush();
    // Signalled after the last flush, so a `stop` that sees it in time knows the file is flushed.
    finished.set_value();
}

Guard& Guard::operator=(Guard&& other) noexcept {
    // Without this test, self-assignment would stop the guard's own writer.
    if (this != &other) {
        if (writer_)
            writer_->stop(guard_wait);
        writer_ = std::move(other.writer_);
    }
    return *this;
}

Guard::~Guard() {
    if (writer_)
        writer_->stop(guard_wait);
}

}  // namespace logging
