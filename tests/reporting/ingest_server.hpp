// A loopback stand-in for the error-report service: it records every
// envelope posted to a project's envelope endpoint with its X-Sentry-Auth
// header, and answers as the test asks (accepted, an error status, or no
// answer until it stops).
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace reporting_test {

inline constexpr std::string_view public_key = "0123456789abcdef0123456789abcdef";
inline constexpr std::string_view project_id = "42";

struct Received {
    std::string auth;
    std::string content_type;
    std::string body;

    // The envelope's three lines: header, item header, event.
    nlohmann::json header() const { return nlohmann::json::parse(body.substr(0, body.find('\n'))); }
    nlohmann::json event() const {
        const std::size_t first = body.find('\n');
        const std::size_t second = body.find('\n', first + 1);
        return nlohmann::json::parse(body.substr(second + 1));
    }
    nlohmann::json item_header() const {
        const std::size_t first = body.find('\n');
        const std::size_t second = body.find('\n', first + 1);
        return nlohmann::json::parse(body.substr(first + 1, second - first - 1));
    }
};

class IngestServer {
public:
    enum class Answer { accept, fail, never };

    IngestServer() {
        server_.Post(fmt::format("/api/{}/envelope/", project_id),
                     [this](const httplib::Request& request, httplib::Response& response) {
                         Answer answer;
                         {
                             std::lock_guard lock(mutex_);
                             received_.push_back(Received{request.get_header_value("X-Sentry-Auth"),
                                                          request.get_header_value("Content-Type"), request.body});
                             answer = answer_;
                             changed_.notify_all();
                         }
                         if (answer == Answer::never) {
                             std::unique_lock lock(mutex_);
                             changed_.wait(lock, [this] { return stopping_; });
                         }
                         response.status = answer == Answer::fail ? 500 : 200;
                         response.set_content(R"({"id":"x"})", "application/json");
                     });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~IngestServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        server_.stop();
        thread_.join();
    }

    std::string dsn() const { return fmt::format("http://{}@127.0.0.1:{}/{}", public_key, port_, project_id); }

    void answer(Answer answer) {
        std::lock_guard lock(mutex_);
        answer_ = answer;
    }

    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

    // Waits at most `timeout` until `count` envelopes came.
    bool wait_for(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Received> received_;
    Answer answer_ = Answer::accept;
    bool stopping_ = false;
};

}  // namespace reporting_test
