#include "db/database_problem.hpp"

#include "json/json.hpp"

namespace db {

std::string to_json(const DatabaseProblem& problem) {
    json::Writer writer;
    writer.begin_object();
    if (problem.kind == DatabaseProblem::Kind::newer_version)
        writer.key("kind").value("newerVersion").key("found").value(problem.found).key("supported").value(problem.supported);
    else
        writer.key("kind").value("couldNotOpen");
    writer.end_object();
    return writer.take();
}

}  // namespace db
