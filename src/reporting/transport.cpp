#include "reporting/transport.hpp"

#include <memory>
#include <pthread.h>

#include <curl/curl.h>

namespace reporting {

namespace {

constexpr std::chrono::milliseconds exit_flush{2000};
constexpr std::chrono::milliseconds connect_timeout{5000};
// The service's answer is not read; a longer one is cut off.
constexpr std::size_t answer_bytes = 64 * 1024;

struct Answer {
    std::size_t bytes = 0;
};

std::size_t discard(char*, std::size_t size, std::size_t count, void* user) {
    auto* answer = static_cast<Answer*>(user);
    answer->bytes += size * count;
    return answer->bytes > answer_bytes ? 0 : size * count;
}

int stop_when_aborted(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

Transport::Transport(TransportOptions options) : options_(std::move(options)) {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
    thread_ = std::thread([this] { run(); });
    pthread_setname_np(thread_.native_handle(), "reports");
}

Transport::~Transport() {
    close(exit_flush);
}

bool Transport::send(std::string envelope, std::promise<bool> delivered) {
    {
        std::lock_guard lock(mutex_);
        if (!closing_ && queue_.size() < options_.capacity) {
            queue_.push_back(Item{std::move(envelope), std::move(delivered)});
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
    if (!thread_.joinable())
        return;
    flush(timeout);
    {
        std::lock_guard lock(mutex_);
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
            if (closing_)
                break;
            item = std::move(queue_.front());
            queue_.pop_front();
            ++in_flight_;
        }
        const bool accepted = post(item.envelope);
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
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return false;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/x-sentry-envelope");
    const std::string auth = "X-Sentry-Auth: " + options_.auth_header;
    headers = curl_slist_append(headers, auth.c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> header_list(headers, curl_slist_free_all);

    Answer answer;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, options_.url.c_str());
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, envelope.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelope.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, header_list.get());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.request_timeout.count()));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect_timeout.count()));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Tarsk HUD");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, stop_when_aborted);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &abort_);
    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // An answer cut off for its length still carries the service's status.
    return (code == CURLE_OK || code == CURLE_WRITE_ERROR) && status >= 200 && status < 300;
}

}  // namespace reporting
