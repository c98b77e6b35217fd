// The sending side of the error-report client: envelopes wait in a bounded
// queue and one thread ("reports") posts them to the service's envelope
// endpoint through the HTTP client, with the X-Sentry-Auth header and total time-outs.
// Each envelope's delivery is answered through a promise: true exactly when
// the service accepted it (an answer of status 2xx). Queueing never blocks:
// a full queue refuses the envelope. Safe from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "reporting/dsn.hpp"

namespace reporting {

struct TransportOptions {
    std::string url;          // the envelope endpoint
    std::string auth_header;  // the X-Sentry-Auth value
    std::size_t capacity = 64;
    std::chrono::milliseconds request_timeout{10000};
};

class Transport {
public:
    explicit Transport(TransportOptions options);
    ~Transport();  // closes, waiting at most the exit flush time
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // Queues one envelope; whether it was queued (not when the queue is full
    // or the transport closed). `delivered` is answered in every case.
    bool send(std::string envelope, std::promise<bool> delivered);

    // Waits at most `timeout` until every queued envelope was answered;
    // whether they all were.
    bool flush(std::chrono::milliseconds timeout);

    // Sends what is queued for at most `timeout`, then gives up the rest
    // (a request under way is cut off) and ends the thread.
    void close(std::chrono::milliseconds timeout);

private:
    struct Item {
        std::string envelope;
        std::promise<bool> delivered;
    };

    void run();
    bool post(const std::string& envelope);

    TransportOptions options_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> queue_;
    std::size_t in_flight_ = 0;
    bool closing_ = false;
    std::atomic<bool> abort_{false};
    std::thread thread_;
};

}  // namespace reporting
