#include "flags/flag_store.hpp"

#include <sodium.h>

#include <array>

#include <nlohmann/json.hpp>

#include "logging/log.hpp"
#include "support/build.hpp"
#include "support/files.hpp"
#include "text/text.hpp"

namespace flags {

namespace {

constexpr std::string_view log_target = "flags";
constexpr std::string_view app_version = "0.7.4";

}  // namespace

std::string new_install_id() {
    if (sodium_init() < 0)
        logging::error(log_target, "Could not start the random source");
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::string id(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(id.data(), id.size(), bytes.data(), bytes.size());
    id.pop_back();
    return id;
}

void write(const std::filesystem::path& path, const Saved& saved) {
    std::error_code made;
    std::filesystem::create_directories(path.parent_path(), made);
    if (made) {
        logging::warn(log_target, "Could not keep the feature flags: " + made.message());
        return;
    }
    auto written = support::files::replace_through(path, support::files::sibling(path, "json.partial"),
                                                   write_saved(saved));
    if (!written)
        logging::warn(log_target, "Could not keep the feature flags: " + written.error().message());
}

std::shared_ptr<FlagStore> FlagStore::open(const std::filesystem::path& config_folder, std::string origin,
                                           Send send) {
    const std::filesystem::path path = config_folder / file_name;
    Saved saved;
    if (auto text = support::files::read_file(path))
        if (auto read = read_saved(*text))
            saved = std::move(*read);
    if (saved.install_id.empty()) {
        saved.install_id = new_install_id();
        write(path, saved);
    }
    return std::shared_ptr<FlagStore>(new FlagStore(path, std::move(saved), std::move(origin), std::move(send)));
}

FlagStore::FlagStore(std::filesystem::path path, Saved saved, std::string origin, Send send)
    : path_(std::move(path)), origin_(std::move(origin)), send_(std::move(send)), saved_(std::move(saved)) {}

json::Value FlagStore::get_flags() const {
    std::lock_guard lock(saved_mutex_);
    return saved_.flags;
}

std::string FlagStore::install_id() const {
    std::lock_guard lock(saved_mutex_);
    return saved_.install_id;
}

std::string FlagStore::address() const {
    // An id read from the file is used whatever its form, so it is encoded
    // rather than put into the address as it stands.
    return origin_ + "/flags?id=" + text::percent_encoded(install_id()) + "&version=" + std::string(app_version) +
           "&os=" + std::string(support::build_os);
}

std::optional<json::Value> FlagStore::refresh() {
    http::Request request;
    request.url = address();
    request.timeout = request_timeout;
    auto answer = send_(request);
    std::string failure;
    if (!answer)
        failure = answer.error();
    else if (answer->status >= 400)
        failure = "the server answered " + std::to_string(answer->status);
    else if (!answer->body)
        failure = "the answer is not text of at most 10 MiB";
    if (!failure.empty()) {
        logging::warn(log_target, "Could not ask the server for the feature flags: " + failure);
        return std::nullopt;
    }
    auto flags = read_answer(*answer->body);
    if (!flags) {
        logging::error(log_target, "GET /flags answered something that does not read: " + flags.error().text());
        return std::nullopt;
    }
    std::lock_guard lock(saved_mutex_);
    if (json::equal(saved_.flags, *flags))
        return std::nullopt;
    saved_.flags = *flags;
    write(path_, saved_);
    return std::move(*flags);
}

void FlagStore::ask_soon() {
    std::lock_guard lock(nudge_mutex_);
    if (nudge_)
        nudge_->send(true);
}

void FlagStore::set_nudge(std::shared_ptr<support::Channel<bool>> nudge) {
    std::lock_guard lock(nudge_mutex_);
    // An earlier thread's channel loses its only sender.
    if (nudge_)
        nudge_->close();
    nudge_ = std::move(nudge);
}

}  // namespace flags
