// The reader of the crash file a fatal signal left in the data folder. Any
// bytes give a report or none; a report names a signal, holds no more frames
// than a crash writes, and is JSON that can be sent as it stands.
#include "check.hpp"
#include "reporting/crash/crash_capture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto report = reporting::crash::crash_report(fuzz::text_of(data, size));
    if (!report)
        return 0;
    const auto& values = report->event["exception"]["values"];
    fuzz::check(values.is_array() && values.size() == 1, "a crash report holds one exception");
    fuzz::check(values[0]["stacktrace"]["frames"].size() <= 64, "no more frames than a crash writes");
    fuzz::check(!report->event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).empty(),
                "the report is written as JSON");
    return 0;
}
