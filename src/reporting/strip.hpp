// What a report may not carry, taken out before it is sent: the user, the
// request and the server name, and every context that describes the
// computer beyond its processor, system name and version. Pure.
#pragma once

#include "reporting/report.hpp"

namespace reporting {

// Removes the user, request and server name; keeps of a device context its
// architecture and of an operating-system context its name, version and
// build; keeps runtime, trace and custom contexts whole; removes app,
// browser, gpu, otel and response contexts.
void strip(Report& report);

}  // namespace reporting
