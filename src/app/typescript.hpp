// The TypeScript declarations of the commands' arguments and answers, written
// from the same descriptions the commands read and write their JSON with, so
// that the front end's types cannot drift from the back end's. A named type
// (a record, a set of words) is declared once, before the first type that
// uses it. Used on one thread at a time.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace app {

class TypeScript {
public:
    // Declares `name` once as `export type name = body;` and answers `name`.
    // `body` is asked for only the first time; a second, different body under
    // the same name is a fault that `faults()` reports.
    std::string named(std::string_view name, const std::function<std::string(TypeScript&)>& body);

    // The same as `export interface name body`, for a body in braces.
    std::string interface(std::string_view name, const std::function<std::string(TypeScript&)>& body);

    // Every declaration so far, in the order they were made.
    const std::string& declarations() const { return declarations_; }

    // The names declared twice with different bodies, one per line.
    const std::string& faults() const { return faults_; }

private:
    std::string declare(std::string_view name, std::string_view form,
                        const std::function<std::string(TypeScript&)>& body);

    std::map<std::string, std::string, std::less<>> bodies_;
    std::string declarations_;
    std::string faults_;
};

// A TypeScript type that may stand before "[]" or after "|" as it is.
std::string grouped(const std::string& type);

// Writes the TypeScript type of one kind of value, declaring the named types
// it uses in `ts`.
using TypeOf = std::string (*)(TypeScript& ts);

}  // namespace app
