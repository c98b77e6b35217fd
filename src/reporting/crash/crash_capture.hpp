// Crash capture: a fatal signal (a segmentation fault, a bus error, an
// illegal instruction, an arithmetic fault, an abort, which is also how an
// uncaught exception ends) writes a minimal crash event to a file in the
// data folder, with async-signal-safe calls only, and the process then ends
// as it would have. The next start sends the file as a report of level
// fatal (with consent, through the before-send step) and removes it, so a
// crash is never lost because the process died. `install` runs once on the
// main thread; `send_pending` from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "reporting/client.hpp"
#include "reporting/gate.hpp"

namespace reporting::crash {

// The crash file's name in the data folder.
inline constexpr std::string_view file_name = "crash-report.txt";

// Installs the fatal-signal handlers, which write to `file`; whether they
// were installed.
bool install(const std::filesystem::path& file);

// The report of a crash file's text; nothing when the text is no crash file.
std::optional<Report> crash_report(std::string_view text);

// Sends the crash file, if there is one, through `client` on a thread of its
// own and removes it once the service accepted it, or once the gate says
// reports are off (the user did not want it sent); a file that could not be
// delivered stays for the next start.
void send_pending(const std::filesystem::path& file, std::shared_ptr<Client> client, std::shared_ptr<Gate> gate);

}  // namespace reporting::crash
