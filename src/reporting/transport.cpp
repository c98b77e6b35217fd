/*
 * Envelopes pass from callers to one worker thread through a queue guarded by mutex_. send()
 * appends, and run() pops, posts without holding the lock and answers the promise. A single
 * condition variable wakes both the worker waiting for work and flush() waiting for an idle queue.
 * close() gives the queue time to drain, then raises closing_ and abort_ and joins the worker,
 * which answers what is left with false.
 */
#include "reporting/transport.hpp"

#include <memory>
#include <pthread.h>

#include "http/client.hpp"

namespace reporting {

namespace {

// Shorter than the default request timeout of 10000 ms, so a slow request can be cut off at exit.
constexpr std::chrono::milliseconds exit_flush{2000};
constexpr std::chrono::milliseconds connect_timeout{5000};
// The service's answer is not read; a longer one is cut off.
constexpr std::size_t answer_bytes = 64 * 1024;

}  // namespace

Transport::Transport(TransportOptions options) : options_(std::move(options)) {
    thread_ = std::thread([this] { run(); });
    pthread_setname_np(thread_.native_handle(), "reports");
}

Transport::~Transport() {
    close(exit_flush);
}

bool Transport::send(std::string envelope, std::promise<bool> delivered) {
    {
        std::lock_guard lock(mutex_);
        // An envelope the worker has already taken no longer counts: with capacity 64, 64 can wait
        // while a 65th is being posted.
        if (!closing_ && queue_.size() < options_.capacity) {
            queue_.push_back(Item{std::move(envelope), std::move(delivered)});
            // The worker and flush() callers wait on the same variable, so waking just one could
            // pick a flush() and leave the worker asleep.
            changed_.notify_all();
            return true;
        }
    }
    delivered.set_value(false);
    return false;
}

bool Transport::flush(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return queue_.empty() && in_flight_ == 0; });
}

void Transport::close(std::chrono::milliseconds timeout) {
    // A thread already joined is not joinable, so the destructor does nothing after an explicit
    // close().
    if (!thread_.joinable())
        return;
    flush(timeout);
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so send() queues nothing after the worker has seen it.
        closing_ = true;
        abort_ = true;
        changed_.notify_all();
    }
    thread_.join();
}

void Transport::run() {
    while (true) {
        Item item;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            // Tested before the queue is looked at: envelopes still waiting are not posted once
            // closing starts.
            if (closing_)
                break;
            item = std::move(queue_.front());
            queue_.pop_front();
            // Raised under the same lock as the pop, or flush() could see an empty queue and
            // report success during the post.
            ++in_flight_;
        }
        const bool accepted = post(item.envelope);
        // Answered before in_flight_ drops, so a flush() that returns true means this promise is
        // already set.
        item.delivered.set_value(accepted);
        {
            std::lock_guard lock(mutex_);
            --in_flight_;
            changed_.notify_all();
        }
    }
    // What could not be sent in time is answered as not delivered.
    std::lock_guard lock(mutex_);
    for (Item& left : queue_)
        left.delivered.set_value(false);
    queue_.clear();
}

bool Transport::post(const std::string& envelope) {
    http::Request request;
    request.method = "POST";
    request.url = options_.url;
    request.headers = {{"Content-Type", "application/x-sentry-envelope"}, {"X-Sentry-Auth", options_.auth_header}};
    request.body = envelope;
    request.timeout = options_.request_timeout;
    request.connect_timeout = connect_timeout;
    request.limit = answer_bytes;
    // close() sets this flag from another thread while the request runs, which keeps its join from
    // waiting out the full request timeout.
    request.cancel = &abort_;
    auto answer = http::send(request);
    // An answer cut off for its length still carries the service's status.
    return answer && answer->status >= 200 && answer->status < 300;
}

}  // namespace reporting
