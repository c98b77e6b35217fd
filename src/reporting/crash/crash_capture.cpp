/*
 * Records a fatal signal in a small text file and reports it through the client in a later run.
 * install prepares all that the handler needs in static storage and then sets it for the fatal
 * signals. The handler writes a marker line, the signal, the executable's base and the raw frame
 * addresses, and lets the process die. send_pending reads that file back, has crash_report turn it
 * into a report and removes it once it is delivered or of no use. Writer and parser share the line
 * labels, so both must change together.
 */
#include "reporting/crash/crash_capture.hpp"

#include <atomic>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include <fmt/format.h>

#include "support/files.hpp"
#include "text/text.hpp"

namespace reporting::crash {

namespace {

constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int most_frames = 64;
// Written as the file's first line and required by crash_report, so changing it makes files left
// by an earlier run unreadable.
constexpr std::string_view first_line = "tarsk-hud crash";
// Well above what the handler writes: 64 frame lines of at most 25 bytes come to 1600 bytes on a
// 64-bit system.
constexpr std::size_t largest_crash_file = 64 * 1024;
constexpr std::chrono::seconds delivery_wait{10};

// What the handler needs, set before it is installed: the handler itself
// calls no function that allocates or locks.
char crash_path[4096];
std::uintptr_t executable_base = 0;
// Lets only the first fatal signal write the file; a crash inside the handler goes straight to the
// default action.
std::atomic<bool> crashing{false};
char alternate_stack[64 * 1024];

// write may take only part of the text, so it loops over the rest, and it gives up on an error or
// zero so that it cannot spin forever.
void write_text(int fd, const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written <= 0)
            return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Fills the buffer from its end, since digits come out lowest first: 0xab puts down the newline,
// 'b', 'a', 'x' and '0', giving "0xab\n". The 19 bytes on a 64-bit system fit the longest hex
// value; decimal is meant for small numbers such as the signal.
void write_line(int fd, std::string_view label, std::uintptr_t value, bool hex) {
    char digits[2 + 2 * sizeof value + 1];
    std::size_t n = sizeof digits;
    digits[--n] = '\n';
    const unsigned base = hex ? 16 : 10;
    do {
        digits[--n] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    if (hex) {
        digits[--n] = 'x';
        digits[--n] = '0';
    }
    write_text(fd, label.data(), label.size());
    write_text(fd, digits + n, sizeof digits - n);
}

// The signal is blocked while its own handler runs, so the one raised at the end is delivered on
// return, when the default action is already in place.
void on_fatal_signal(int signal_number, siginfo_t*, void*) {
    if (!crashing.exchange(true)) {
        // O_TRUNC makes a new crash replace one still waiting to be sent, and the mode lets only
        // the owner read the file.
        const int fd = ::open(crash_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            write_text(fd, first_line.data(), first_line.size());
            write_text(fd, "\n", 1);
            // The signal goes first because crash_report cannot do without it; a file cut off
            // after this line still gives a report.
            write_line(fd, "signal ", static_cast<std::uintptr_t>(signal_number), false);
            write_line(fd, "base ", executable_base, true);
            void* frames[most_frames];
            const int count = ::backtrace(frames, most_frames);
            for (int i = 0; i < count; ++i)
                write_line(fd, "frame ", reinterpret_cast<std::uintptr_t>(frames[i]), true);
            ::close(fd);
        }
    }
    // The process ends as it would have without the handler.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

std::string_view signal_name(int number) {
    switch (number) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    }
    return "signal";
}

std::optional<std::uintptr_t> hex_value(std::string_view text) {
    // 18 characters are "0x" and 16 digits, the most that fits 64 bits. Only lower-case digits are
    // read, which is what write_line produces: "0x1f" gives 31.
    if (!text.starts_with("0x") || text.size() <= 2 || text.size() > 18)
        return std::nullopt;
    std::uintptr_t value = 0;
    for (char c : text.substr(2)) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uintptr_t>(digit);
    }
    return value;
}

}  // namespace

bool install(const std::filesystem::path& file) {
    const std::string path = file.string();
    // The path needs room for its terminator, so 4095 bytes is the longest accepted; a longer one
    // installs nothing.
    if (path.size() >= sizeof crash_path)
        return false;
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    std::memcpy(crash_path, path.c_str(), path.size() + 1);
    Dl_info info{};
    // Finds where the object holding this function was loaded. If that fails the base stays 0, and
    // crash_report then leaves out the image entry.
    if (dladdr(reinterpret_cast<void*>(&install), &info) != 0)
        executable_base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    // The first backtrace loads the unwinder, which a signal handler must
    // not be the one to do.
    void* warm[1];
    ::backtrace(warm, 1);
    // A stack overflow leaves no stack for the handler but this one.
    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = on_fatal_signal;
    // SA_ONSTACK is what moves the handler to the alternate stack; registering that stack alone
    // would not.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    bool installed = true;
    // Every signal is tried even after a failure, so a false result can still leave some handlers
    // in place.
    for (int number : fatal_signals)
        installed &= ::sigaction(number, &action, nullptr) == 0;
    return installed;
}

std::optional<Report> crash_report(std::string_view text) {
    std::vector<std::string_view> lines = text::split_lines(text);
    if (lines.empty() || lines.front() != first_line)
        return std::nullopt;
    std::optional<unsigned> signal_number;
    std::uintptr_t base = 0;
    std::vector<void*> frames;
    for (std::string_view line : lines) {
        if (line.starts_with("signal "))
            signal_number = text::parse_uint<unsigned>(line.substr(7));
        else if (line.starts_with("base "))
            base = hex_value(line.substr(5)).value_or(0);
        else if (line.starts_with("frame "))
            if (auto address = hex_value(line.substr(6)); address && frames.size() < most_frames)
                frames.push_back(reinterpret_cast<void*>(*address));
    }
    if (!signal_number)
        return std::nullopt;
    const std::string_view name = signal_name(static_cast<int>(*signal_number));
    Report report = make_report(Level::fatal, fmt::format("The application crashed: {}", name), "crash");
    nlohmann::json exception = {
        {"type", name},
        {"value", fmt::format("the process received signal {}", *signal_number)},
        {"mechanism", {{"type", "signalhandler"}, {"handled", false}, {"meta", {{"signal", {{"number", *signal_number}, {"name", name}}}}}}}};
    // The addresses of the crashed process: its symbols are not this
    // process's, so only the addresses and the executable's base go.
    nlohmann::json stack = {{"frames", nlohmann::json::array()}};
    // backtrace lists the innermost frame first while the Sentry protocol wants the outermost
    // first, so the order is turned round: frames 0, 1, 2 go out as 2, 1, 0.
    for (std::size_t i = frames.size(); i-- > 0;)
        stack["frames"].push_back(
            {{"instruction_addr", fmt::format("{:#x}", reinterpret_cast<std::uintptr_t>(frames[i]))}});
    // Set even when no frame was read, which keeps Client::complete from adding the stack of the
    // thread that merely sends the report.
    exception["stacktrace"] = std::move(stack);
    report.event["exception"]["values"] = nlohmann::json::array({std::move(exception)});
    if (base != 0)
        report.event["debug_meta"]["images"] = {{{"type", "elf"}, {"image_addr", fmt::format("{:#x}", base)}}};
    return report;
}

void send_pending(const std::filesystem::path& file, std::shared_ptr<Client> client, std::shared_ptr<Gate> gate) {
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return;
    auto text = support::files::read_file(file, largest_crash_file);
    std::optional<Report> report = text ? crash_report(*text) : std::nullopt;
    // A file that cannot be read or parsed is removed, or it would be tried again on each call.
    if (!report) {
        std::filesystem::remove(file, error);
        return;
    }
    if (!gate->is_open()) {
        // The user did not want reports: the crash is not kept for later.
        std::filesystem::remove(file, error);
        return;
    }
    // Without a usable client the file stays, so a later call can still send it.
    if (!client || !client->enabled())
        return;
    // The thread is detached and may outlive this call, so it holds its own copies of the path,
    // the client and the report.
    std::thread([file, client, report = std::move(*report)]() mutable {
        auto delivered = client->capture(std::move(report));
        // The file goes only after the service has accepted the report; a refusal or a wait beyond
        // 10 seconds leaves it for another call.
        if (delivered && delivered->wait_for(delivery_wait) == std::future_status::ready && delivered->get()) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    }).detach();
}

}  // namespace reporting::crash
