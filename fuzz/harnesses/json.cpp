// The JSON reader, in both duplicate modes; a value read is written compact
// and pretty, and each text read again gives an equal value.
#include <nlohmann/json.hpp>

#include "check.hpp"
#include "json/json.hpp"

namespace {

void round_trip(const json::Value& value, json::Style style) {
    std::string written = json::write(value, style);
    auto again = json::parse(written, json::Duplicates::refuse);
    if (!again)
        fuzz::fail("a written value reads again", again.error().text() + "\n" + written);
    fuzz::check(json::equal(value, *again), "a written value reads as an equal value", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::text_of(data, size);
    (void)json::parse(text, json::Duplicates::refuse);
    auto value = json::parse(text, json::Duplicates::keep_last);
    if (!value)
        return 0;
    (void)json::describe(*value);
    round_trip(*value, json::Style::compact);
    round_trip(*value, json::Style::pretty);
    return 0;
}
