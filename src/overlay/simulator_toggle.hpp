// The table simulator's switch: starts the simulator when none runs and stops
// it when one does, waking the follow loop and telling every window through
// "simulator:running". Any thread but the main one (a start spawns a process).
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "overlay/service.hpp"
#include "overlay/sim/launcher.hpp"
#include "overlay/sim/started.hpp"

namespace overlay {

inline constexpr std::string_view simulator_running_event = "simulator:running";

// Stops the running simulator, or starts one; whether one runs afterwards,
// or the start's error ("Could not start the simulator: ...", logged).
// `start` is the launcher's start (tests give another).
using SimulatorStart = std::function<std::expected<void, std::string>(sim::Started&, sim::WindowReady, sim::Exited)>;
std::expected<bool, std::string> toggle_simulator(const std::shared_ptr<Overlay>& overlay,
                                                  const std::shared_ptr<sim::Started>& started,
                                                  const SimulatorStart& start);

// toggle_simulator with the launcher's own start.
std::expected<bool, std::string> toggle_simulator(const std::shared_ptr<Overlay>& overlay,
                                                  const std::shared_ptr<sim::Started>& started);

}  // namespace overlay
