#include "orvik_core/authority/approval_policy.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

namespace orvik_core::authority {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxEntries = 100;
constexpr std::size_t kMaxTextBytes = 200;
constexpr double kMaxThreshold = 9007199254740991.0;
constexpr long long kMaxMinutes = 43200;

constexpr std::array<std::string_view, 10> kOperations = {
    "requisition.convert", "stock.adjust",    "stock.transfer", "sale.discount",  "sale.return",
    "sale.cancel",         "invoice.correct", "expense.post",   "payment.record", "payment.reverse"};
constexpr std::array<std::string_view, 9> kRuleKeys = {"operation",
                                                       "condition",
                                                       "scope",
                                                       "approvers",
                                                       "channel",
                                                       "evidence",
                                                       "request_ttl_minutes",
                                                       "approval_ttl_minutes",
                                                       "requires_recent_online_minutes"};

bool one_of(std::string_view text, const auto& names) {
    return std::find(names.begin(), names.end(), text) != names.end();
}

bool short_text(const json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    return !text.empty() && text.size() <= kMaxTextBytes;
}

bool selector_list(const json& value) {
    if (!value.is_array() || value.size() > kMaxEntries) return false;
    std::set<std::string> seen;
    for (const auto& entry : value) {
        if (!short_text(entry) || !seen.insert(entry.get<std::string>()).second) return false;
    }
    return true;
}

bool exact_members(const json& object, std::initializer_list<const char*> keys) {
    if (!object.is_object() || object.size() != keys.size()) return false;
    return std::all_of(keys.begin(), keys.end(), [&](const char* key) { return object.contains(key); });
}

std::optional<double> metric(const json& value, std::string_view name) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < 0 || number > kMaxThreshold) return std::nullopt;
    if (name == "percent" && number > 100) return std::nullopt;
    return number == 0 ? 0.0 : number;
}

// The metric name and threshold of a threshold condition.
std::optional<std::pair<std::string, double>> bound(const json& condition) {
    if (!condition.is_object() || condition.size() != 1) return std::nullopt;
    const std::string name = condition.begin().key();
    if (name != "amount" && name != "percent") return std::nullopt;
    const json& limit = condition.begin().value();
    if (!exact_members(limit, {"gte"})) return std::nullopt;
    auto threshold = metric(limit["gte"], name);
    if (!threshold) return std::nullopt;
    return std::pair{name, *threshold};
}

bool whole_minutes(const json& value) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned())
        return value.get<unsigned long long>() >= 1 && value.get<unsigned long long>() <= kMaxMinutes;
    const long long minutes = value.get<long long>();
    return minutes >= 1 && minutes <= kMaxMinutes;
}

bool valid_rule(const json& rule) {
    if (!rule.is_object()) return false;
    for (auto it = rule.begin(); it != rule.end(); ++it) {
        if (!one_of(it.key(), kRuleKeys)) return false;
    }
    for (std::size_t i = 0; i + 1 < kRuleKeys.size(); ++i) {
        if (!rule.contains(std::string(kRuleKeys[i]))) return false;
    }
    const json& operation = rule["operation"];
    if (!operation.is_string() || !one_of(operation.get_ref<const std::string&>(), kOperations)) return false;
    const json& condition = rule["condition"];
    if (!(condition == "always") && !bound(condition)) return false;
    const json& scope = rule["scope"];
    if (!exact_members(scope, {"roles", "user_ids", "location_ids"}) || !selector_list(scope["roles"]) ||
        !selector_list(scope["user_ids"]) || !selector_list(scope["location_ids"])) {
        return false;
    }
    const json& approvers = rule["approvers"];
    if (!exact_members(approvers, {"roles", "user_ids"}) || !selector_list(approvers["roles"]) ||
        !selector_list(approvers["user_ids"]) || (approvers["roles"].empty() && approvers["user_ids"].empty())) {
        return false;
    }
    const json& channel = rule["channel"];
    if (!(channel == "till" || channel == "web" || channel == "either")) return false;
    const json& evidence = rule["evidence"];
    if (!(evidence == "none" || evidence == "reason" || evidence == "reason_and_file")) return false;
    if (!whole_minutes(rule["request_ttl_minutes"]) || !whole_minutes(rule["approval_ttl_minutes"])) return false;
    auto online = rule.find("requires_recent_online_minutes");
    return online == rule.end() || online->is_null() || whole_minutes(*online);
}

bool listed(const json& list, const json& value) {
    return std::any_of(list.begin(), list.end(), [&](const json& entry) { return entry == value; });
}

}  // namespace

bool validate(const json& policy) {
    if (!policy.is_array() || policy.size() > kMaxEntries) return false;
    return std::all_of(policy.begin(), policy.end(), valid_rule);
}

Evaluation evaluate(const json& policy, const std::string& operation, const json& actor, const json& facts) {
    if (!validate(policy)) return {std::nullopt, InvalidPolicy{}};
    const bool valid_request = one_of(operation, kOperations) && actor.is_object() &&
                               short_text(actor.value("user_id", json())) && short_text(actor.value("role", json())) &&
                               facts.is_object();
    if (!valid_request) return {std::nullopt, InvalidRequest{}};
    for (std::size_t index = 0; index < policy.size(); ++index) {
        const json& rule = policy[index];
        if (rule["operation"] != operation) continue;
        const json& scope = rule["scope"];
        if (!scope["roles"].empty() && !listed(scope["roles"], actor["role"])) continue;
        if (!scope["user_ids"].empty() && !listed(scope["user_ids"], actor["user_id"])) continue;
        if (!scope["location_ids"].empty()) {
            const json location = facts.value("location_id", json());
            if (!short_text(location)) return {std::nullopt, MissingFact{"location_id"}};
            if (!listed(scope["location_ids"], location)) continue;
        }
        const json& condition = rule["condition"];
        if (condition == "always") return {index, std::nullopt};
        auto [name, threshold] = *bound(condition);
        auto fact = metric(facts.value(name, json()), name);
        if (!fact) return {std::nullopt, MissingFact{name}};
        if (*fact >= threshold) return {index, std::nullopt};
    }
    return {};
}

}  // namespace orvik_core::authority
