#include "orvik_core/replication/causal_field_register.hpp"

#include "orvik_common/json/json_equality.hpp"

namespace orvik_core::replication {

bool Operation::same_content(const Operation& other) const {
    return parents == other.parents && orvik_common::json::same_json_value(value, other.value);
}

RegisterError::RegisterError(Kind kind, std::string id, const std::string& text)
    : std::runtime_error(text), kind_(kind), id_(std::move(id)) {}

RegisterError RegisterError::empty_identity() {
    return RegisterError(Kind::EmptyIdentity, {}, "an operation, actor or parent identity is empty");
}

RegisterError RegisterError::reused_operation(const std::string& id) {
    return RegisterError(Kind::ReusedOperation, id, "operation " + id + " was reused with different content");
}

RegisterError RegisterError::causal_cycle(const std::string& id) {
    return RegisterError(Kind::CausalCycle, id, "operation " + id + " belongs to a causal cycle");
}

void Register::merge(const std::vector<Operation>& operations) {
    std::map<std::string, Operation> copy = operations_;
    for (const Operation& operation : operations) {
        if (operation.id.empty() || operation.actor.empty() || operation.parents.count("") > 0) {
            throw RegisterError::empty_identity();
        }
        auto held = copy.find(operation.id);
        if (held != copy.end()) {
            if (!held->second.same_content(operation)) {
                throw RegisterError::reused_operation(operation.id);
            }
            continue;
        }
        copy.emplace(operation.id, operation);
    }

    // Kahn's walk over held parents; whatever keeps a count is in or below a cycle.
    std::map<std::string, std::size_t> counts;
    std::map<std::string, std::vector<std::string>> children;
    for (const auto& [id, operation] : copy) {
        std::size_t count = 0;
        for (const std::string& parent : operation.parents) {
            if (copy.count(parent) == 0) continue;
            ++count;
            children[parent].push_back(id);
        }
        counts[id] = count;
    }
    std::vector<std::string> stack;
    for (const auto& [id, count] : counts) {
        if (count == 0) stack.push_back(id);
    }
    while (!stack.empty()) {
        std::string id = std::move(stack.back());
        stack.pop_back();
        for (const std::string& child : children[id]) {
            if (--counts[child] == 0) stack.push_back(child);
        }
    }
    for (const auto& [id, count] : counts) {
        if (count != 0) throw RegisterError::causal_cycle(id);
    }
    operations_ = std::move(copy);
}

std::set<std::string> Register::missing_parents() const {
    std::set<std::string> missing;
    for (const auto& [id, operation] : operations_) {
        for (const std::string& parent : operation.parents) {
            if (operations_.count(parent) == 0) missing.insert(parent);
        }
    }
    return missing;
}

std::vector<Operation> Register::heads() const {
    std::vector<Operation> result;
    if (!missing_parents().empty()) return result;
    std::set<std::string> named;
    for (const auto& [id, operation] : operations_) {
        named.insert(operation.parents.begin(), operation.parents.end());
    }
    for (const auto& [id, operation] : operations_) {
        if (named.count(id) == 0) result.push_back(operation);
    }
    return result;
}

std::optional<Operation> Register::winner() const {
    std::vector<Operation> current = heads();
    if (current.empty()) return std::nullopt;
    return current.back();
}

std::vector<Operation> Register::conflicts() const {
    std::vector<Operation> current = heads();
    if (!current.empty()) current.pop_back();
    return current;
}

std::set<std::string> Register::ancestors(const std::string& id) const {
    std::set<std::string> result;
    auto start = operations_.find(id);
    if (start == operations_.end()) return result;
    std::vector<std::string> stack(start->second.parents.begin(), start->second.parents.end());
    while (!stack.empty()) {
        std::string next = std::move(stack.back());
        stack.pop_back();
        if (!result.insert(next).second) continue;
        auto held = operations_.find(next);
        if (held != operations_.end()) {
            stack.insert(stack.end(), held->second.parents.begin(), held->second.parents.end());
        }
    }
    return result;
}

Register project(const std::vector<Operation>& first, const std::vector<Operation>& second) {
    std::vector<Operation> all = first;
    all.insert(all.end(), second.begin(), second.end());
    Register result;
    result.merge(all);
    return result;
}

}  // namespace orvik_core::replication
