// A loopback stand-in for the maker's API server: it records every request
// (method, path with its query, headers, body) and answers each with what
// the test set for its method and path, or a 404. Its answers may be slow.
#pragma once

#include <httplib.h>
#include <strings.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

namespace ideas::testing {

// Holds a copy of one request, so a test can look at it after the handler has returned. The
// headers are a list of pairs, which keeps a name that was sent twice.
struct Recorded {
    std::string method;
    std::string target;  // path and query, as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Names are compared without regard to case, as HTTP asks, and the first match wins. A missing
    // header gives an empty string, just as an empty one does; has_header tells the two apart.
    std::string header(const std::string& name) const {
        for (const auto& [key, value] : headers)
            if (strcasecmp(key.c_str(), name.c_str()) == 0)
                return value;
        return {};
    }
    bool has_header(const std::string& name) const {
        for (const auto& [key, value] : headers)
            if (strcasecmp(key.c_str(), name.c_str()) == 0)
                return true;
        return false;
    }
};

struct Canned {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    std::chrono::milliseconds delay{0};
};

class BoardServer {
public:
    BoardServer() {
        auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            Canned canned;
            {
                std::lock_guard lock(mutex_);
                Recorded recorded{request.method, request.target, {}, request.body};
                for (const auto& [key, value] : request.headers)
                    recorded.headers.emplace_back(key, value);
                requests_.push_back(std::move(recorded));
                // request.path is decoded and has no query, unlike target, so "PUT /ideas/ideas/a
                // b/c/vote" is found though the id came encoded. An exact path goes before "*".
                auto found = answers_.find(request.method + " " + request.path);
                if (found == answers_.end())
                    found = answers_.find(request.method + " *");
                // Copied out under the lock, so that a slow answer sleeps below without holding up
                // answer() or requests().
                canned = found != answers_.end() ? found->second : Canned{404, "", "application/json", {}};
            }
            if (canned.delay.count() > 0)
                std::this_thread::sleep_for(canned.delay);
            response.status = canned.status;
            response.set_content(canned.body, canned.content_type);
        };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        server_.Put(".*", handle);
        server_.Delete(".*", handle);
        server_.set_payload_max_length(64 * 1024 * 1024);
        // Binding comes before the thread starts, so port_ is set by the time origin() can be
        // called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The constructor returns once the server runs, so a test's first request finds it
        // listening.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BoardServer() {
        // stop() makes listen_after_bind() return; without it the join would not end.
        server_.stop();
        thread_.join();
    }

    std::string origin() const { return fmt::format("http://127.0.0.1:{}", port_); }

    // Answers `method` on `path` (without query), or every path with "*".
    void answer(const std::string& method, const std::string& path, Canned canned) {
        std::lock_guard lock(mutex_);
        answers_[method + " " + path] = std::move(canned);
    }
    std::vector<Recorded> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    void forget() {
        std::lock_guard lock(mutex_);
        requests_.clear();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards answers_ and requests_, which the test's thread and the server's threads share.
    std::mutex mutex_;
    std::map<std::string, Canned> answers_;
    std::vector<Recorded> requests_;
};

}  // namespace ideas::testing
