#include "app/typescript.hpp"

namespace app {

std::string TypeScript::named(std::string_view name, const std::function<std::string(TypeScript&)>& body) {
    return declare(name, "type", body);
}

std::string TypeScript::interface(std::string_view name, const std::function<std::string(TypeScript&)>& body) {
    return declare(name, "interface", body);
}

std::string TypeScript::declare(std::string_view name, std::string_view form,
                                const std::function<std::string(TypeScript&)>& body) {
    auto found = bodies_.find(name);
    if (found != bodies_.end()) {
        // A type that refers to itself finds its own name while its body is written.
        if (!found->second.empty() && found->second != body(*this))
            faults_ += std::string(name) + " is declared twice, with different members\n";
        return std::string(name);
    }
    bodies_.emplace(std::string(name), std::string());
    std::string text = body(*this);
    bodies_[std::string(name)] = text;
    if (form == "interface")
        declarations_ += "export interface " + std::string(name) + " " + text + "\n\n";
    else
        declarations_ += "export type " + std::string(name) + " = " + text + ";\n\n";
    return std::string(name);
}

std::string grouped(const std::string& type) {
    // Only a union or a function type needs parentheses; a record type's
    // braces keep their own members' unions apart.
    int depth = 0;
    for (char c : type) {
        if (c == '{' || c == '(' || c == '<' || c == '[')
            ++depth;
        else if (c == '}' || c == ')' || c == '>' || c == ']')
            --depth;
        else if (depth == 0 && c == '|')
            return "(" + type + ")";
    }
    return type;
}

}  // namespace app
