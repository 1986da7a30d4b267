#pragma once
// The causal register of one field: the edits (operations) of the field and
// the parents each supersedes. Devices holding the same operations agree on
// the heads and the winner, whatever order the operations arrived in.

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik_core::replication {

struct Operation {
    std::string id;
    std::string actor;
    nlohmann::json value;
    std::set<std::string> parents;  // byte order

    // Same parents and equal values; the actor is not compared.
    bool same_content(const Operation& other) const;
};

class RegisterError : public std::runtime_error {
  public:
    enum class Kind { EmptyIdentity, ReusedOperation, CausalCycle };

    static RegisterError empty_identity();
    static RegisterError reused_operation(const std::string& id);
    static RegisterError causal_cycle(const std::string& id);

    Kind kind() const { return kind_; }
    const std::string& id() const { return id_; }

  private:
    RegisterError(Kind kind, std::string id, const std::string& text);
    Kind kind_;
    std::string id_;
};

class Register {
  public:
    // All or nothing: throws RegisterError and leaves the register unchanged.
    void merge(const std::vector<Operation>& operations);

    const std::map<std::string, Operation>& operations() const { return operations_; }
    bool empty() const { return operations_.empty(); }

    std::set<std::string> missing_parents() const;
    // Empty while any parent is missing.
    std::vector<Operation> heads() const;
    std::optional<Operation> winner() const;
    // The heads other than the winner.
    std::vector<Operation> conflicts() const;
    std::set<std::string> ancestors(const std::string& id) const;

  private:
    std::map<std::string, Operation> operations_;
};

// The first list's operations, then the second's, merged into an empty register.
Register project(const std::vector<Operation>& first, const std::vector<Operation>& second);

}  // namespace orvik_core::replication
