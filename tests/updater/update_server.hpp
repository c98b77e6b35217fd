// A loopback stand-in for the update service: it serves the release manifest
// the test sets at "/updates/latest.json" and packages at "/packages/<name>",
// with or without a Content-Length header, in chunks of a chosen size, and
// counts the requests for each package.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <fmt/format.h>

namespace updater::testing {

// Serves a settable manifest and named packages over HTTP on a loopback port, from a thread that
// runs as long as the object. The test thread changes the manifest, packages and sending mode
// through the setters while request handlers read them, so both sides take the same mutex. A
// change holds from the next request on; a package response already begun keeps its own copy of
// the body and chunk size. The constructor returns only once the server runs, so the URLs can be
// used at once.
class UpdateServer {
public:
    UpdateServer() {
        server_.Get("/updates/latest.json", [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            response.status = manifest_status_;
            response.set_content(manifest_, "application/json");
        });
        // The pattern admits lower-case letters, digits, dots and hyphens; a package stored under
        // a name with other characters could not be fetched.
        server_.Get(R"(/packages/([a-z0-9.\-]+))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            const std::string name = request.matches[1];
            // Counted before the lookup, so a request answered with 404 counts as well.
            ++downloads_[name];
            const auto found = packages_.find(name);
            if (found == packages_.end()) {
                response.status = 404;
                return;
            }
            // The provider runs after this handler has returned and released the lock, so it
            // shares ownership of a copy; set_package may replace the stored bytes meanwhile.
            auto body = std::make_shared<std::string>(found->second);
            const std::size_t chunk = chunk_;
            auto provide = [body, chunk](std::size_t offset, httplib::DataSink& sink) {
                // The last piece is shorter: 5004 bytes in chunks of 1000 go out as five full
                // pieces and one of 4.
                const std::size_t length = std::min(chunk, body->size() - offset);
                sink.write(body->data() + offset, length);
                return true;
            };
            if (content_length_) {
                response.set_content_provider(body->size(), "application/octet-stream",
                                              [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                  return provide(offset, sink);
                                              });
            } else {
                // The position lives behind a shared pointer because the provider is called again
                // for each piece and must find where the last call ended.
                auto offset = std::make_shared<std::size_t>(0);
                response.set_chunked_content_provider(
                    "application/octet-stream", [body, chunk, offset](std::size_t, httplib::DataSink& sink) {
                        // Without a Content-Length only done() ends the body. An empty package
                        // gets here on the first call.
                        if (*offset >= body->size()) {
                            sink.done();
                            return true;
                        }
                        const std::size_t length = std::min(chunk, body->size() - *offset);
                        sink.write(body->data() + *offset, length);
                        *offset += length;
                        return true;
                    });
            }
        });
        // Binding before the thread starts settles the port, so port_ is not written once another
        // thread runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waiting here also means that the destructor's stop() meets a server that is already
        // listening.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~UpdateServer() {
        // The thread sits in listen_after_bind() until stop() makes it return, so joining first
        // would wait forever.
        server_.stop();
        thread_.join();
    }

    std::string origin() const { return fmt::format("http://127.0.0.1:{}", port_); }
    std::string endpoint() const { return origin() + "/updates/latest.json"; }
    std::string package_url(std::string_view name) const { return fmt::format("{}/packages/{}", origin(), name); }

    void set_manifest(std::string text, int status = 200) {
        std::lock_guard lock(mutex_);
        manifest_ = std::move(text);
        manifest_status_ = status;
    }
    void set_package(std::string name, std::string bytes) {
        std::lock_guard lock(mutex_);
        packages_[std::move(name)] = std::move(bytes);
    }
    // How packages are sent: in chunks of `chunk` bytes, with or without Content-Length.
    void send_packages(std::size_t chunk, bool content_length) {
        std::lock_guard lock(mutex_);
        chunk_ = chunk;
        content_length_ = content_length;
    }
    int downloads(const std::string& name) const {
        std::lock_guard lock(mutex_);
        const auto found = downloads_.find(name);
        // A lookup with find adds no entry, so a package nobody asked for reads as 0.
        return found == downloads_.end() ? 0 : found->second;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::string manifest_;
    // Until a test sets a manifest, the server answers as if no release were published.
    int manifest_status_ = 404;
    std::map<std::string, std::string> packages_;
    std::map<std::string, int> downloads_;
    std::size_t chunk_ = 16384;
    bool content_length_ = true;
};

// A manifest for `version` whose package for this platform is at `url`,
// signed by `signature`; `extra` members (JSON text, with a leading comma)
// go in as they are.
inline std::string manifest_text(std::string_view version, std::string_view url, std::string_view signature,
                                 std::string_view platform, std::string_view extra = "") {
    // Doubled braces are fmt's escape for one brace. The arguments are not escaped for JSON, so
    // they must hold no quotes or backslashes.
    return fmt::format(R"({{"version":"{}","notes":"Faster HUD","pub_date":"2026-12-01T00:00:00Z",)"
                       R"("platforms":{{"{}":{{"url":"{}","signature":"{}"}}}}{}}})",
                       version, platform, url, signature, extra);
}

}  // namespace updater::testing
