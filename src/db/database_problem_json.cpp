/*
 * Turns a problem into one flat JSON object: the newer-version kind carries both version numbers
 * beside its tag, and the other five kinds carry the tag alone.
 */
#include "db/database_problem.hpp"

#include "json/json.hpp"

namespace db {

std::string to_json(const DatabaseProblem& problem) {
    json::Writer writer;
    writer.begin_object();
    // With no default branch, a kind added to the enum but not here would come out as an object
    // without a tag.
    switch (problem.kind) {
    case DatabaseProblem::Kind::newer_version:
        writer.key("kind").value("newerVersion").key("found").value(problem.found).key("supported").value(problem.supported);
        break;
    case DatabaseProblem::Kind::could_not_open: writer.key("kind").value("couldNotOpen"); break;
    case DatabaseProblem::Kind::cannot_write: writer.key("kind").value("cannotWrite"); break;
    case DatabaseProblem::Kind::damaged: writer.key("kind").value("damaged"); break;
    case DatabaseProblem::Kind::locked: writer.key("kind").value("locked"); break;
    case DatabaseProblem::Kind::vanished: writer.key("kind").value("vanished"); break;
    }
    writer.end_object();
    return writer.take();
}

}  // namespace db
