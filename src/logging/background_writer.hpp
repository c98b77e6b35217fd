// Hands log lines to one background thread that appends them to the daily
// file, so that a caller never waits for the disk. The queue holds at most
// `capacity` lines; further lines are dropped rather than block the caller.
// `send` and `flush_for` may be called from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "logging/daily_file.hpp"
#include "support/channel.hpp"

namespace logging {

inline constexpr std::size_t writer_queue_lines = 128'000;

class BackgroundWriter {
public:
    // Starts the writer thread over `file`.
    explicit BackgroundWriter(DailyFile file, std::size_t capacity = writer_queue_lines);
    ~BackgroundWriter();

    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues a line (with its line feed) stamped `time`; false when it was
    // dropped because the queue is full or the writer has stopped.
    bool send(std::string text, std::chrono::system_clock::time_point time);

    // Waits at most `timeout` until every line queued before the call is in
    // the file; whether that happened in time (true when stopped already).
    bool flush_for(std::chrono::milliseconds timeout);

    // Takes no more lines and waits at most `timeout` for the thread to write
    // out the queue; a thread still busy then is left to finish on its own.
    void stop(std::chrono::milliseconds timeout);

private:
    struct Item {
        std::string text;
        std::chrono::system_clock::time_point time;
        std::shared_ptr<std::promise<void>> flushed;  // set for a flush request only
    };
    struct State {
        explicit State(DailyFile f) : file(std::move(f)) {}
        DailyFile file;
        support::Channel<Item> queue;
        std::atomic<std::size_t> queued = 0;
    };

    static void run(std::shared_ptr<State> state, std::promise<void> finished);

    std::size_t capacity_;
    std::shared_ptr<State> state_;
    std::future<void> finished_;
    std::thread thread_;
};

// Keeps the background writer running; dropping it writes out what is still
// queued, waiting at most one second. Empty when there is no log file. Move
// only; not shared between threads.
class Guard {
public:
    Guard() = default;
    explicit Guard(std::shared_ptr<BackgroundWriter> writer) : writer_(std::move(writer)) {}
    Guard(Guard&& other) noexcept = default;
    Guard& operator=(Guard&& other) noexcept;
    ~Guard();

    // Whether a log file is being written.
    explicit operator bool() const { return writer_ != nullptr; }

private:
    std::shared_ptr<BackgroundWriter> writer_;
};

}  // namespace logging
