// The reader of the error-report service's address (DSN). An address read
// leads only to its own project's envelope endpoint: it reads back the same
// from its written form, and nothing of it can add a header line or leave
// the host.
#include "check.hpp"
#include "reporting/dsn.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::text_of(data, size);
    auto dsn = reporting::parse_dsn(text);
    if (!dsn) {
        fuzz::check(!dsn.error().empty(), "a refused address says why");
        return 0;
    }
    const std::string written = dsn->text();
    auto again = reporting::parse_dsn(written);
    fuzz::check(again.has_value(), "a written address reads back", written);
    fuzz::check(again && *again == *dsn, "a written address reads back the same", written);
    const std::string url = dsn->envelope_url();
    const std::string header = dsn->auth_header("tarsk-hud/0.7.4");
    for (char c : url + header)
        fuzz::check(static_cast<unsigned char>(c) > ' ' || c == ' ', "no control character reaches the request", url);
    fuzz::check(url.find('?') == std::string::npos && url.find('#') == std::string::npos && url.find('@') == std::string::npos,
                "the endpoint holds no query, fragment or user part", url);
    fuzz::check(url.ends_with("/api/" + dsn->project_id + "/envelope/"), "the endpoint is the project's", url);
    return 0;
}
