#pragma once
// Approval policies: which operations need a second person's approval. A
// policy is a JSON array of rules; evaluation names the first rule that
// applies to one request. Pure.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>

namespace orvik_core::authority {

struct InvalidPolicy {
    bool operator==(const InvalidPolicy&) const = default;
};
struct InvalidRequest {
    bool operator==(const InvalidRequest&) const = default;
};
struct MissingFact {
    std::string fact;  // "location_id", "amount" or "percent"
    bool operator==(const MissingFact&) const = default;
};
using ApprovalPolicyError = std::variant<InvalidPolicy, InvalidRequest, MissingFact>;

// The index of the applying rule, or nothing when none applies.
struct Evaluation {
    std::optional<std::size_t> rule;
    std::optional<ApprovalPolicyError> error;
};

bool validate(const nlohmann::json& policy);

// actor: {"user_id", "role"}; facts: the operation's object.
Evaluation evaluate(const nlohmann::json& policy, const std::string& operation, const nlohmann::json& actor,
                    const nlohmann::json& facts);

}  // namespace orvik_core::authority
