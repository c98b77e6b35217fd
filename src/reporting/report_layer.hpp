// The report layer of the log pipeline: it maps each log event that passed
// the level filter to a report, a breadcrumb or nothing. Events of the
// targets "local_only" and "panic" and trace and debug events are dropped;
// info and warning events, and the updater's errors, become breadcrumbs;
// other errors become reports (front-end errors with a grouping key of their
// own). A repeated error costs one hash and one lookup. Safe from any thread.
#pragma once

#include <memory>
#include <string_view>

#include "logging/log.hpp"
#include "reporting/client.hpp"
#include "reporting/gate.hpp"

namespace reporting {

// The target prefix of the updater's events, whose errors stay breadcrumbs.
inline constexpr std::string_view updater_target_prefix = "updater";

class ReportLayer : public logging::Sink {
public:
    ReportLayer(std::shared_ptr<Gate> gate, std::shared_ptr<Client> client)
        : gate_(std::move(gate)), client_(std::move(client)) {}

    void on_event(const logging::Event& event) override;

private:
    void report(const logging::Event& event);

    std::shared_ptr<Gate> gate_;
    std::shared_ptr<Client> client_;
};

}  // namespace reporting
