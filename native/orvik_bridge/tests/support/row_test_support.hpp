#pragma once
// Rows, outbox items, retirements and causal switches for the tests of the
// restore, replicated and intent row writes.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bridge_test {

// A row of the test company with the bookkeeping columns and the given ones.
nlohmann::json stamped_row(const std::string& id, const nlohmann::json& columns);
nlohmann::json customer_row(const std::string& id, const std::string& name);
nlohmann::json supplier_row(const std::string& id, const std::string& name);
nlohmann::json product_row(const std::string& id, const std::string& name, double unit_price);
// An adjustment movement without a reason.
nlohmann::json adjustment_row(const std::string& id, double qty);

struct QueuedItem {
    std::string id;
    std::string table;
    std::string operation;
    std::string record_id;
    nlohmann::json payload;  // null for SQL NULL
};
std::vector<QueuedItem> queued_items(long long handle);

void retire(long long handle, const std::string& table, const std::string& id);
void set_causal(long long handle, bool enabled, bool adoption);
void set_write_refusal(long long handle, const std::string& sentence);
long long count_rows(long long handle, const std::string& sql);
// Rows of the causal history matching the SQL condition.
long long causal_node_count(long long handle, const std::string& condition);
// An accepted causal operation of a field with no parents.
void record_causal_value(long long handle, const std::string& table, const std::string& id, const std::string& field,
                         const nlohmann::json& value);

}  // namespace bridge_test
