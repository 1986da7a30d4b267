#pragma once
// Small readers shared by the quote review and quote conversion side tables:
// every statement is keyed by the store's company id as ?1.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::quotes {

// A stored JSON body; a text that does not parse throws with the reader's message.
nlohmann::json parse_body(const std::string& text);
// Parsed body, or null when the text does not parse (views show what they can).
nlohmann::json parse_or_null(const std::optional<std::string>& text);

// The first column of the first row as a truth value; ?2 is `key` when given.
bool exists(store::Store& store, const std::string& sql, std::optional<std::string_view> key = std::nullopt);
// The body column of the row selected by (?1 company, ?2 key), parsed.
std::optional<nlohmann::json> body(store::Store& store, const std::string& sql, std::string_view key);
// Every body column selected by (?1 company), parsed, in statement order.
std::vector<nlohmann::json> bodies(store::Store& store, const std::string& sql);
// Runs a write with (?1 company, ?2 key, then the extra texts; nullopt is NULL).
void execute(store::Store& store, const std::string& sql, std::string_view key,
             const std::vector<std::optional<std::string>>& more = {});

// The member equals the integer 1 (1.0 does not count).
bool is_integer_one(const nlohmann::json& value, std::string_view key);

// A stored result (review or conversion bundle) answers the queued original
// `item_id` of `source_id` carrying `command`.
bool answers(const nlohmann::json& result, std::string_view item_id, std::string_view company_id,
             std::string_view source_id, const nlohmann::json& command);

// One {"sourceId": the line's id or null, "targetId": a new UUID} per line.
nlohmann::json line_ids(const nlohmann::json& lines);

// The intents selected by (?1 company, ?2 source id) in statement order:
// {"active", "commandId", "error", "original"} and "context" when the
// statement reads one; bodies that do not parse show as null.
nlohmann::json intent_list(store::Store& store, const std::string& sql, std::string_view source_id);

// "Refusals are store errors carrying one sentence."
[[noreturn]] void refuse(const std::string& sentence);

}  // namespace orvik_store::quotes
