#include "app/updater_config.hpp"

#include <cstdlib>

#include "app/config.hpp"
#include "http/client.hpp"

namespace app {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Plain HTTP is allowed to a loopback host alone, so an address that is
// allowed and not HTTPS is a server on this computer.
bool on_this_computer(const std::string& address) {
    return !address.starts_with("https://") && http::https_or_loopback(address);
}

}  // namespace

updater::Config updater_config(std::filesystem::path program) {
    updater::Config config;
    config.endpoint = TARSK_UPDATER_ENDPOINT;
    config.pubkey = TARSK_UPDATER_PUBKEY;
    if (std::string endpoint = environment(updater_endpoint_variable); !endpoint.empty()) {
        config.endpoint = endpoint;
        if (std::string pubkey = environment(updater_pubkey_variable); !pubkey.empty() && on_this_computer(endpoint))
            config.pubkey = pubkey;
    }
    config.current_version = version;
    config.platform = updater::platform_key();
    config.program = std::move(program);
    return config;
}

}  // namespace app
