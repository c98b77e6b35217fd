/*
 * Captures return addresses with backtrace and turns them into JSON frames. current_stack_trace
 * trims the inner end of the capture, then stack_trace_of reverses the order and adds what dladdr
 * knows of each address. An address it cannot resolve still gives a frame with its instruction
 * address.
 */
#include "reporting/stack_trace.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <memory>

#include <fmt/format.h>

namespace reporting {

namespace {

// On a deeper stack the outermost frames are the ones lost.
constexpr int most_frames = 64;

std::string demangled(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. A name it rejects, such as
    // "main", is returned unchanged.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                        std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

}  // namespace

nlohmann::json stack_trace_of(void* const* addresses, std::size_t count) {
    nlohmann::json frames = nlohmann::json::array();
    // The protocol lists the outermost frame first.
    for (std::size_t i = count; i-- > 0;) {
        const auto address = reinterpret_cast<std::uintptr_t>(addresses[i]);
        nlohmann::json frame = {{"instruction_addr", fmt::format("{:#x}", address)}};
        Dl_info info{};
        if (dladdr(addresses[i], &info) != 0) {
            if (info.dli_fname != nullptr)
                frame["package"] = info.dli_fname;
            if (info.dli_fbase != nullptr)
                frame["image_addr"] = fmt::format("{:#x}", reinterpret_cast<std::uintptr_t>(info.dli_fbase));
            if (info.dli_sname != nullptr)
                frame["function"] = demangled(info.dli_sname);
        }
        frames.push_back(std::move(frame));
    }
    return {{"frames", std::move(frames)}};
}

nlohmann::json current_stack_trace(std::size_t skipped) {
    void* addresses[most_frames];
    const int count = backtrace(addresses, most_frames);
    // The extra one is this function's own frame. With 10 addresses and `skipped` 2, 3 are dropped
    // and 7 remain; with `skipped` 20 the cap drops all 10 and the frames are empty.
    const std::size_t dropped = std::min<std::size_t>(skipped + 1, static_cast<std::size_t>(std::max(count, 0)));
    return stack_trace_of(addresses + dropped, static_cast<std::size_t>(count) - dropped);
}

}  // namespace reporting
